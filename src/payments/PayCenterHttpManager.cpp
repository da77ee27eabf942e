#include "payments/PayCenterHttpManager.h"

#include "net/HTTPHelper.h"
#include "net/HttpPump.h"
#include "net/JsonFields.h"
#include "net/WaittingUI.h"
#include "net/DebugLog.h"
#include "net/FunctionDefine.h"

using NetWorkPayC::PayCenterRequest;

void PayCenterHttpManager::Post(std::shared_ptr<PayCenterRequest> request) {
    if (!request) return;
    if (PayCenterHttpManager* m = Instance()) m->InstancePost(std::move(request));
}

void PayCenterHttpManager::Get(std::shared_ptr<PayCenterRequest> request) {
    if (!request) return;
    if (PayCenterHttpManager* m = Instance()) m->InstanceGet(std::move(request));
}

void PayCenterHttpManager::OnCreated() {
    HttpPump::Acquire();
    pumping_ = true;
}

void PayCenterHttpManager::Start() {
    const FunctionDefine* config = FunctionDefine::Instance();
    APIURL = (config ? config->payCenterUrl : std::string()) + "/api/" + APIVersion;
}

void PayCenterHttpManager::OnDestroy() {
    for (auto id : inFlight_) platform::HttpClient::Shared().Abort(id, false);
    inFlight_.clear();
    // Their routines end with this manager: nothing would ever answer them and free the path.
    for (const auto& r : active_) uniqueAPIs.erase(r->api);
    active_.clear();
    if (pumping_) HttpPump::Release();
    pumping_ = false;
}

std::string PayCenterHttpManager::FailureJson(const std::string& errorMsg) {
    netjson::Json error = netjson::Json::object();
    error["error_code"] = 0;
    error["error_msg"] = errorMsg;
    netjson::Json j = netjson::Json::object();
    j["info"] = "";
    j["status"] = 0;
    j["error"] = std::move(error);
    return engine::DumpJson(j);
}

void PayCenterHttpManager::InstancePost(std::shared_ptr<PayCenterRequest> request) {
    if (IsUniqued(*request)) return;
    if (request->carriesCardData && !platform::HttpClient::IsSecureOrLoopback(APIURL)) {
        // Card data never travels in clear to another machine.
        uniqueAPIs.erase(request->api);
        DebugLog::LogError("【PayCenterRequest " + request->api +
                           "】 refused: card data is sent only over https or to a loopback address");
        if (request->OnResult) request->OnResult(FailureJson("Card payments need a secure connection"));
        return;
    }
    if (request->carriesCardData && request->isGet) {
        // A GET puts its fields in the address, where proxies and logs keep them.
        uniqueAPIs.erase(request->api);
        DebugLog::LogError("【PayCenterRequest " + request->api + "】 refused: card data is never sent as a GET");
        if (request->OnResult) request->OnResult(FailureJson("Card data cannot be sent this way"));
        return;
    }
    active_.insert(request);
    StartRoutine(SendRoutine(std::move(request)));
}

void PayCenterHttpManager::InstanceGet(std::shared_ptr<PayCenterRequest> request) {
    request->isGet = true;
    InstancePost(std::move(request));
}

bool PayCenterHttpManager::IsUniqued(const PayCenterRequest& request) {
    if (uniqueAPIs.count(request.api)) return true;
    uniqueAPIs.insert(request.api);
    return false;
}

void PayCenterHttpManager::ShowWaittingUI(const PayCenterRequest& request) {
    WaittingUI::ShowForRequest(request.waitName, request.waitParent, request.waitParentEx, request.waitDesc);
}

void PayCenterHttpManager::HideWaittingUI(const PayCenterRequest& request) {
    WaittingUI::HideForRequest(request.waitName, request.waitParentEx);
}

engine::Routine PayCenterHttpManager::SendRoutine(std::shared_ptr<PayCenterRequest> r) {
    if (r->delayRe > 0) co_await engine::WaitSeconds{r->delayRe};
    r->repeat -= 1;

    platform::WebRequest web;
    std::string url = APIURL + "/" + r->api;
    if (r->isGet) {
        web.method = platform::HttpMethod::Get;
        web.url = url + "?" + r->GenGetParams();
    } else if (r->useRawData) {
        web.method = platform::HttpMethod::Post;
        web.url = url;
        web.SetHeader("Content-Type", "application/json");
        web.rawBody = r->GenPostJsonData();
    } else {
        web.method = platform::HttpMethod::Post;
        web.url = url;
        r->SetHttpFields(web);
    }
    web.timeoutSeconds = r->timeout;

    auto outcome = std::make_shared<std::optional<platform::WebResult>>();
    auto id = platform::HttpClient::Shared().Send(std::move(web),
                                                  [outcome](const platform::WebResult& res) { *outcome = res; });
    ++sendCount_;
    if (id) inFlight_.insert(id);
    ShowWaittingUI(*r);
    // The wait holds a plain pointer: the frame owns the slot, and g++ 12 may destroy the
    // temporaries of a co_await expression twice, which a captured shared_ptr does not survive.
    std::optional<platform::WebResult>* slot = outcome.get();
    co_await engine::WaitUntil{[slot] { return slot->has_value(); }};
    inFlight_.erase(id);

    HideWaittingUI(*r);
    bool done = HandleResponse(*r, **outcome);
    if (!done && r->repeat >= 1) StartRoutine(RetryRoutine(r));
    else active_.erase(r);
}

engine::Routine PayCenterHttpManager::RetryRoutine(std::shared_ptr<PayCenterRequest> r) {
    ShowWaittingUI(*r);
    uniqueAPIs.insert(r->api);
    if (r->repeatSpace > 0) co_await engine::WaitSeconds{r->repeatSpace};
    StartRoutine(SendRoutine(r));
}

bool PayCenterHttpManager::HandleResponse(PayCenterRequest& r, const platform::WebResult& result) {
    uniqueAPIs.erase(r.api);
    if (result.state != platform::HttpRequestState::Finished || !result.response) {
        DebugLog::LogWarning("【PayCenter Request " + r.api + "】 failed: " + HTTPHelper::ToRequestErrorString(result));
        return false;
    }
    const platform::WebResponse& http = *result.response;
    if (http.IsSuccess()) {
        DebugLog::Log("<color=purple>【PayCenter Response " + r.api + "】 </color>" + HTTPHelper::LogText(http.body));
        if (r.OnResult) r.OnResult(http.body);
        return true;
    }
    std::string errorText = HTTPHelper::ToHTTPResponseErrorString(http);
    if (r.OnResult) r.OnResult(FailureJson(errorText));
    DebugLog::LogWarning("【PayCenter Response " + r.api + "】 " + errorText);
    return true;
}
