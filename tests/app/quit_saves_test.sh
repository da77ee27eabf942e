#!/usr/bin/env bash
# Every way out the game controls leaves a save file: the end of a --seconds or --frames run,
# SIGTERM and SIGINT (a window close takes the same quit path as SIGINT does under SDL).
set -euo pipefail
tessary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

check_saved() {
  local dir="$1" what="$2"
  [ -s "$dir/data.dat" ] || fail "$what: no data.dat"
  grep -q '"Coin":' "$dir/data.dat" || fail "$what: data.dat is not a save: $(head -c 200 "$dir/data.dat")"
}

"$tessary" --headless --seed 1 --seconds 2 --data-dir "$work/seconds" >/dev/null 2>&1 || fail "--seconds run failed"
check_saved "$work/seconds" "--seconds end"
"$tessary" --headless --seed 1 --frames 30 --data-dir "$work/frames" >/dev/null 2>&1 || fail "--frames run failed"
check_saved "$work/frames" "--frames end"

for sig in TERM INT; do
  dir="$work/sig$sig"
  "$tessary" --headless --seed 1 --data-dir "$dir" >"$work/log$sig" 2>&1 &
  pid=$!
  # Until the game has started (its log file exists), then a little longer.
  for _ in $(seq 1 100); do [ -e "$dir/tessary.log" ] && break; sleep 0.05; done
  sleep 0.5
  kill -s "$sig" "$pid"
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "SIG$sig: exit code $rc: $(tail -5 "$work/log$sig")"
  check_saved "$dir" "SIG$sig"
done
echo "every way out saved"
