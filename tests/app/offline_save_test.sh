#!/usr/bin/env bash
# The game run headless over prepared save files: the time away pays on start (2 hours: the
# computed payout, collected into the save; 20 hours: the 8-hour cap; a stamp in the future or
# none: nothing), a hand-damaged data.dat comes back from the newest backup, and a save exported
# and imported into a fresh folder is the same file byte for byte.
set -euo pipefail
tessary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
now=$(date +%s)
printf 'at 2.0 tap @offline_collect\n' > "$work/collect.txt"

# run NAME STAMP: a save with 100 coins (and the first-start tutorial done) stamped STAMP
# ("" for a file from before the stamp), run with a Collect tap; prints the summary's figures.
run() {
  local dir="$work/$1" stamp="$2"
  mkdir -p "$dir"
  local key=""
  [ -n "$stamp" ] && key=",\"last_save_time\":$stamp"
  echo "{\"Coin\":100,\"tutorial_data\":[{\"id\":1,\"state\":true}]$key}" > "$dir/data.dat"
  "$tessary" --headless --seed 1 --seconds 3 --data-dir "$dir" --script "$work/collect.txt" \
    --summary "$dir/run.json" > "$dir/out.log" 2>&1 || fail "$1: the run failed: $(tail -3 "$dir/out.log")"
  python3 - "$dir/run.json" "$dir/data.dat" <<'PY'
import json, sys
run = json.load(open(sys.argv[1]))
saved = json.load(open(sys.argv[2]))
o = run["offline"]
print(o["seconds"], o["coins"], o["collected"], int(o["shown"]), run["save"]["Coin"], saved["Coin"], run["errors"])
PY
}

read -r s2 c2 k2 shown2 coin2 file2 e2 <<<"$(run two_hours $((now - 7200)))"
[ "$s2" -ge 7200 ] && [ "$s2" -le 7260 ] || fail "2 hours: paid for $s2 s"
[ "$c2" -gt 0 ] || fail "2 hours: no coins"
[ "$k2" -eq "$c2" ] && [ "$shown2" -eq 0 ] || fail "2 hours: Collect did not take the card's $c2 coins ($k2)"
# Battle drops may add to it in the 3 seconds, never take away.
[ "$coin2" -ge $((100 + c2)) ] && [ "$file2" -eq "$coin2" ] || fail "2 hours: save holds $coin2 / $file2, not 100 + $c2"

read -r s20 c20 _ _ coin20 _ _ <<<"$(run twenty_hours $((now - 72000)))"
[ "$s20" -eq 28800 ] || fail "20 hours: paid for $s20 s, not the 8-hour cap"
# The same rate over the capped time: four times the 2-hour payout, to rounding.
[ $((c20 - 4 * c2)) -ge -4 ] && [ $((c20 - 4 * c2)) -le 4 ] || fail "20 hours: $c20 coins, 2 hours gave $c2"
[ "$coin20" -ge $((100 + c20)) ] || fail "20 hours: save holds $coin20"

for case in "future $((now + 3600))" "no_stamp "; do
  set -- $case
  read -r s c _ _ coin _ _ <<<"$(run "$1" "${2:-}")"
  [ "$s" -eq 0 ] && [ "$c" -eq 0 ] || fail "$1: paid $c coins for $s s"
  [ "$coin" -lt 110 ] || fail "$1: the save grew to $coin"
done

# The two-hour folder now holds the game's own save and its backups: damage data.dat by hand.
dir="$work/two_hours"
[ -s "$dir/data.dat.bak.1" ] || fail "no backup was kept"
good="$(cat "$dir/data.dat.bak.1")"
echo '{"Coin":12' > "$dir/data.dat"
"$tessary" --headless --seed 1 --seconds 2 --data-dir "$dir" --summary "$dir/damaged.json" > "$dir/damaged.log" 2>&1 \
  || fail "damaged: the run failed"
grep -q "restored from" "$dir/damaged.log" || fail "damaged: no word of the backup"
python3 - "$dir/damaged.json" "$good" <<'PY' || fail "damaged: the backup's record was not loaded"
import json, sys
run, good = json.load(open(sys.argv[1])), json.loads(sys.argv[2])
assert run["save"]["Coin"] == good["Coin"] and run["save"]["UserId"] == good["UserId"], (run["save"], good)
PY

# Export, then import into a fresh folder: the same bytes. A bad file is refused, nothing changes.
"$tessary" --data-dir "$dir" --export-save "$work/exported.json" > /dev/null || fail "export failed"
cmp -s "$work/exported.json" "$dir/data.dat" || fail "the export differs from data.dat"
"$tessary" --data-dir "$work/fresh" --import-save "$work/exported.json" > /dev/null || fail "import failed"
cmp -s "$work/exported.json" "$work/fresh/data.dat" || fail "the imported save differs from the export"
echo '[1,2]' > "$work/bad.json"
if "$tessary" --data-dir "$work/fresh" --import-save "$work/bad.json" 2> "$work/bad.err"; then fail "a bad file was imported"; fi
grep -q "not a save" "$work/bad.err" || fail "no clear error: $(cat "$work/bad.err")"
cmp -s "$work/exported.json" "$work/fresh/data.dat" || fail "a refused import changed the save"
echo "offline earnings and the save safety net hold"
