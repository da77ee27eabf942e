// payctl: sends one request through the game's own client code (records, signing, dispatcher,
// HTTP client), with routines stepped headless, and prints what went over the wire.
//   payctl [--payment-config FILE] (game|paycenter) (post|get|json) API [key=value ...]
#include <charconv>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/JsonRecord.h"

#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/ApiHttpManager.h"
#include "net/HttpRequest.h"
#include "net/Response.h"
#include "payments/FunctionDefine.h"
#include "payments/PayCenterHttpManager.h"
#include "payments/PayCenterRequest.h"
#include "payments/PaymentSettings.h"
#include "platform/HttpClient.h"

namespace {

// Fields printed masked: card data is never shown in full.
const std::set<std::string> kCardFields = {"card_number", "cvc", "year", "month", "first_name", "last_name", "email"};

// Fields outside the card set pass through unchanged. A card number keeps its last four
// characters, so "12345678" becomes "****5678". One of four characters or fewer would be shown
// whole that way, so it falls to "***" like the other card fields.
std::string Mask(const std::string& key, const std::string& value) {
    if (!kCardFields.count(key)) return value;
    if (key == "card_number" && value.size() > 4) return std::string(value.size() - 4, '*') + value.substr(value.size() - 4);
    return "***";
}

// Masks card members by key at any depth, whatever the value's type: a card number sent as a
// JSON number is card data all the same. Walks with its own stack, so no nesting a parsed
// answer can have reaches the call stack.
void MaskJson(nlohmann::ordered_json& root) {
    std::vector<nlohmann::ordered_json*> todo{&root};
    while (!todo.empty()) {
        nlohmann::ordered_json& j = *todo.back();
        todo.pop_back();
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (kCardFields.count(it.key()) && !it.value().is_null() && !it.value().is_structured()) {
                    std::string text = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
                    it.value() = Mask(it.key(), text);
                } else {
                    todo.push_back(&it.value());
                }
            }
        } else if (j.is_array()) {
            for (auto& e : j) todo.push_back(&e);
        }
    }
}

// An answer printed with its card members masked when it is JSON; other text as it came. A
// text beyond the reading limits is not printed (it could hide card members the masking never
// saw): its size and the reason stand in its place.
std::string MaskedBody(const std::string& body) {
    const std::string refused = engine::CheckJsonLimits(body, engine::JsonLimits{});
    if (!refused.empty()) return "<" + std::to_string(body.size()) + " bytes not shown: " + refused + ">";
    nlohmann::ordered_json j = engine::ParseJsonBounded(body, engine::JsonLimits{});
    if (j.is_discarded() || !j.is_structured()) return body;
    MaskJson(j);
    return engine::DumpJson(j);
}

// Masks the values of a URL's query pair by pair and keeps their order and separators:
// "?card_number=12345678&x=1" becomes "?card_number=****5678&x=1". A piece without "=" is copied
// as it is.
std::string MaskQuery(const std::string& url) {
    std::size_t q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q + 1);
    std::string rest = url.substr(q + 1);
    std::size_t start = 0;
    // The bound includes rest.size() so that a trailing "&" still gets one last, empty piece.
    // substr accepts a start equal to the size, and the search then finds no "&" and ends the
    // loop.
    while (start <= rest.size()) {
        std::size_t amp = rest.find('&', start);
        std::string pair = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        std::size_t eq = pair.find('=');
        if (eq != std::string::npos) pair = pair.substr(0, eq + 1) + Mask(pair.substr(0, eq), pair.substr(eq + 1));
        out += pair;
        if (amp == std::string::npos) break;
        out += '&';
        start = amp + 1;
    }
    return out;
}

// "3" -> int, "4.99" -> double, "true"/"false" -> bool, anything else text.
NetWork::ParamValue TypedValue(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    std::int64_t i = 0;
    auto [pi, ei] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The whole text has to be consumed, so "3abc" is not taken as 3. Digits too long for 64 bits
    // fail here as well and go on to the double parse below.
    if (ei == std::errc() && pi == text.data() + text.size() && !text.empty()) {
        // 2147483647 still goes out as a 32-bit value, 2147483648 as a 64-bit one.
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<std::int32_t>(i);
        return i;
    }
    double d = 0;
    auto [pd, ed] = std::from_chars(text.data(), text.data() + text.size(), d);
    // Text such as "1e3" becomes 1000.0. An empty value and "+5" stay text, since from_chars takes
    // no leading plus sign.
    if (ed == std::errc() && pd == text.data() + text.size() && !text.empty()) return d;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Send one payment request through the game's client code and print the exchange"};
    std::string configPath;
    std::string road, form, api;
    std::vector<std::string> pairs;
    app.add_option("--payment-config", configPath, "payment settings file (default: assets/config/payment.json)");
    app.add_option("road", road, "game | paycenter")->required()->check(CLI::IsMember({"game", "paycenter"}));
    app.add_option("form", form, "post | get | json")->required()->check(CLI::IsMember({"post", "get", "json"}));
    app.add_option("api", api, "API path below the root, e.g. charge/create/ or client/orders/query")->required();
    app.add_option("params", pairs, "key=value parameters, sent in this order");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::pair<std::string, std::string>> params;
    for (const std::string& p : pairs) {
        std::size_t eq = p.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "payctl: parameter \"%s\" is not key=value\n", p.c_str());
            return 2;
        }
        params.emplace_back(p.substr(0, eq), p.substr(eq + 1));
    }
    if (!configPath.empty()) PaymentSettings::SetConfigPath(configPath);
    std::string error;
    if (!PaymentSettings::LoadFile(PaymentSettings::ConfigPath(), &error)) {
        std::fprintf(stderr, "payctl: %s\n", error.c_str());
        return 2;
    }

    engine::EngineConfig config;
    config.headless = true;
    engine::Engine::Init(config);
    engine::Log::SetEchoToStderr(std::getenv("PAYCTL_LOG") != nullptr);
    UserData::Instance = std::make_unique<UserData>();
    engine::GameObject* go = engine::GameObject::Create("PaymentServices");
    go->AddComponent<FunctionDefine>();
    go->AddComponent<ApiHttpManager>();
    go->AddComponent<PayCenterHttpManager>();
    engine::Engine::RunFrame();

    bool sent = false;
    bool answered = false;
    platform::HttpClient::Shared().SetObservers(
        [&](const platform::WebRequest& w) {
            sent = true;
            std::printf("%s %s\n", w.method == platform::HttpMethod::Get ? "GET" : "POST", MaskQuery(w.url).c_str());
            for (const auto& [k, v] : w.headers) std::printf("  header %s: %s\n", k.c_str(), v.c_str());
            for (const auto& f : w.form)
                std::printf("  field %s = %s\n", f.name.c_str(), f.binary ? "<binary>" : Mask(f.name, f.value).c_str());
            if (w.rawBody) {
                std::printf("  body %s\n", MaskedBody(*w.rawBody).c_str());
            }
        },
        [&](const platform::WebResult& r) {
            if (r.state != platform::HttpRequestState::Finished || !r.response) {
                std::printf("-> no answer: %s %s\n", platform::ToString(r.state), r.errorMessage.c_str());
                return;
            }
            answered = true;
            std::printf("-> %ld %s\n%s\n", r.response->statusCode, r.response->statusText.c_str(),
                        MaskedBody(r.response->body).c_str());
        });

    bool finished = false;
    if (road == "game") {
        auto req = std::make_shared<NetWork::HttpRequest>([&](std::shared_ptr<NetWork::Response> resp) {
            std::printf("=> code %d%s%s\n", resp->code, resp->error.empty() ? "" : " ", resp->error.c_str());
            finished = true;
        });
        req->api = api;
        req->repeat = 1;
        req->needLog = 0;
        for (const auto& [k, v] : params) req->Params.emplace_back(k, TypedValue(v));
        if (form == "json") req->useRawData = true;
        if (form == "get") req->Get();
        else req->Post();
    } else {
        auto req = std::make_shared<NetWorkPayC::PayCenterRequest>([&](const std::string&) { finished = true; });
        req->api = api;
        req->repeat = 1;
        // Card rules (https or loopback, never a GET) for a request that carries card fields.
        for (const auto& [k, v] : params)
            if (kCardFields.count(k)) req->carriesCardData = true;
        for (const auto& [k, v] : params) req->Params.emplace_back(k, TypedValue(v));
        if (form == "json") req->useRawData = true;
        if (form == "get") req->Get();
        else req->Post();
    }

    // Step frames until the dispatcher is done with the request (answered or given up).
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(70);
    auto idle = [&] { return ApiHttpManager::uniqueAPIs.empty() && PayCenterHttpManager::uniqueAPIs.empty(); };
    while (std::chrono::steady_clock::now() < until) {
        engine::Engine::RunFrame();
        if (finished || (idle() && platform::HttpClient::Shared().inFlight() == 0 && sent)) break;
        if (!sent && idle()) break;  // refused before sending
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    platform::HttpClient::Shared().SetObservers(nullptr, nullptr);
    engine::Engine::Shutdown();
    if (!sent) std::printf("-> not sent (see the log with PAYCTL_LOG=1)\n");
    return answered ? 0 : 1;
}
