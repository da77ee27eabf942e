/*
 * Builds and signs the data of one API request in the form the sender needs: form fields, a query
 * string, or JSON that may be encrypted. Post and Get hand the request to ApiHttpManager. The
 * three builders share one path: they settle the timestamp, write the parameters and call
 * GenSignature, which sorts Params and stores the hash they attach. The timestamp has to be
 * settled first because it is part of the signed text.
 */
#include "net/HttpRequest.h"

#include <cctype>
#include <charconv>
#include <ctime>

#include "net/ApiHttpManager.h"
#include "net/ServerTimeTool.h"
#include "net/AESUtils.h"
#include "net/JsonFields.h"
#include "net/DebugLog.h"
#include "net/FunctionDefine.h"
#include "net/HelperFuncs.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "platform/SystemInfo.h"

namespace NetWork {

HttpRequest::HttpRequest(ResultCallback onResult) : OnResult(std::move(onResult)) {}

void HttpRequest::AddLoginParams(const std::string& distinct_id) {
    AddParam("timezone", Timezone());
    // The language value carries crackCommon as a prefix in front of the system language.
    AddParam("language", crackCommon + platform::SystemInfo::SystemLanguage());
    AddParam("distinct_id", distinct_id);
}

void HttpRequest::UseGZipCompress() {
    // The flag is for this side, while the gz_compress parameter travels with the request and is
    // signed like the others.
    zip = true;
    AddParam("gz_compress", 1);
}

void HttpRequest::UseEncrypt() {
    isEncrypt = true;
    // The encrypted envelope is produced by GenRawBody, so encryption needs the raw body path.
    useRawData = true;
}

void HttpRequest::SetNotUpdateTimestamp(std::int32_t t) {
    // Makes AutoTimestampParam keep the given value instead of writing the current server time
    // over it.
    updateTimestamp = false;
    AddParam("timestamp", t);
}

long HttpRequest::LocalUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

// Integer division keeps whole hours and cuts towards zero: 28800 gives "8", 19800 gives "5" and
// -12600 gives "-3".
std::string HttpRequest::TimezoneText(long offsetSeconds) { return std::to_string(offsetSeconds / 3600); }

const std::string& HttpRequest::Timezone() {
    // Worked out on first use and then kept, so a later change of the device's zone is not picked
    // up.
    if (timezone.empty()) {
        timezone = TimezoneText(LocalUtcOffsetSeconds());
        DebugLog::Orange("本地时区 => UTC：" + timezone);
    }
    return timezone;
}

void HttpRequest::Post() {
    // Passes on shared ownership of this request. An object on the stack, or one still under
    // construction, has no owner to lock, so it is logged and not sent.
    if (auto self = weak_from_this().lock()) ApiHttpManager::Post(std::move(self));
    else DebugLog::LogError("HttpRequest " + api + ": Post needs a request held by std::shared_ptr");
}

void HttpRequest::Get() {
    if (auto self = weak_from_this().lock()) ApiHttpManager::Get(std::move(self));
    else DebugLog::LogError("HttpRequest " + api + ": Get needs a request held by std::shared_ptr");
}

platform::WebRequest HttpRequest::GenWWWForm() {
    platform::WebRequest form;
    form.method = platform::HttpMethod::Post;
    SetHttpFields(form);
    return form;
}

// Makes sure a timestamp exists before signing. An existing entry is refreshed in place, so
// building the same request again gets a new time without a second entry, and a fixed timestamp is
// left alone.
void HttpRequest::AutoTimestampParam() {
    for (auto& [key, value] : Params) {
        if (key == "timestamp") {
            if (updateTimestamp) value = ParamValue(ServerTimeTool::ServerTimeSpanSecondsInt32());
            return;
        }
    }
    Params.emplace_back("timestamp", ParamValue(ServerTimeTool::ServerTimeSpanSecondsInt32()));
}

std::string HttpRequest::AuthKey() const {
    const FunctionDefine* config = FunctionDefine::Instance();
    return config ? config->authKey : std::string();
}

// Joins the sorted parameters as key=value pairs, appends the auth key and hashes the result. With
// name "a", charge_id 7 and timestamp 100 the input is "charge_id=7&name=a&timestamp=100" followed
// directly by the key, without another '&'. Params stays sorted afterwards.
void HttpRequest::GenSignature() {
    SortParams(Params);
    std::string input;
    bool first = true;
    for (const auto& [key, value] : Params) {
        if (key == "file") continue;
        std::string text = ParamText(value);
        // GenGetParams escapes values in the query, and for picture keys the signature is made
        // over that same escaped form.
        if (isGet && key.find("picture") != std::string::npos) text = EscapeAmpersands(text);
        if (!first) input += '&';
        first = false;
        input += key;
        input += '=';
        input += text;
    }
    input += AuthKey();
    std::string hash = Hash(input);
    // The signature is sent in lower case, whichever case Hash returns.
    for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Despite the similar names, signature holds the text that was hashed and signatured holds the
    // hash that is sent.
    signature = std::move(input);
    signatured = std::move(hash);
    if (needLog >= 1) DebugLog::Log("<color=#00C4FDFF>【Request " + api + "】</color>");
}

void HttpRequest::SetHttpFields(platform::WebRequest& request) {
    AutoTimestampParam();
    for (const auto& [key, value] : Params) {
        if (key.empty()) {
            DebugLog::LogError("HttpRequest WWWForm 错误 api=" + api + " error:Key=null");
            continue;
        }
        if (!HasValue(value)) {
            DebugLog::LogError("HttpRequest WWWForm 错误 api=" + api + " error:Value=null");
            continue;
        }
        request.AddField(key, ParamText(value));
    }
    if (fileData) request.AddBinaryField("file", *fileData);
    GenSignature();
    // signatured is filled by GenSignature, so this has to follow that call.
    request.AddField(SignatureName, *signatured);
}

std::string HttpRequest::GenGetParams() {
    AutoTimestampParam();
    // Signing before the loop also sorts Params, so the query lists them in the signed order after
    // the signature.
    GenSignature();
    std::string query = std::string(SignatureName) + "=" + *signatured;
    for (const auto& [key, value] : Params) {
        query += '&';
        query += key;
        query += '=';
        query += EscapeAmpersands(ParamText(value));
    }
    return query;
}

std::string HttpRequest::GenPostJsonData() {
    AutoTimestampParam();
    netjson::Json body = netjson::Json::object();
    for (const auto& [key, value] : Params) {
        if (key.empty()) {
            DebugLog::LogError("HttpRequest GenPostData 错误 api=" + api + " error:Key=null");
            continue;
        }
        if (!HasValue(value)) {
            DebugLog::LogError("HttpRequest GenPostData 错误 api=" + api + " error:Value=null");
            continue;
        }
        // Values are written as text, so the number 7 is sent as "7", the same form that
        // GenSignature signs.
        body[key] = ParamText(value);
    }
    GenSignature();
    body[SignatureName] = *signatured;
    return engine::DumpJson(body);
}

std::string HttpRequest::GenRawBody(bool configSwitch, const std::string& encryptKey) {
    std::string plain = GenPostJsonData();
    // Encryption needs both the global switch and this request's own flag. If either is off, the
    // signed plain JSON is the body.
    if (!configSwitch || !isEncrypt) return plain;
    std::optional<std::string> cipher = AESUtils::AESEncrypt(encryptKey, plain);
    std::string packed = HelperFuncs::ZipCompress(cipher.value_or(std::string()));
    // Read after GenPostJsonData has settled the timestamp, so the envelope carries the same time
    // as the JSON inside it.
    std::int32_t stamp = GetParamTimeStamp();
    netjson::Json envelope = netjson::Json::object();
    envelope["encrypted"] = packed;
    envelope["timestamp"] = stamp;
    // Signs exactly the two values stored above. The inner JSON keeps its own signature as well.
    envelope[SignatureName] = GenEncryptSignature(packed, stamp);
    return engine::DumpJson(envelope);
}

std::int32_t HttpRequest::GetParamTimeStamp() const {
    for (const auto& [key, value] : Params) {
        if (key != "timestamp") continue;
        if (const auto* s = std::get_if<std::string>(&value)) {
            std::int32_t parsed = 0;
            // Parses leading digits, so "12ab" gives 12. Text that does not start with a number,
            // or a number too large for 32 bits, leaves 0.
            std::from_chars(s->data(), s->data() + s->size(), parsed);
            return parsed;
        }
        return std::visit(
            [](const auto& x) -> std::int32_t {
                using T = std::decay_t<decltype(x)>;
                // An unset value counts as 0. Floating-point values go through the clamped
                // rounding, because casting one outside the int32 range directly would be
                // undefined behaviour.
                if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::string>) return 0;
                else if constexpr (std::is_floating_point_v<T>) return ServerTimeTool::RoundHalfToEven(x);
                else return static_cast<std::int32_t>(x);
            },
            value);
    }
    return ServerTimeTool::ServerTimeSpanSecondsInt32();
}

std::string HttpRequest::GenEncryptSignature(const std::string& encrypted, std::int32_t timestamp) {
    // The field order and the auth key at the end follow the same scheme as GenSignature, as
    // "encrypted" sorts before "timestamp".
    std::string input = "encrypted=" + encrypted + "&timestamp=" + std::to_string(timestamp) + AuthKey();
    std::string hash = Hash(input);
    for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    encryptSignature = std::move(input);
    encryptSignatured = hash;
    if (needLog >= 1) DebugLog::Log("<color=#00C4FDFF>【Request " + api + "】EncryptSignature");
    return hash;
}

std::string HttpRequest::Hash(const std::string& text) { return platform::crypto::Sha1Hex(text, true); }

}  // namespace NetWork
