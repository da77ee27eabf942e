#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "net/RequestParams.h"

namespace platform {
struct WebRequest;
}

namespace NetWork {

class Response;

// One call to the game server's charge API. A concrete request fills in its path and
// parameters; the record stamps, signs and serialises itself for each send, and the dispatcher
// (ApiHttpManager) sends, retries and answers it. Requests are held by shared_ptr because the
// dispatcher's routines keep them across frames.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using ResultCallback = std::function<void(std::shared_ptr<Response>)>;

    ResultCallback OnResult;
    std::string api;
    // The key the dispatcher's one-request-per-path rule takes for this request: its path,
    // unless it is a background query of the game's own, which must never keep the panels'
    // request to the same path from going out (it goes under its own key).
    std::string uniqueKey;
    const std::string& UniqueKey() const { return uniqueKey.empty() ? api : uniqueKey; }
    bool isGet = false;
    std::string postContentType;
    bool useRawData = false;
    float delayReq = 0.f;
    std::int32_t repeat = 1;
    float repeatSpace = 1.0f;
    bool CallOnceWhenError = false;
    std::int32_t failType = 0;
    std::string failDesc = "fail";
    std::function<void()> OnFailedOK;
    std::int32_t needLog = 2;
    ParamList Params;
    std::optional<std::string> fileData;
    // The last signature inputs hold the signing key: never logged, never sent.
    std::optional<std::string> signature;
    std::optional<std::string> signatured;
    std::optional<std::string> encryptSignature;
    std::optional<std::string> encryptSignatured;
    bool needToken = true;
    std::int32_t timeout = 15;
    bool isUnique = true;
    bool doWithNoToken = true;
    std::string waitName;
    engine::Ref<engine::GameObject> waitParent;
    engine::Ref<engine::GameObject> waitParentEx;
    std::string waitDesc;
    bool updateTimestamp = false;
    bool zip = false;
    bool isEncrypt = false;
    std::int64_t UserId = 0;

    static constexpr const char* SignatureName = "signature";
    static constexpr int defTimeOut = 15;
    static constexpr int userLoginTimeOut = 30;
    static inline std::string timezone;
    static inline std::string crackCommon;

    explicit HttpRequest(ResultCallback onResult = {});
    virtual ~HttpRequest() = default;

    template <class T>
    void AddParam(std::string key, T&& value) {
        Params.emplace_back(std::move(key), MakeParam(std::forward<T>(value)));
    }
    void AddFile(std::string bytes) { fileData = std::move(bytes); }
    void AddLoginParams(const std::string& distinct_id);
    void UseGZipCompress();
    void UseEncrypt();
    void SetNotUpdateTimestamp(std::int32_t t);

    // The device's UTC offset in whole hours ("8", "-5", "0"), computed once per process.
    static const std::string& Timezone();
    // The same text for an offset in seconds east of UTC (part hours are cut toward zero).
    static std::string TimezoneText(long offsetSeconds);
    // The offset of the local time zone at the current local time, in seconds east of UTC.
    static long LocalUtcOffsetSeconds();

    // Hand the request to the dispatcher. The request must be owned by a shared_ptr (the
    // dispatcher keeps it across frames); one that is not is refused with an error line.
    void Post();
    void Get();

    // Serialisation, run by the dispatcher for every send.
    void AutoTimestampParam();
    void GenSignature();
    void SetHttpFields(platform::WebRequest& request);
    // The same form as a stand-alone request description (the dispatcher uses SetHttpFields).
    platform::WebRequest GenWWWForm();
    std::string GenGetParams();
    std::string GenPostJsonData();
    std::string GenPostByteData() { return GenPostJsonData(); }
    // The body of a raw-data send: the JSON body, or its encrypted envelope when the
    // configuration switch and this request's isEncrypt are both on.
    std::string GenRawBody(bool configSwitch, const std::string& encryptKey);
    std::int32_t GetParamTimeStamp() const;
    std::string GenEncryptSignature(const std::string& encrypted, std::int32_t timestamp);
    static std::string Hash(const std::string& text);  // SHA-1, 40 upper-case hex digits

protected:
    // The signing key; read from the payment configuration at each signature.
    virtual std::string AuthKey() const;
};

}  // namespace NetWork
