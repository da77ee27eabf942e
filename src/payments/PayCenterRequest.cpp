#include "payments/PayCenterRequest.h"

#include "engine/Random.h"
#include "net/JsonFields.h"
#include "net/ServerTimeTool.h"
#include "net/DebugLog.h"
#include "net/FunctionDefine.h"
#include "net/HelperFuncs.h"
#include "payments/PayCenterHttpManager.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"

namespace NetWorkPayC {

using NetWork::ParamText;
using NetWork::ParamValue;

PayCenterRequest::PayCenterRequest(ResultCallback onResult) : OnResult(std::move(onResult)) {
    const FunctionDefine* config = FunctionDefine::Instance();
    AddParam("nonce", NewNonce());
    AddParam("app_key", config ? config->payCenterAppKey : std::string());
    AddParam("app_user_id", static_cast<std::int32_t>(HelperFuncs::GetUserId()));
}

std::string PayCenterRequest::NewNonce() {
    // From the system's random source, not the game's generator: that one is seeded with a
    // chosen seed or the clock's milliseconds (1000 possible sequences), so two players, or two
    // runs, would send the same nonces and the payment center refuses a nonce it has seen.
    std::string nonce;
    while (nonce.size() < 16) {
        unsigned char bytes[32];
        if (!platform::crypto::RandomBytes(bytes, sizeof bytes)) {
            // No system source: the game's generator is still uniform, only predictable.
            while (nonce.size() < 16) nonce += nonceChars[engine::Random::Range(0, 36)];
            break;
        }
        for (unsigned char b : bytes) {
            // 252 = 7 * 36: bytes above it are dropped so that every character is equally likely.
            if (b < 252 && nonce.size() < 16) nonce += nonceChars[b % 36];
        }
    }
    return nonce;
}

void PayCenterRequest::Post() {
    if (auto self = weak_from_this().lock()) PayCenterHttpManager::Post(std::move(self));
    else DebugLog::LogError("PayCenterRequest " + api + ": Post needs a request held by std::shared_ptr");
}

void PayCenterRequest::Get() {
    if (auto self = weak_from_this().lock()) PayCenterHttpManager::Get(std::move(self));
    else DebugLog::LogError("PayCenterRequest " + api + ": Get needs a request held by std::shared_ptr");
}

void PayCenterRequest::AutoTimestampParam() {
    ParamValue now(ServerTimeTool::ServerTimeSpanSecondsInt32());
    for (auto& [key, value] : Params) {
        if (key == "timestamp") {
            value = now;
            return;
        }
    }
    Params.emplace_back("timestamp", now);
}

std::string PayCenterRequest::AppSecret() const {
    const FunctionDefine* config = FunctionDefine::Instance();
    return config ? config->payCenterAppSecret : std::string();
}

void PayCenterRequest::GenSignature() {
    NetWork::SortParams(Params);
    // The input holds the app secret and, for card orders, the card data: it lives only here.
    std::string input;
    for (const auto& [key, value] : Params) {
        input += platform::crypto::Base64Encode(key);
        input += platform::crypto::Base64Encode(ParamText(value));
        input += '&';
    }
    input += AppSecret();
    signature = platform::crypto::Md5Hex(input);
    DebugLog::Log("<color=purple>【PayCenterRequest " + api + "】</color>");
}

void PayCenterRequest::SetHttpFields(platform::WebRequest& request) {
    AutoTimestampParam();
    for (const auto& [key, value] : Params) {
        if (key.empty()) {
            DebugLog::LogError("HttpRequest WWWForm 错误 api=" + api + " error:Key=null");
            continue;
        }
        if (!NetWork::HasValue(value)) {
            DebugLog::LogError("HttpRequest WWWForm 错误 api=" + api + " error:Value=null");
            continue;
        }
        request.AddField(key, ParamText(value));
    }
    GenSignature();
    request.AddField(SignatureName, *signature);
}

std::string PayCenterRequest::GenGetParams() {
    AutoTimestampParam();
    GenSignature();
    std::string query = std::string(SignatureName) + "=" + *signature;
    for (const auto& [key, value] : Params) {
        query += '&';
        query += key;
        query += '=';
        query += NetWork::EscapeAmpersands(ParamText(value));
    }
    return query;
}

std::string PayCenterRequest::GenPostJsonData() {
    AutoTimestampParam();
    netjson::Json body = netjson::Json::object();
    for (const auto& param : Params) {
        // Named copies, not structured bindings: the lambda below captures them (clang 14).
        const std::string& key = param.first;
        const NetWork::ParamValue& value = param.second;
        if (key.empty()) {
            DebugLog::LogError("PayCenterRequest GenPostData 错误 api=" + api + " error:Key=null");
            continue;
        }
        if (!NetWork::HasValue(value)) {
            DebugLog::LogError("PayCenterRequest GenPostData 错误 api=" + api + " error:Value=null");
            continue;
        }
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    DebugLog::LogError("PayCenterRequest Wrong WWWForm Field key=" + key);
                } else if constexpr (std::is_same_v<T, float>) {
                    body[key] = engine::ShortestFloatAsDouble(x);
                } else {
                    body[key] = x;
                }
            },
            value);
    }
    GenSignature();
    body[SignatureName] = *signature;
    return engine::DumpJson(body);
}

}  // namespace NetWorkPayC
