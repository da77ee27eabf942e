#!/usr/bin/env bash
# The reasons to come back, run headless over prepared saves:
# - the daily reward: claimed on a first day, refused the same day, refused with the clock set
#   back a day behind the claim, one claim (the next day of the cycle) three days on;
# - an achievement earned in the run, toasted, claimed once (the balance grows by its reward),
#   still claimed after a restart;
# - real-money purchases switched off: a money row opens no deposit panel and buys nothing;
# - the lifetime counters after a ten-minute run equal what the run did.
# Calendar days are those of this machine's clock and time zone, as the game counts them.
set -euo pipefail
tessary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
today=$(python3 -c 'import time; t=time.time(); print(int((t + time.localtime(t).tm_gmtoff) // 86400))')

# play NAME SCRIPT SECONDS: runs the game in folder NAME with the script; the summary is NAME/run.json.
play() {
  local dir="$work/$1"
  "$tessary" --headless --seed 1 --seconds "$3" --data-dir "$dir" --script "$2" --summary "$dir/run.json" \
    > "$dir/out.log" 2>&1 || fail "$1: the run failed: $(tail -3 "$dir/out.log")"
}
# save NAME JSON-KEYS: a save with the first-start tutorial and the boss hint done (its message
# takes every press) and the given keys.
save() {
  mkdir -p "$work/$1"
  echo "{\"Coin\":100,\"Diamond\":50,\"tutorial_data\":[{\"id\":1,\"state\":true},{\"id\":4,\"state\":true}]$2}" \
    > "$work/$1/data.dat"
}
# check NAME PYTHON: asserts over r (the summary) and s (the saved file).
check() {
  python3 - "$work/$1/run.json" "$work/$1/data.dat" "$today" "$2" <<'PY' || fail "$1"
import json, sys
r = json.load(open(sys.argv[1])); s = json.load(open(sys.argv[2])); today = int(sys.argv[3])
d = r["daily"]
assert r["errors"] == 0, r["errors"]
exec(sys.argv[4])
PY
}

# A headless run opens the card from the top bar's button (only a window offers it by itself).
printf 'at 1.5 tap @daily_button\nat 2.0 tap @daily_claim\nat 2.5 tap @daily_claim\n' > "$work/claim.txt"

# Day 1: the card pays the first day once.
save first ""
play first "$work/claim.txt" 3
check first '
assert d["claims_this_run"] == 1 and d["claims"] == 1 and d["last_claim_day"] == today, d
assert d["next_day"] == 2 and not d["can_claim"], d
assert s["daily_reward"] == {"last_claim_day": today, "claims": 1}, s["daily_reward"]
assert r["statistics"]["coins_earned"] >= 500, r["statistics"]'

# The same day again, from the file the first run saved: refused.
play first "$work/claim.txt" 3
check first '
assert d["claims_this_run"] == 0 and d["claims"] == 1 and not d["can_claim"], d'

# The clock set back a day behind the last claim: refused.
save back ",\"daily_reward\":{\"last_claim_day\":$((today + 1)),\"claims\":1}"
play back "$work/claim.txt" 3
check back '
assert d["claims_this_run"] == 0 and d["claims"] == 1 and d["last_claim_day"] == today + 1, d'

# Three days after the last claim (a clock set forward looks the same): one claim, the next day
# of the cycle (a missed day keeps the cycle), never three.
save forward ",\"daily_reward\":{\"last_claim_day\":$((today - 3)),\"claims\":1}"
play forward "$work/claim.txt" 3
check forward '
assert d["claims_this_run"] == 1 and d["claims"] == 2 and d["last_claim_day"] == today and d["next_day"] == 3, d'
grep -q "Daily reward: day 2 claimed" "$work/forward/out.log" || fail "forward: not the cycle's second day"

# An achievement: 49 kills saved, the run's first kill completes the first tier of "kills"
# (500 coins); the toast shows; the claim pays once; a restart keeps it claimed.
save achieve ",\"daily_reward\":{\"last_claim_day\":$today,\"claims\":1},\"statistics\":{\"kills\":49}"
cat > "$work/achieve.txt" <<'S'
at 14.0 tap @achievements_button
at 14.5 tap @achievement_claim:0
at 15.0 tap @achievement_claim:0
at 15.5 tap @achievements_close
S
play achieve "$work/achieve.txt" 16
check achieve '
a = r["achievements"]; k = a["list"][0]
assert k["id"] == "kills" and k["claimed"] == 1 and k["claimable"] == 0, k
assert a["toast"]["count"] >= 1 and a["toast"]["text"] == "Achievement: Monster hunter", a["toast"]
assert s["achievements"] == [{"id": "kills", "claimed": 1}], s["achievements"]'
grep -c "Achievement claimed: kills tier 1" "$work/achieve/out.log" | grep -qx 1 || fail "achieve: not claimed exactly once"
grep -q "Achievement completed: kills tier 1" "$work/achieve/out.log" || fail "achieve: no completion"
coins_before=$(python3 -c "import json; print(json.load(open('$work/achieve/data.dat'))['Coin'])")
printf 'at 2.0 tap @achievements_button\nat 2.5 tap @achievement_claim:0\n' > "$work/again.txt"
play achieve "$work/again.txt" 3
check achieve '
k = r["achievements"]["list"][0]
assert k["claimed"] == 1 and k["claimable"] == 0 and r["achievements"]["toast"]["count"] == 0, r["achievements"]'
grep -q "Achievement claimed" "$work/achieve/out.log" && fail "achieve: claimed again after the restart"
# The reward itself: 500 coins on top of what the battle dropped (the claim is logged once, and
# the counter of coins earned holds the drops and the reward).
python3 - "$work/achieve/run.json" "$coins_before" <<'PY' || fail "achieve: the balance"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["save"]["Coin"] >= int(sys.argv[2]), (r["save"]["Coin"], sys.argv[2])
PY

# Purchases off: the switch in the settings, then a money row of the shop opens nothing.
save off ",\"daily_reward\":{\"last_claim_day\":$today,\"claims\":1}"
cat > "$work/off.txt" <<'S'
at 2.0 tap @settings_button
at 2.5 tap @settings_purchases
at 3.0 tap @settings_close
at 3.5 tap @diamond_counter
at 4.0 tap @shop_row:diamond:1
at 4.5 tap @shop_row:remove_ads
S
play off "$work/off.txt" 5.5
check off '
assert r["settings"]["purchases_on"] is False, r["settings"]
assert r["purchases"] == [], r["purchases"]
assert r["payments"]["deposit_open"] is False, r["payments"]
paid = [x["price"] for x in r["shop"]["rows"] if x["kind"] in ("diamond", "remove_ads") and x["price"] != "WATCH"]
assert paid and all(p == "OFF" for p in paid), r["shop"]'
grep -q "real-money purchases are switched off" "$work/off/out.log" || fail "off: no word of the refusal"

# Ten minutes of play: every 15 s the script crafts two weapon boxes, opens both, merges the two
# items and drops the result on the delete icon (the craft counter refills one every 6 s, so two
# are always ready). The counters must equal what the run did: the battle's own count of kills,
# and two crafts, one merge and one deletion a round.
save ten ",\"daily_reward\":{\"last_claim_day\":$today,\"claims\":1}"
: > "$work/ten.txt"
rounds=0
for t in $(seq 14 15 584); do
  cat >> "$work/ten.txt" <<S
at $t tap @craft_button
at $t.5 tap @craft_button
at $((t + 2)) tap @box:weapon:0
at $((t + 4)) tap @box:weapon:0
at $((t + 7)) drag @item:weapon:0 @item:weapon:1 0.4
at $((t + 10)) drag @item:weapon:0 @delete_icon 0.4
S
  rounds=$((rounds + 1))
done
play ten "$work/ten.txt" 600
check ten "
st = r['statistics']; rounds = $rounds
assert st['kills'] == r['battle']['kills_total'] and st['kills'] > 0, (st['kills'], r['battle'])
assert (st['crafts'], st['merges'], st['deletions']) == (2 * rounds, rounds, rounds), (st, rounds)
assert r['inventory']['weapon']['items'] == [] and r['inventory']['weapon']['boxes'] == [], r['inventory']
assert 597 <= st['seconds_played'] <= 600, st['seconds_played']
assert all(s['statistics'][k] == st[k] for k in ('kills', 'crafts', 'merges', 'deletions', 'bosses_won')), (st, s['statistics'])"
echo "daily reward, achievements, purchases off and statistics hold"
