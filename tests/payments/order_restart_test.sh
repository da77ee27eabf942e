#!/usr/bin/env bash
# The game killed while a paid card order is pending (its order query answers late), against a
# sandbox process: the next start credits it once, the start after credits nothing more.
#   order_restart_test.sh PAYMENT_SANDBOX TESSARY
set -uo pipefail
sandbox_bin="$1"
tessary_bin="$2"
work="$(mktemp -d)"
game=0
trap 'kill "$sandbox" 2>/dev/null; [ "$game" -ne 0 ] && kill -9 "$game" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$sandbox_bin" --payment-config assets/config/payment.json --port 0 --fault 'client/orders/query=delay:20000x1' \
  >"$work/sandbox.log" 2>&1 &
sandbox=$!
for _ in $(seq 1 50); do grep -q "listening on" "$work/sandbox.log" && break; sleep 0.1; done
url="$(grep -o 'http://127.0.0.1:[0-9]*' "$work/sandbox.log" | head -n 1)"
[ -n "$url" ] || fail "the sandbox did not start"
sed "s#http://127.0.0.1:18765#$url#" assets/config/payment.json >"$work/payment.json"
cp assets/config/store.json "$work/store.json"
cat >"$work/card.txt" <<'SCRIPT'
at 3.0 tap @deposit_card
at 3.5 tap @card_number
at 3.6 type 4111111111111111
at 3.7 key Tab
at 3.8 type 1230
at 3.9 key Tab
at 4.0 type 737
at 4.1 key Tab
at 4.2 type Ada
at 4.3 key Tab
at 4.4 type Lovelace
at 4.5 key Tab
at 4.6 type ada@example.com
at 5.2 tap @card_pay
SCRIPT
args=(--headless --realtime --data-dir "$work/data" --payment-config "$work/payment.json")
diamonds() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Diamond'])" "$work/data/data.dat"; }
events() { python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['payments']['events']))" "$1"; }

"$tessary_bin" "${args[@]}" --seconds 40 --open-deposit 1 --script "$work/card.txt" >"$work/run1.log" 2>&1 &
game=$!
for _ in $(seq 1 200); do grep -qs '"pending"' "$work/data/orders.json" && break; sleep 0.1; done
grep -qs '"pending"' "$work/data/orders.json" || { cat "$work/run1.log"; fail "no pending order in the journal"; }
sleep 1
kill -9 "$game"
wait "$game" 2>/dev/null
game=0
grep -q '"state": "pending"' "$work/data/orders.json" || fail "the kill did not leave the order pending"

"$tessary_bin" "${args[@]}" --seconds 6 --summary "$work/s2.json" >"$work/run2.log" 2>&1 || fail "second start: $(cat "$work/run2.log")"
[ "$(diamonds)" = 100 ] || fail "second start: diamonds $(diamonds), not 100"
[ "$(events "$work/s2.json")" = 1 ] || fail "second start: $(events "$work/s2.json") charge events"
grep -q '"state": "credited"' "$work/data/orders.json" || fail "second start: the order is not credited in the journal"

"$tessary_bin" "${args[@]}" --seconds 4 --summary "$work/s3.json" >"$work/run3.log" 2>&1 || fail "third start"
[ "$(diamonds)" = 100 ] || fail "third start: diamonds $(diamonds), not 100"
[ "$(events "$work/s3.json")" = 0 ] || fail "third start: a charge event"
