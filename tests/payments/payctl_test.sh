#!/usr/bin/env bash
# payctl against a sandbox on a free loopback port: both roads, all three forms, card fields
# masked in the output, exit 0 with an answer and 1 without one.
set -euo pipefail
sandbox_bin="$1"
payctl_bin="$2"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/keys.json" <<'JSON'
{"payCenterAppKey":"k","payCenterAppSecret":"PAYCTL-TEST-SECRET-0123456789abc","messageEncryptKey":"PAYCTL-TEST-ENVELOPE-KEY-012345",
 "authKey":"payctl-auth","isPayCenter":true,"payCenterUrl":"http://127.0.0.1:1"}
JSON
"$sandbox_bin" --payment-config "$work/keys.json" --port 0 >"$work/sandbox.log" 2>&1 &
pid=$!
for _ in $(seq 1 50); do grep -q "listening on" "$work/sandbox.log" && break; sleep 0.1; done
url="$(grep -o 'http://127.0.0.1:[0-9]*' "$work/sandbox.log" | head -n 1)"
[ -n "$url" ] || { echo "sandbox did not start"; cat "$work/sandbox.log"; exit 1; }
sed "s#http://127.0.0.1:1#$url#" "$work/keys.json" >"$work/payment.json"

run() { "$payctl_bin" --payment-config "$work/payment.json" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

out="$(run game post charge/create/ name=paypal charge_id=3)" || fail "game post: $out"
grep -q '^POST '"$url"'/api/charge/create/$' <<<"$out" || fail "request line: $out"
grep -q '  field name = paypal' <<<"$out" || fail "fields in order: $out"
grep -q '=> code 0' <<<"$out" || fail "game code: $out"

out="$(run game get charge/create/ name=paypal charge_id=3)" || fail "game get: $out"
grep -q '^GET '"$url"'/api/charge/create/?signature=' <<<"$out" || fail "query: $out"
out="$(run game json charge/create/ name=paypal charge_id=3)" || fail "game json: $out"
grep -q '=> code 0' <<<"$out" || fail "json code: $out"

out="$(run paycenter post payments/credit_card app_order_id=1 amount=4.99 callback_url=https://x currency=USD \
  country=US card_number=4111111111111111 cvc=737 year=2031 month=12 first_name=Ada last_name=Lovelace \
  email=ada@example.com white_list=)" || fail "card: $out"
grep -q '"step":"complete"' <<<"$out" || fail "card answer: $out"
grep -q 'card_number = \*\*\*\*\*\*\*\*\*\*\*\*1111' <<<"$out" || fail "card masked: $out"
if grep -q -e 4111111111111111 -e '= 737' -e Lovelace -e ada@example.com -e PAYCTL-TEST-SECRET <<<"$out"; then
  fail "card data or secret printed: $out"
fi

# The json form sends digit strings as JSON numbers: masked by key all the same.
out="$(run paycenter json payments/credit_card app_order_id=1 amount=4.99 callback_url=https://x currency=USD \
  country=US card_number=4111111111111111 cvc=737 year=2031 month=12 first_name=Ada last_name=Lovelace \
  email=ada@example.com white_list=)" || fail "card json: $out"
grep -q '"card_number":"\*\*\*\*\*\*\*\*\*\*\*\*1111"' <<<"$out" || fail "card json masked: $out"
if grep -q -e 4111111111111111 -e ':737' -e Lovelace -e ada@example.com <<<"$out"; then
  fail "card data printed in the json form: $out"
fi

out="$(run paycenter get client/orders/query order_no=none)" || fail "query: $out"
grep -q '"error_msg":"Order not found"' <<<"$out" || fail "query answer: $out"

# An answer nested 100000 deep: the client refuses it and payctl prints that, without the body.
python3 - "$work/deep.port" <<'PY' &
import http.server, sys
body = ('{"status":"ok","data":' + '[' * 100000 + ']' * 100000 + '}').encode()
class Deep(http.server.BaseHTTPRequestHandler):
    def answer(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    do_GET = do_POST = answer
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Deep)
open(sys.argv[1], "w").write(str(server.server_address[1]))
server.handle_request()
PY
deep_pid=$!
for _ in $(seq 1 50); do [ -s "$work/deep.port" ] && break; sleep 0.1; done
sed "s#http://127.0.0.1:1#http://127.0.0.1:$(cat "$work/deep.port")#" "$work/keys.json" >"$work/deep.json"
out="$("$payctl_bin" --payment-config "$work/deep.json" paycenter get client/orders/query order_no=none 2>&1)" || true
wait "$deep_pid" 2>/dev/null || true
grep -q 'nests deeper than 64' <<<"$out" || fail "deep answer: no refusal printed: ${out:0:400}"
grep -q 'bytes not shown' <<<"$out" || fail "deep answer printed: ${out:0:400}"

kill "$pid"; wait "$pid" 2>/dev/null || true
if out="$(run game post charge/create/ name=paypal charge_id=3)"; then fail "exit 0 without a server: $out"; fi
grep -q 'no answer' <<<"$out" || fail "no answer line: $out"
echo "payctl test passed"
