/*
 * Runs a local HTTP server that plays both the game server and the payment center, along with the
 * checkout pages a web view would open. An API call goes through the Api wrapper, which counts it,
 * may play a configured fault, and otherwise hands it to a handler that checks the signature
 * before it creates or reads an order. A checkout page then moves a waiting order out of state 1,
 * and a later commit or query call reports the state reached. Orders, counters, faults and replay
 * tables share one mutex, because handlers run on the server's worker threads.
 */
#include "sandbox/PaymentSandbox.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/SandboxCrypto.h"

namespace sandbox {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Wall clock rather than a steady one, because the result is compared with the Unix timestamps
// that clients send.
long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again: "a&b" with "&" to "%26" gives "a%26b" and goes on at index 4. `from` must not be
// empty, since an empty one matches at each position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Works on one input character at a time, so the ampersand of an entity just written is not
// escaped again. Single quotes pass unchanged: use the result as element text or inside double
// quotes.
std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Returns the first match, or null when the key is missing. The pointer leads into the vector, so
// it is valid only until the vector is changed.
const std::string* Find(const Fields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

// Order states shared by both roads: 1 paying, 2 failed, 3 paid, 9 cancelled.
struct Order {
    std::string orderNo;
    std::string appOrderId;
    // Kept as the text that was sent, so a query returns the same spelling. Game-server orders
    // keep "0", since ChargeCreate does not set it.
    std::string amount = "0";
    std::string currency = "USD";
    int chargeId = 0;
    int state = 1;
    // Keeps the two roads apart: WebviewCommit finds only orders with this set, QueryOrder only
    // those without it. It also decides which state a cancelled checkout ends in.
    bool gameServer = false;
    long long createdAt = 0;
    // Unix seconds; 0 means not paid, which QueryOrder answers as an empty pay_at.
    long long paidAt = 0;
};

}  // namespace

// Handlers hold a plain pointer to this object. The mutex is not recursive, so a method that locks
// it must not be called with it already held; that is why the handlers lock in short inner blocks
// and copy what they need.
struct PaymentSandbox::Impl {
    SandboxKeys keys;
    httplib::Server server;
    mutable std::mutex mutex;
    // Notified by Stop, so that a fault still sleeping ends early.
    std::condition_variable wake;
    bool stopping = false;
    // Keyed by the start of an API path below its root, or "*" for each call.
    std::map<std::string, Fault> faults;
    std::map<std::string, int> counts;
    std::map<std::string, Order> orders;
    // Payment-center nonces of the time window, with the timestamp of their last use.
    mutable std::map<std::string, long long> nonces;
    // Game-server requests of the time window (signature and bytes), with when they arrived.
    mutable std::map<std::string, long long> gameRequests;
    std::function<void(const std::string&)> logger;
    int port = 0;

    // The comma operator makes the flush part of the else branch, so lines show up at once even
    // when stdout is a pipe. Api calls this without the mutex, so a logger may itself call
    // RequestCount or OrderState.
    void Log(const std::string& line) {
        if (logger) logger(line);
        else std::printf("%s\n", line.c_str()), std::fflush(stdout);
    }

    // Needs the port that Start stores; before that, the address ends in 0.
    std::string Base() const { return std::string("http://") + Host + ":" + std::to_string(port); }

    // Waits up to `millis`, or less when the sandbox stops.
    void Sleep(int millis) {
        // The wait releases the mutex, so other requests go on meanwhile. The predicate covers
        // spurious wakeups and a stop that was set before the wait began. Without the early end, a
        // 30-second timeout fault would hold up Stop for as long.
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait_for(lock, std::chrono::milliseconds(millis), [this] { return stopping; });
    }

    // Text fields in arrival order: form or query parameters, and multipart text parts.
    static Fields FieldsOf(const httplib::Request& req) {
        Fields out;
        for (const auto& [k, v] : req.params) out.emplace_back(k, v);
        // Parts with a file name are uploads and stay out of the fields, so their content never
        // enters the signed text.
        for (const auto& [k, part] : req.files)
            if (part.filename.empty()) out.emplace_back(k, part.content);
        return out;
    }

    // The game server's check: sorted "key=value" pairs joined by "&", the signing key after.
    bool GameSignatureOk(Fields fields, bool isGet, std::string& why) const {
        // The fields come by value, so the erasing and sorting below leave the caller's list as it
        // was.
        const std::string* sent = Find(fields, "signature");
        if (!sent) {
            why = "no signature";
            return false;
        }
        // Copied before the erase, which would leave `sent` pointing at a moved or removed
        // element.
        std::string expectedSig = *sent;
        fields.erase(std::remove_if(fields.begin(), fields.end(),
                                    [](const auto& f) { return f.first == "signature" || f.first == "file"; }),
                     fields.end());
        // Stable, so repeated keys stay in the order they have in the list; the text, and with it
        // the hash, depends on that order.
        std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text;
        // Fields name=paypal, charge_id=7 and timestamp=1700000000 give
        // "charge_id=7&name=paypal&timestamp=1700000000", with the key appended directly and no
        // separator before it.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) text += "&";
            std::string value = fields[i].second;
            // httplib has already percent-decoded the query, while the signed text has the
            // ampersand of such a value escaped: picture "a&b" is hashed as "picture=a%26b". POST
            // values are hashed as they came.
            if (isGet && fields[i].first.find("picture") != std::string::npos) value = ReplaceAll(value, "&", "%26");
            text += fields[i].first + "=" + value;
        }
        if (Sha1LowerHex(text + keys.authKey) != expectedSig) {
            why = "signature mismatch";
            return false;
        }
        // Checked after the signature, so the timestamp judged here is one the signature covers.
        return TimestampOk(fields, why);
    }

    // The game server's requests carry no nonce, so the same signed request sent again inside
    // the timestamp window would pass every other check and make a second order. A signed
    // request is therefore taken once inside the window: its signature with the exact bytes it
    // came in (the same fields sent as a form and as JSON are two requests; an envelope is
    // encrypted afresh each time). The client's retries are signed afresh with a later
    // timestamp. A real game server must do at least this, across all its instances and for
    // the whole window, and better have the request format carry a nonce as the payment
    // center's does.
    bool GameRequestFresh(const httplib::Request& req, const std::string& signature, std::string& why) const {
        // Hashing keeps each table key at 40 characters, however large the body is.
        const std::string key = Sha1LowerHex(signature + "\n" + req.method + " " + req.target + "\n" + req.body);
        std::lock_guard<std::mutex> lock(mutex);
        const long long now = NowSeconds();
        // An entry must outlive the request's own validity. With a skew of 300, a request arriving
        // at 1000 may be stamped 1300 and stays acceptable until 1600, which is 600 seconds, or
        // twice the skew, after its arrival.
        std::erase_if(gameRequests, [now](const auto& entry) { return now - entry.second > 2 * TimestampSkewSeconds; });
        // The lookup and the insert are one step under the lock, so of two identical requests
        // arriving together only one gets through. An existing entry keeps its first arrival time.
        if (gameRequests.emplace(key, now).second) return true;
        why = "request already received (replay)";
        return false;
    }

    // The payment center's check: Base64(key) Base64(value) "&" per sorted pair, then the secret.
    bool PayCenterSignatureOk(Fields fields, std::string& why) const {
        const std::string* sent = Find(fields, "signature");
        if (!sent) {
            why = "no signature";
            return false;
        }
        // Copied for the same reason as in GameSignatureOk: the erase below invalidates the
        // pointer.
        std::string expectedSig = *sent;
        fields.erase(std::remove_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == "signature"; }),
                     fields.end());
        std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text;
        // A pair a=1 adds "YQ==MQ==&". The last pair also ends with "&", unlike the game server's
        // text, where the sign only separates.
        for (const auto& [k, v] : fields) text += Base64(k) + Base64(v) + "&";
        if (Md5LowerHex(text + keys.payCenterAppSecret) != expectedSig) {
            why = "signature mismatch";
            return false;
        }
        const std::string* appKey = Find(fields, "app_key");
        if (!appKey || *appKey != keys.payCenterAppKey) {
            why = "unknown app_key";
            return false;
        }
        const std::string* nonce = Find(fields, "nonce");
        if (!nonce || nonce->size() != 16) {
            why = "bad nonce";
            return false;
        }
        if (!Find(fields, "app_user_id")) {
            why = "no app_user_id";
            return false;
        }
        // Has to come before the next line, which dereferences the timestamp without a null check.
        // Recording the nonce comes last, so a request refused for another reason does not use up
        // its nonce.
        if (!TimestampOk(fields, why)) return false;
        return NonceFresh(*nonce, std::atoll(Find(fields, "timestamp")->c_str()), why);
    }

    // A nonce is used once inside the time window, as a real payment center has it. The one
    // repeat allowed is the client's own retry of a request: it carries the same nonce with a
    // new timestamp and signature, so a repeat is taken only with a timestamp later than the
    // nonce's last use. The same signed bytes sent again (a replay) carry the same timestamp
    // and are refused; so is a retry sent within the same second as the first try, which
    // cannot be told from a replay.
    bool NonceFresh(const std::string& nonce, long long timestamp, std::string& why) const {
        std::lock_guard<std::mutex> lock(mutex);
        const long long now = NowSeconds();
        // Entries hold the request's timestamp, not its arrival. A request stamped T is refused by
        // TimestampOk once the clock passes T plus the skew, so keeping the nonce for twice the
        // skew covers it.
        std::erase_if(nonces, [now](const auto& entry) { return now - entry.second > 2 * TimestampSkewSeconds; });
        auto [it, fresh] = nonces.emplace(nonce, timestamp);
        if (fresh) return true;
        // After a use stamped 100, a retry stamped 101 passes and raises the mark to 101; a
        // further request stamped 100 or 101 is then refused.
        if (timestamp > it->second) {
            it->second = timestamp;
            return true;
        }
        why = "nonce already used";
        return false;
    }

    // Text with anything but digits and minus signs counts as missing, so "17.5" is refused before
    // it is converted. The window reaches both ways from the server's clock, and a difference of
    // exactly the allowed skew still passes.
    static bool TimestampOk(const Fields& fields, std::string& why) {
        const std::string* ts = Find(fields, "timestamp");
        if (!ts || ts->empty() || ts->find_first_not_of("-0123456789") != std::string::npos) {
            why = "no timestamp";
            return false;
        }
        long long t = std::atoll(ts->c_str());
        if (std::llabs(t - NowSeconds()) > TimestampSkewSeconds) {
            why = "timestamp out of range";
            return false;
        }
        return true;
    }

    // The JSON body of a game-server raw-data send, opened from its envelope when encrypted.
    bool OpenJsonBody(const std::string& body, Fields& fields, std::string& why) const {
        // With exceptions turned off, bad input yields a discarded value instead of a throw out of
        // the handler.
        Json j = Json::parse(body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            why = "body is not a JSON object";
            return false;
        }
        // A member of this name is what marks the body as an envelope. The outer signature covers
        // only the packed text and its timestamp; the fields inside need their own signature and
        // timestamp, which GameFields checks afterwards.
        if (j.contains("encrypted")) {
            if (!j["encrypted"].is_string() || !j.contains("timestamp") || !j["timestamp"].is_number_integer() ||
                !j.contains("signature") || !j["signature"].is_string()) {
                why = "malformed envelope";
                return false;
            }
            std::string packed = j["encrypted"].get<std::string>();
            long long ts = j["timestamp"].get<long long>();
            // The same form GameSignatureOk builds, for two fields already in sorted order:
            // "encrypted=...&timestamp=..." and then the key.
            std::string input = "encrypted=" + packed + "&timestamp=" + std::to_string(ts) + keys.authKey;
            if (Sha1LowerHex(input) != j["signature"].get<std::string>()) {
                why = "envelope signature mismatch";
                return false;
            }
            // The layers come off in the order Base64, zlib stream, Base64, leaving cipher bytes.
            // A step that fails leaves an empty optional, which the following steps pass on to the
            // one check below.
            auto zipped = FromBase64(packed);
            auto cipherText = zipped ? Inflate(*zipped) : std::nullopt;
            auto cipher = cipherText ? FromBase64(*cipherText) : std::nullopt;
            // At least two 16-byte blocks: the first supplies the IV, and one more is needed to
            // hold any content.
            if (!cipher || cipher->size() < 32) {
                why = "envelope does not unpack";
                return false;
            }
            // The first block carries the IV encrypted; it is the IV of the rest.
            auto plain = AesCbc(false, keys.messageEncryptKey, cipher->substr(0, 16), cipher->substr(16));
            if (!plain) {
                why = "envelope does not decrypt";
                return false;
            }
            // The opened content takes the envelope's place, so plain and encrypted bodies share
            // the loop below.
            j = Json::parse(*plain, nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                why = "envelope content is not a JSON object";
                return false;
            }
        }
        // The signed text is built from strings, so {"charge_id":"7"} is taken and {"charge_id":7}
        // is refused. On a refusal, `fields` may already hold the members read before it.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_string()) {
                why = "member " + it.key() + " is not a string";
                return false;
            }
            fields.emplace_back(it.key(), it.value().get<std::string>());
        }
        return true;
    }

    // A fault named in the request's header goes first and leaves the stored ones, and their
    // remaining counts, untouched.
    std::optional<Fault> TakeFault(const std::string& api, const httplib::Request& req) {
        if (req.has_header(FaultHeader)) return Fault::Parse(req.get_header_value(FaultHeader));
        std::lock_guard<std::mutex> lock(mutex);
        // The map runs in key order and the first match wins. "*" sorts before letters, so it is
        // taken ahead of "charge/", and "charge/" ahead of the longer "charge/create/".
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (it->first != "*" && api.rfind(it->first, 0) != 0) continue;
            Fault f = it->second;
            // A count of 2 serves two requests, and the entry goes with the second. A count of 0
            // is never lowered, so that fault stays until it is replaced or cleared. `f` is a copy
            // because the erase destroys the entry.
            if (it->second.remaining > 0 && --it->second.remaining == 0) faults.erase(it);
            return f;
        }
        return std::nullopt;
    }

    // Plays a fault; true when it replaced the answer.
    bool PlayFault(const Fault& f, httplib::Response& res) {
        switch (f.kind) {
            case Fault::Kind::None: return false;
            // Returns false after the wait, so the real handler still runs and the answer is only
            // late.
            case Fault::Kind::Delay: Sleep(f.millis); return false;
            case Fault::Kind::Timeout:
                // Without a positive time of its own the fault waits 30 seconds. Stop cuts the
                // wait short, and then "{}" is sent.
                Sleep(f.millis > 0 ? f.millis : 30000);
                res.set_content("{}", "application/json");
                return true;
            case Fault::Kind::Http500:
                res.status = 500;
                res.set_content("{\"error\":\"sandbox fault 500\"}", "application/json");
                return true;
            case Fault::Kind::Garbage:
                res.set_content("<html>~~ sandbox garbage, not JSON ~~", "text/html");
                return true;
            case Fault::Kind::Empty:
                res.set_content("", "application/json");
                return true;
            case Fault::Kind::Latin1:
                // What a proxy in front of a server may send: a page in Latin-1, not UTF-8.
                res.status = 502;
                // The literal is split because a hex escape takes as many hex digits as follow:
                // "\xE9e" would be read as one escape too large for a char. Neither \xE9 followed
                // by "e" nor \xFF is valid UTF-8.
                res.set_content("<html>Passerelle erron\xE9" "e \xFF</html>", "text/html; charset=iso-8859-1");
                return true;
            case Fault::Kind::Drop:
                // Announces a body and closes the connection before sending any of it.
                res.set_content_provider(
                    64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return true;
        }
        return false;
    }

    using ApiHandler = std::function<void(const httplib::Request&, httplib::Response&, const std::string& api)>;

    // The lambda outlives this call inside the server, so it holds copies of the root and the
    // handler.
    httplib::Server::Handler Api(const std::string& root, ApiHandler handler) {
        return [this, root, handler](const httplib::Request& req, httplib::Response& res) {
            // With root "/api/", the path "/api/charge/create/paypal" becomes
            // "charge/create/paypal". Fault prefixes and RequestCount use this form.
            std::string api = req.path.size() > root.size() ? req.path.substr(root.size()) : std::string();
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Counted before the fault and the signature check, so refused and faulted calls
                // are included. The lock ends with this block because TakeFault and the handlers
                // take the same mutex.
                ++counts[api];
            }
            std::optional<Fault> fault = TakeFault(api, req);
            // The handler is skipped only when the fault has written the answer, so a faulted call
            // changes no order. A status still below zero is one httplib fills in on sending, and
            // is logged as 200.
            if (!(fault && PlayFault(*fault, res))) handler(req, res, api);
            // Only the method, the path and the status: parameters may hold card data.
            Log(req.method + " " + req.path + " -> " + std::to_string(res.status < 0 ? 200 : res.status) +
                (fault && fault->kind != Fault::Kind::None ? std::string(" (fault ") + Fault::Name(fault->kind) + ")"
                                                           : std::string()));
        };
    }

    // Answers may echo client text such as app_order_id. By default dump throws on bytes that are
    // not UTF-8; here they are replaced and the answer still goes out.
    static void SendJson(httplib::Response& res, const Json& j) { res.set_content(j.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json"); }

    // Also the base of successful answers: callers pass code 0, erase "error" and add "data".
    static Json GameError(int code, const std::string& message) {
        Json j = Json::object();
        j["code"] = code;
        j["time"] = NowSeconds();
        j["message"] = message;
        j["error"] = message;
        return j;
    }

    // The status here is that of the call, 2 for failed; an order's own state goes inside "data".
    static Json PayCenterError(int code, const std::string& message) {
        Json j = Json::object();
        j["info"] = "";
        j["status"] = 2;
        j["error"] = Json{{"error_code", code}, {"error_msg", message}};
        return j;
    }

    // Reads and checks a game-server call in any of its three forms.
    bool GameFields(const httplib::Request& req, Fields& fields, std::string& why) const {
        bool isGet = req.method == "GET";
        std::string type = req.get_header_value("Content-Type");
        // Tests only the start of the type, so "application/json; charset=utf-8" counts too. A GET
        // is read from its query whatever type it names.
        if (!isGet && type.rfind("application/json", 0) == 0) {
            Fields body;
            if (!OpenJsonBody(req.body, body, why)) return false;
            fields = body;
        } else {
            fields = FieldsOf(req);
        }
        if (!GameSignatureOk(fields, isGet, why)) return false;
        const std::string* signature = Find(fields, "signature");
        // Last, so that a request with a bad signature or timestamp is not remembered as received.
        // One that passes is remembered even if the handler then refuses its fields.
        return GameRequestFresh(req, signature ? *signature : std::string(), why);
    }

    void ChargeCreate(const httplib::Request& req, httplib::Response& res, const std::string& api) {
        Fields fields;
        std::string why;
        // A refusal keeps HTTP status 200; the client has to read the code in the body.
        if (!GameFields(req, fields, why)) return SendJson(res, GameError(1099, "signature rejected: " + why));
        const std::string* chargeId = Find(fields, "charge_id");
        const std::string* name = Find(fields, "name");
        if (!chargeId || !name) return SendJson(res, GameError(20001, "charge_id and name are required"));
        // The route guarantees the prefix; on a shorter path substr would throw.
        // "charge/create/paypal" leaves "paypal", while a bare "charge/create/" leaves nothing,
        // and the order number then starts with the name field.
        std::string method = api.substr(std::string("charge/create/").size());
        Order o;
        o.gameServer = true;
        o.chargeId = std::atoi(chargeId->c_str());
        o.orderNo = (method.empty() ? *name : method) + "_" + RandomAlnum(12);
        o.createdAt = NowSeconds();
        {
            std::lock_guard<std::mutex> lock(mutex);
            orders[o.orderNo] = o;
        }
        Json data = Json::object();
        data["step"] = "webview";
        data["charge_id"] = o.chargeId;
        data["order_id"] = o.orderNo;
        data["url"] = Base() + "/checkout/paypal?order=" + o.orderNo;
        // EndFragment is the path CheckoutFinish redirects to, so a client that watches the web
        // view's addresses for it can tell when the checkout has ended.
        data["monitor"] = Json{{"sub_string", Json::array({EndFragment})}};
        Json j = GameError(0, "ok");
        j.erase("error");
        j["data"] = data;
        SendJson(res, j);
    }

    // Only reports the order; paying or cancelling happens in CheckoutFinish. The order is copied
    // under the lock and the answer built after it.
    void WebviewCommit(const httplib::Request& req, httplib::Response& res, const std::string&) {
        Fields fields;
        std::string why;
        if (!GameFields(req, fields, why)) return SendJson(res, GameError(1099, "signature rejected: " + why));
        const std::string* orderId = Find(fields, "order_id");
        if (!orderId) return SendJson(res, GameError(20001, "order_id is required"));
        Order o;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = orders.find(*orderId);
            // An order from the payment-center road gets the same answer as one that does not
            // exist.
            if (it == orders.end() || !it->second.gameServer) return SendJson(res, GameError(20001, "unknown order"));
            o = it->second;
        }
        Json data = Json::object();
        data["step"] = "complete";
        data["charge_id"] = o.chargeId;
        data["status"] = o.state == 9 ? 2 : o.state;
        data["order_id"] = o.orderNo;
        data["balance"] = Json{{"money", 0}, {"chips", 0}, {"bonus", 0}};
        // The call itself succeeds with code 0 for an unpaid order; an order still at state 1 also
        // reads "not paid" here.
        data["error"] = o.state == 3 ? "" : "not paid";
        Json j = GameError(0, "ok");
        j.erase("error");
        j["data"] = data;
        SendJson(res, j);
    }

    // Copies only these three fields, so card data never gets into the order table. A missing
    // field keeps the default from Order.
    std::string NewPayCenterOrder(const Fields& fields, int state) {
        Order o;
        o.orderNo = "PC" + RandomAlnum(18);
        if (const std::string* v = Find(fields, "app_order_id")) o.appOrderId = *v;
        if (const std::string* v = Find(fields, "amount")) o.amount = *v;
        if (const std::string* v = Find(fields, "currency")) o.currency = *v;
        o.state = state;
        o.createdAt = NowSeconds();
        // A card accepted at once is paid the moment it is created; the other orders get their
        // time from CheckoutFinish.
        if (state == 3) o.paidAt = o.createdAt;
        std::lock_guard<std::mutex> lock(mutex);
        orders[o.orderNo] = o;
        return o.orderNo;
    }

    static Json LaunchData(const std::string& step, const std::string& orderNo, const Fields& fields,
                           const std::string& url) {
        Json data = Json::object();
        data["step"] = step;
        data["order_no"] = orderNo;
        const std::string* appOrder = Find(fields, "app_order_id");
        data["app_order_id"] = appOrder ? *appOrder : "";
        data["url"] = url;
        // Always 1 here, whatever the order's state; LaunchCard overwrites it with 2 for a
        // declined card. The state itself comes from QueryOrder.
        data["status"] = 1;
        data["monitor"] = Json{{"sub_string", Json::array({EndFragment})}};
        return data;
    }

    void LaunchPaypal(const httplib::Request& req, httplib::Response& res, const std::string&) {
        Fields fields = FieldsOf(req);
        std::string why;
        if (!PayCenterSignatureOk(fields, why)) return SendJson(res, PayCenterError(401, "signature rejected: " + why));
        // Tests presence only, so an empty value passes.
        for (const char* key : {"app_order_id", "amount", "callback_url", "currency"})
            if (!Find(fields, key)) return SendJson(res, PayCenterError(400, std::string(key) + " is required"));
        std::string orderNo = NewPayCenterOrder(fields, 1);
        Json j = Json::object();
        j["info"] = "ok";
        j["status"] = 1;
        j["data"] = LaunchData("webview", orderNo, fields, Base() + "/checkout/paypal?order=" + orderNo);
        SendJson(res, j);
    }

    // The card number alone picks the outcome: paid at once, declined, or a page to visit first.
    // The signature covers the card fields too, since they are ordinary form fields.
    void LaunchCard(const httplib::Request& req, httplib::Response& res, const std::string&) {
        Fields fields = FieldsOf(req);
        std::string why;
        if (!PayCenterSignatureOk(fields, why)) return SendJson(res, PayCenterError(401, "signature rejected: " + why));
        for (const char* key : {"app_order_id", "amount", "callback_url", "currency", "card_number", "cvc", "year",
                                "month", "first_name", "last_name", "email"})
            if (!Find(fields, key)) return SendJson(res, PayCenterError(400, std::string(key) + " is required"));
        // The loop above has made sure the field exists, so the pointer can be dereferenced.
        const std::string card = *Find(fields, "card_number");
        Json j = Json::object();
        j["info"] = "ok";
        j["status"] = 1;
        if (card == TestCards::Succeeds) {
            std::string orderNo = NewPayCenterOrder(fields, 3);
            j["data"] = LaunchData("complete", orderNo, fields, "");
        } else if (card == TestCards::Declined) {
            // A declined card still leaves an order in state 2, so a later query finds it instead
            // of answering 404.
            std::string orderNo = NewPayCenterOrder(fields, 2);
            // Replaces the whole success answer, so the data has to be added after this line.
            j = PayCenterError(402, "Card declined");
            j["data"] = LaunchData("complete", orderNo, fields, "");
            j["data"]["status"] = 2;
        } else if (card == TestCards::CheckPage || card == TestCards::Browser) {
            std::string orderNo = NewPayCenterOrder(fields, 1);
            // Both cards lead to the same page and differ only in the step that tells the client
            // where to open it.
            bool browser = card == TestCards::Browser;
            Json data = LaunchData(browser ? "browser" : "webview", orderNo, fields,
                                   Base() + "/checkout/card?order=" + orderNo);
            data["fields"] = Json::array();
            data["request_id"] = "req_" + RandomAlnum(10);
            // The check page's helper script, as "IV#Base64(AES-CBC(secret, IV, Base64(script)))":
            // the client decrypts to the script's Base64 text and decodes that when the web
            // view opens.
            std::string iv = RandomAlnum(16);
            auto cipher = AesCbc(true, keys.payCenterAppSecret, iv,
                                 Base64("function all(){document.title='sandbox card check';}"));
            Json helpers = Json::array();
            // Base64 text contains no "#", so the separator stays unambiguous. If encryption
            // fails, the list is sent empty.
            if (cipher) helpers.push_back(Json{{"sub_string", "/checkout/card"}, {"content", iv + "#" + Base64(*cipher)}});
            data["helpers"] = helpers;
            j["data"] = data;
        } else {
            // An unknown number creates no order.
            j = PayCenterError(400, "Unknown test card");
        }
        SendJson(res, j);
    }

    void QueryOrder(const httplib::Request& req, httplib::Response& res, const std::string&) {
        Fields fields = FieldsOf(req);
        std::string why;
        if (!PayCenterSignatureOk(fields, why)) return SendJson(res, PayCenterError(401, "signature rejected: " + why));
        const std::string* orderNo = Find(fields, "order_no");
        Order o;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A missing order_no is turned into "not found", so it shares the 404 answer below.
            auto it = orderNo ? orders.find(*orderNo) : orders.end();
            if (it == orders.end() || it->second.gameServer) return SendJson(res, PayCenterError(404, "Order not found"));
            o = it->second;
        }
        Json data = Json::object();
        data["request_id"] = "req_" + RandomAlnum(10);
        data["order_no"] = o.orderNo;
        data["app_order_id"] = o.appOrderId;
        data["currency"] = o.currency;
        data["amount"] = o.amount;
        data["fee"] = "0";
        data["net_amount"] = o.amount;
        // The state goes out as it is stored, so a cancelled order shows 9 here, whereas
        // WebviewCommit would answer 2 for that state.
        data["status"] = o.state;
        data["created_at"] = std::to_string(o.createdAt);
        data["pay_at"] = o.paidAt ? std::to_string(o.paidAt) : "";
        Json j = Json::object();
        j["info"] = "ok";
        j["status"] = 1;
        j["data"] = data;
        SendJson(res, j);
    }

    void CheckoutPage(const httplib::Request& req, httplib::Response& res, bool card) {
        // A missing parameter reads as an empty string, which matches no order and ends in the 404
        // page.
        std::string orderNo = req.get_param_value("order");
        std::string amount;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = orders.find(orderNo);
            if (it == orders.end()) {
                res.status = 404;
                res.set_content("<html><body><h1>Unknown order</h1></body></html>", "text/html");
                return;
            }
            amount = it->second.amount;
        }
        // Both buttons lead to CheckoutFinish and differ only in the result appended: "success" or
        // "cancel".
        std::string finish = "/checkout/finish?order=" + orderNo + "&result=";
        std::string title = card ? "Card check (sandbox)" : "PayPal (sandbox)";
        std::string html = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
                           "</title></head><body style=\"font-family:sans-serif;text-align:center\"><h1>" + title +
                           "</h1><p>Order " + Html(orderNo) + (amount.empty() ? "" : ", amount " + Html(amount)) +
                           "</p><p><a id=\"pay\" href=\"" + finish + "success\"><button>Pay</button></a> <a id=\"cancel\" href=\"" +
                           finish + "cancel\"><button>Cancel</button></a></p></body></html>";
        res.set_content(html, "text/html");
    }

    void CheckoutFinish(const httplib::Request& req, httplib::Response& res) {
        std::string orderNo = req.get_param_value("order");
        // Anything but the exact word "success", including a missing result, counts as a cancel.
        bool success = req.get_param_value("result") == "success";
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = orders.find(orderNo);
            if (it == orders.end()) {
                res.status = 404;
                res.set_content("<html><body><h1>Unknown order</h1></body></html>", "text/html");
                return;
            }
            // Only a waiting order can change. Going back after paying and pressing Cancel leaves
            // the order at 3, and reloading does not move its payment time.
            if (it->second.state == 1) {
                // A cancel becomes 2 on a game-server order and 9 on a payment-center order.
                it->second.state = success ? 3 : (it->second.gameServer ? 2 : 9);
                if (success) it->second.paidAt = NowSeconds();
            }
        }
        res.set_redirect(std::string(EndFragment) + "?order=" + orderNo + "&result=" + (success ? "success" : "cancel"));
    }
};

// Registers the routes but opens no port; that is left to Start. The raw pointer in the lambdas
// stays valid because the server holding them is itself part of Impl.
PaymentSandbox::PaymentSandbox(SandboxKeys keys) : impl_(std::make_unique<Impl>()) {
    impl_->keys = std::move(keys);
    auto& s = impl_->server;
    Impl* d = impl_.get();
    // One request per connection: no idle connection keeps a worker (and Stop) waiting.
    s.set_keep_alive_max_count(1);
    // The root passed here is what gets cut from the path, so it must match the start of the
    // routes below. The payment-center calls use "/api/v1/" for that reason.
    auto charge = d->Api("/api/", [d](auto& req, auto& res, auto& api) { d->ChargeCreate(req, res, api); });
    // httplib matches this as a regular expression, since the last part of the path varies with
    // the payment method.
    s.Post(R"(/api/charge/create/.*)", charge);
    s.Get(R"(/api/charge/create/.*)", charge);
    auto commit = d->Api("/api/", [d](auto& req, auto& res, auto& api) { d->WebviewCommit(req, res, api); });
    s.Post("/api/charge/webview/commit", commit);
    s.Get("/api/charge/webview/commit", commit);
    auto paypal = d->Api("/api/v1/", [d](auto& req, auto& res, auto& api) { d->LaunchPaypal(req, res, api); });
    s.Post("/api/v1/payments/paypal", paypal);
    s.Get("/api/v1/payments/paypal", paypal);
    auto card = d->Api("/api/v1/", [d](auto& req, auto& res, auto& api) { d->LaunchCard(req, res, api); });
    // Registered for POST only, so card fields are not taken from a query string.
    s.Post("/api/v1/payments/credit_card", card);
    auto query = d->Api("/api/v1/", [d](auto& req, auto& res, auto& api) { d->QueryOrder(req, res, api); });
    s.Get("/api/v1/client/orders/query", query);
    s.Post("/api/v1/client/orders/query", query);
    // The checkout pages bypass Api: they are not counted, logged or open to faults.
    s.Get("/checkout/paypal", [d](const httplib::Request& req, httplib::Response& res) { d->CheckoutPage(req, res, false); });
    s.Get("/checkout/card", [d](const httplib::Request& req, httplib::Response& res) { d->CheckoutPage(req, res, true); });
    s.Get("/checkout/finish", [d](const httplib::Request& req, httplib::Response& res) { d->CheckoutFinish(req, res); });
    s.Get(EndFragment, [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><h1>Payment finished</h1><p>You can return to the game.</p></body></html>",
                        "text/html");
    });
}

// The thread runs on impl_, and destroying a joinable std::thread ends the program, so it has to
// be joined first.
PaymentSandbox::~PaymentSandbox() { Stop(); }

// On a running sandbox this returns true and ignores the port asked for. Port 0 lets the system
// choose a free one. Binding happens on the caller's thread, so a port in use is reported as false
// before any thread exists.
bool PaymentSandbox::Start(int port) {
    if (thread_.joinable()) return true;
    if (port == 0) {
        port_ = impl_->server.bind_to_any_port(Host);
        if (port_ <= 0) return false;
    } else {
        if (!impl_->server.bind_to_port(Host, port)) return false;
        port_ = port;
    }
    impl_->port = port_;
    // Lets a stopped sandbox start again; left true, it would end each Delay or Timeout fault at
    // once.
    impl_->stopping = false;
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop() that comes before the loop runs would be lost and Stop() would wait forever:
    // return only once the server is listening.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// May be called twice or without a Start. Must not be called from a handler or the logger: the
// join waits for the listening thread, which in turn waits for its workers.
void PaymentSandbox::Stop() {
    {
        // Set under the lock so a Sleep that has just tested the flag and is about to wait cannot
        // miss the notification.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    if (thread_.joinable()) thread_.join();
}

std::string PaymentSandbox::baseUrl() const { return impl_->Base(); }

// Replaces an earlier fault with the same prefix, including what was left of its count.
void PaymentSandbox::SetFault(const std::string& apiPrefix, Fault fault) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->faults[apiPrefix] = fault;
}

// A fault already being played runs to its end, since it works on a copy.
void PaymentSandbox::ClearFaults() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->faults.clear();
}

// Takes the full path below the root, not a prefix: "charge/create/paypal" is counted apart from
// "charge/create/".
int PaymentSandbox::RequestCount(const std::string& api) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->counts.find(api);
    return it == impl_->counts.end() ? 0 : it->second;
}

void PaymentSandbox::ResetCounts() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->counts.clear();
}

// Gives -1 for an unknown order, which no stored state uses.
int PaymentSandbox::OrderState(const std::string& orderNo) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->orders.find(orderNo);
    return it == impl_->orders.end() ? -1 : it->second.state;
}

// Set it before Start: the worker threads read the logger without taking the mutex. It is called
// on those threads, so it must cope with several calls at once.
void PaymentSandbox::SetLogger(std::function<void(const std::string&)> logger) { impl_->logger = std::move(logger); }

}  // namespace sandbox
