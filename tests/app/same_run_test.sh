#!/usr/bin/env bash
# The same seed plays the same game on every processor: a ten-minute seed-1 run that asks for
# the boss every two seconds, once by each program given (the x86-64 build and the arm64 build
# under the emulator), must leave the same save and the same summary. Only what reads the wall
# clock may differ: the summary's wall_seconds and the save's last_save_time.
#   same_run_test.sh REFERENCE_PROGRAM PROGRAM
set -euo pipefail
reference="$1"
program="$2"
[ -x "$reference" ] || { echo "FAIL: no reference program $reference (build the default preset first: scripts/test --arm64 does)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for t in $(seq 2 2 598); do echo "at $t tap @boss_button"; done >"$work/boss.txt"
play() {
  local name="$1" exe="$2"
  "$exe" --headless --seed 1 --seconds 600 --data-dir "$work/$name" --script "$work/boss.txt" \
    --summary "$work/$name.json" >"$work/$name.log" 2>&1 || { echo "FAIL: the $name run failed:"; tail -5 "$work/$name.log"; exit 1; }
  [ -s "$work/$name/data.dat" ] || { echo "FAIL: the $name run left no save"; exit 1; }
}
play reference "$reference"
play tested "$program"

# Both files as sorted, indented JSON without the wall-clock fields, so a difference shows as a
# readable line of diff.
normalise() {
  python3 - "$1" <<'EOF'
import json, sys
def strip(v):
    if isinstance(v, dict):
        return {k: strip(x) for k, x in v.items() if k not in ("wall_seconds", "last_save_time")}
    if isinstance(v, list):
        return [strip(x) for x in v]
    return v
with open(sys.argv[1], encoding="utf-8") as f:
    print(json.dumps(strip(json.load(f)), indent=1, sort_keys=True))
EOF
}
status=0
for pair in "save:reference/data.dat:tested/data.dat" "summary:reference.json:tested.json"; do
  IFS=: read -r what a b <<<"$pair"
  normalise "$work/$a" >"$work/$what.a"
  normalise "$work/$b" >"$work/$what.b"
  grep -q '"Coin"\|"game_seconds"' "$work/$what.a" || { echo "FAIL: the $what is not what a run writes"; head -c 300 "$work/$what.a"; exit 1; }
  if ! diff -u "$work/$what.a" "$work/$what.b" >"$work/$what.diff"; then
    echo "FAIL: the $what differs between $reference and $program:"
    head -n 60 "$work/$what.diff"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "same save and summary from both programs ($(wc -l <"$work/save.a") and $(wc -l <"$work/summary.a") lines)"
exit "$status"
