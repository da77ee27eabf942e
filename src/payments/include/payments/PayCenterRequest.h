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

namespace NetWorkPayC {

// One call to the payment center: nonce, app key and user id from construction, a fresh
// timestamp on every send, and an MD5 signature over Base64 pairs and the app secret.
class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
public:
    using ResultCallback = std::function<void(const std::string&)>;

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
    float delayRe = 0.f;
    std::int32_t repeat = 1;
    float repeatSpace = 0.f;
    std::int32_t failType = 0;
    std::string failDesc = "Fail";
    std::function<void()> OnFailedOK;
    NetWork::ParamList Params;
    std::optional<std::string> signature;
    bool needToken = true;
    std::int32_t timeout = 30;
    bool isUnique = true;
    std::string waitName;
    engine::Ref<engine::GameObject> waitParent;
    engine::Ref<engine::GameObject> waitParentEx;
    std::string waitDesc;
    // Set by requests that carry card data: they may only travel over https or to loopback.
    bool carriesCardData = false;

    static constexpr const char* SignatureName = "signature";
    static constexpr const char* nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int defTimeOut = 30;

    explicit PayCenterRequest(ResultCallback onResult = {});
    virtual ~PayCenterRequest() = default;

    template <class T>
    void AddParam(std::string key, T&& value) {
        Params.emplace_back(std::move(key), NetWork::MakeParam(std::forward<T>(value)));
    }

    // As for game-server requests: the request must be owned by a shared_ptr.
    void Post();
    void Get();

    void AutoTimestampParam();
    void GenSignature();
    void SetHttpFields(platform::WebRequest& request);
    std::string GenGetParams();
    std::string GenPostJsonData();
    std::string GenPostByteData() { return GenPostJsonData(); }

    static std::string NewNonce();

protected:
    virtual std::string AppSecret() const;
};

}  // namespace NetWorkPayC
