#!/usr/bin/env bash
# The idle check over the real game: the seed-1 battle with the boss button tapped every 2 s,
# menus opened and closed, part of it with game time stopped; then the card payment form. Every frame a window would skip as
# unchanged is drawn anyway and compared with the last presented picture; a difference (a change
# that did not count in the draw revision, which would freeze a window) fails the run.
set -euo pipefail
tessary="$1"
menus="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Under an emulator (a cross build's tests) every frame drawn in software costs ten times as
# much: the battle part stops after the skills and settings menus (two stopped stretches, about
# 8 s), the card form runs whole.
seconds=70 least=1000
if [ -n "${TESSARY_TEST_EMULATOR:-}" ]; then
  seconds=24 least=300
  echo "under $TESSARY_TEST_EMULATOR: the battle part ends at $seconds s"
fi

mkdir -p "$work/data"
# Past the first-start tutorial, so the menus open at once.
echo '{"Coin": 100, "tutorial_data": [{"id":1,"state":true},{"id":2,"state":true},{"id":3,"state":true},{"id":4,"state":true},{"id":5,"state":true}]}' \
  > "$work/data/data.dat"
{ for t in $(seq 2 2 $((seconds - 2))); do echo "at $t tap @boss_button"; done
  awk -v end="$seconds" '$1 != "at" || $2 <= end - 1' "$menus"; } > "$work/script.txt"

rc=0
"$tessary" --headless --seed 1 --seconds "$seconds" --data-dir "$work/data" --script "$work/script.txt" --check-idle \
  > "$work/out.txt" 2>&1 || rc=$?
grep -E "idle check" "$work/out.txt" || true
[ "$rc" -eq 0 ] || fail "the run ended with exit code $rc"
line="$(grep -E '^idle check: [0-9]+ frames presented' "$work/out.txt")" || fail "no idle check summary"
compared="$(sed -E 's/.* ([0-9]+) unchanged frames compared.*/\1/' <<<"$line")"
# The stopped stretches alone are about 25 s (8 s in the short form): the comparison must have
# run on them.
[ "$compared" -ge "$least" ] || fail "only $compared unchanged frames were compared"

# The card form over the stopped game: typing, the blinking caret (on the real clock), the
# field checks and the help bubble.
mkdir -p "$work/card"
cp "$work/data/data.dat" "$work/card/data.dat"
printf '%s\n' 'at 3 timescale 0' 'at 4 tap @deposit_card' 'at 5 tap @card_number' 'at 5.5 type 4111111111111111' \
  'at 6 key Tab' 'at 6.5 type 1231' 'at 8 tap @card_cvc_help' 'at 9 tap @card_cvc_help' 'at 10 tap @card_close' \
  'at 12 tap @deposit_close' > "$work/card.txt"
rc=0
"$tessary" --headless --seed 1 --seconds 14 --open-deposit 2 --data-dir "$work/card" --script "$work/card.txt" \
  --check-idle > "$work/card-out.txt" 2>&1 || rc=$?
grep -E "idle check" "$work/card-out.txt" || true
[ "$rc" -eq 0 ] || fail "the card form run ended with exit code $rc"
line="$(grep -E '^idle check: [0-9]+ frames presented' "$work/card-out.txt")" || fail "no idle check summary (card form)"
compared="$(sed -E 's/.* ([0-9]+) unchanged frames compared.*/\1/' <<<"$line")"
[ "$compared" -ge 300 ] || fail "only $compared unchanged frames were compared (card form)"
echo "PASS"
