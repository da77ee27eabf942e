#!/usr/bin/env bash
# Hostile files and flags against the executable, one table row each: what is handed to the
# game and what it must do. Every row must end (the timeout of the run is the hang check), with
# the exit code and the evidence given.
set -uo pipefail
tessary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

good='{"Coin":999,"Diamond":0,"last_id_char_played":1,"UserId":20000,"weapons":[],"armor":[],"trinket":[],"shield":[],"weapons_box":[],"armor_box":[],"trinket_box":[],"shield_box":[],"armor_equipment_char_level":0,"weapon_equipment_char_level":0,"shield_equipment_char_level":0,"trinket_equipment_char_level":0,"is_remove_ads":false,"level_process":40,"player_skill_data":[],"player_gear_data":[],"tutorial_data":[{"id":1,"state":true}],"last_save_time":0}'

# run NAME EXPECTED_RC ARGS...: a headless run limited to 20 s of wall time.
run() {
  local name="$1" want="$2"
  shift 2
  local rc=0
  timeout 20 "$tessary" "$@" > "$work/$name.out" 2> "$work/$name.err" || rc=$?
  [ "$rc" -eq 124 ] && { fail "$name: did not end"; return; }
  if [ "$want" = nonzero ]; then
    [ "$rc" -ne 0 ] || fail "$name: exit code 0, expected a refusal"
  elif [ "$rc" -ne "$want" ]; then
    fail "$name: exit code $rc, expected $want: $(tail -3 "$work/$name.err")"
  fi
}
# saved DIR KEY VALUE: the save in DIR holds KEY = VALUE.
saved() {
  timeout 10 python3 - "$1/data.dat" "$2" "$3" <<'EOF' || fail "$1: $2 is not $3"
import json, sys
v = json.load(open(sys.argv[1]))[sys.argv[2]]
sys.exit(0 if json.dumps(v) == sys.argv[3] else 1)
EOF
}
folder() { mkdir -p "$work/$1"; echo "$work/$1"; }
game=(--headless --seed 1 --seconds 1)

# --- data.dat ---------------------------------------------------------------------------------
# Deep nesting inside a known key and an unknown one: refused before parsing, kept aside, the
# backup loads.
for where in weapons x; do
  d="$(folder deep-$where)"
  echo "$good" > "$d/data.dat.bak.1"
  python3 -c "import sys; open(sys.argv[1],'w').write('{\"$where\":'+'['*100000+']'*100000+',\"Coin\":1}')" "$d/data.dat"
  run "deep-$where" 0 "${game[@]}" --data-dir "$d"
  saved "$d" Coin 999
  [ -e "$d/data.dat.corrupt" ] || fail "deep-$where: the refused file was not kept aside"
done
# A million items, and a list longer than the inventory can ever hold: refused at once.
for count in 1000000 200; do
  d="$(folder items-$count)"
  echo "$good" > "$d/data.dat.bak.1"
  python3 -c "import sys; open(sys.argv[1],'w').write('{\"weapons\":['+','.join(['1']*$count)+']}')" "$d/data.dat"
  run "items-$count" 0 "${game[@]}" --data-dir "$d"
  saved "$d" Coin 999
done
# Values no save holds are put right with an error line, never overflow.
d="$(folder overflow)"
echo '{"level_process":2147483647,"player_skill_data":[{"id":2,"level":2147483647,"value":3.4e38},{"id":2,"level":1,"value":0.01}],"weapons":[999,2147483647,0],"weapon_equipment_char_level":2147483647,"last_id_char_played":999,"tutorial_data":[{"id":1,"state":true}]}' > "$d/data.dat"
run overflow 0 --headless --seed 1 --seconds 8 --data-dir "$d" --summary "$work/overflow.json"
saved "$d" level_process 1000000
saved "$d" weapons "[30, 30, 0]"
saved "$d" last_id_char_played 1
python3 - "$work/overflow.json" <<'EOF' || fail "overflow: summary shows a broken value"
import json, sys
s = json.load(open(sys.argv[1]))
skills = s["save"]["player_skill_data"]
assert len(skills) == 1 and skills[0]["level"] <= 100, skills
assert None not in s["battle"]["hero_damage"], s["battle"]["hero_damage"]
assert s["battle"]["enemy"] is None or s["battle"]["enemy"]["max_hp"] > 0, s["battle"]["enemy"]
EOF
# Special files in the place of data.dat.
d="$(folder fifo)"; echo "$good" > "$d/data.dat.bak.1"; mkfifo "$d/data.dat"
run fifo 0 "${game[@]}" --data-dir "$d"
saved "$d" Coin 999
d="$(folder zero)"; echo "$good" > "$d/data.dat.bak.1"; ln -s /dev/zero "$d/data.dat"
run zero 0 "${game[@]}" --data-dir "$d"
saved "$d" Coin 999

# --- import -------------------------------------------------------------------------------------
import_case() {  # NAME EXPECTED_RC TEXT
  local d
  d="$(folder "import-$1")"
  echo "$good" > "$d/data.dat"
  printf '%s' "$3" > "$work/$1.json"
  run "import-$1" "$2" --data-dir "$d" --import-save "$work/$1.json"
  [ "$2" = 0 ] || cmp -s <(echo "$good") "$d/data.dat" || fail "import-$1: a refused import changed the save"
}
import_case whole 0 "$good"
import_case empty-object nonzero '{}'
import_case summary nonzero '{"frames":60,"game_seconds":1,"errors":[]}'
import_case unknown-key nonzero "${good%\}},\"extra\":1}"
import_case item-999 nonzero "${good/\"weapons\":[]/\"weapons\":[999]}"
import_case skill-max nonzero "${good/\"player_skill_data\":[]/\"player_skill_data\":[{\"id\":2,\"level\":2147483647,\"value\":3.4e38}]}"
import_case twice nonzero "${good/\"player_skill_data\":[]/\"player_skill_data\":[{\"id\":2,\"level\":1,\"value\":0.01},{\"id\":2,\"level\":1,\"value\":0.01}]}"
import_case hero-999 nonzero "${good/\"last_id_char_played\":1/\"last_id_char_played\":999}"
import_case level-max nonzero "${good/\"level_process\":40/\"level_process\":2147483647}"
d="$(folder import-fifo)"; mkfifo "$work/import.fifo"
run import-fifo nonzero --data-dir "$d" --import-save "$work/import.fifo"

# Four short runs after an import of another player's fresh save: the old progress stays in a
# backup.
d="$(folder generations)"
echo "$good" > "$d/data.dat"
fresh="${good/\"level_process\":40/\"level_process\":1}"
fresh="${fresh/\"Coin\":999/\"Coin\":0}"
printf '%s' "$fresh" > "$work/fresh.json"
run generations-import 0 --data-dir "$d" --import-save "$work/fresh.json"
for i in 1 2 3 4; do run "generations-$i" 0 "${game[@]}" --data-dir "$d"; done
grep -l '"level_process":40' "$d"/data.dat.bak.* "$d"/data.dat.keep > /dev/null 2>&1 || fail "generations: the old progress is in no backup"

# --- outputs ------------------------------------------------------------------------------------
d="$(folder outputs)"; echo "$good" > "$d/data.dat"
run summary-over-save 2 "${game[@]}" --data-dir "$d" --summary "$d/data.dat"
saved "$d" level_process 40
run screenshot-over-backup 2 "${game[@]}" --data-dir "$d" --screenshot "0.5=$d/data.dat.bak.1"
run export-over-save 1 --data-dir "$d" --export-save "$d/data.dat.bak.2"
run screenshot-dev-full 1 "${game[@]}" --data-dir "$d" --screenshot 0.5=/dev/full
grep -q 'screenshot' "$work/screenshot-dev-full.err" || fail "screenshot-dev-full: no reason on stderr"
mkdir -p "$work/folder-script"
run folder-script 2 "${game[@]}" --data-dir "$d" --script "$work/folder-script"
mkfifo "$work/script.fifo"
run fifo-script 2 "${game[@]}" --data-dir "$d" --script "$work/script.fifo"

# --- flags --------------------------------------------------------------------------------------
for args in "--seconds nan" "--seconds 0" "--seconds -1" "--seconds inf" "--frames 0" "--report-memory nan" \
            "--dev-ads-seconds -1" "--window-width 0"; do
  read -r -a words <<< "$args"
  run "flag${words[0]}-${words[1]}" nonzero --headless --data-dir "$d" "${words[@]}"
done
run data-dir-empty nonzero --headless --seconds 1 --data-dir ""

[ "$failures" -eq 0 ] || exit 1
echo "every hostile input ended as it should"
