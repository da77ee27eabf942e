#!/usr/bin/env bash
# Headless runs stamp the save from the device clock carried by the wall clock, as a window
# does: 15 simulated minutes that run in far less wall time leave a stamp of the wall clock's
# time at the end, not of the simulated end. --realtime keeps the frames on the wall clock.
set -euo pipefail
tessary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
stamp() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['last_save_time'])" "$1/data.dat"; }

before=$(date +%s)
"$tessary" --headless --seed 1 --seconds 900 --data-dir "$work/fast" >/dev/null 2>&1 || fail "the fast run failed"
after=$(date +%s)
s=$(stamp "$work/fast")
[ "$s" -ge "$before" ] && [ "$s" -le $((after + 1)) ] || fail "stamp $s outside the run's wall time $before..$after"

before=$(date +%s.%N)
"$tessary" --headless --realtime --seed 1 --seconds 2 --data-dir "$work/paced" >/dev/null 2>&1 || fail "the paced run failed"
after=$(date +%s.%N)
python3 -c "import sys; d=float(sys.argv[2])-float(sys.argv[1]); sys.exit(0 if d >= 2.0 else 1)" "$before" "$after" ||
  fail "a --realtime run of 2 s ended within less than 2 s of wall time"
