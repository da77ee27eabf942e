/*
 * Sends payment center requests and hands each answer to the request's OnResult as JSON text. The
 * static Post and Get forward to the instance, where InstancePost applies the unique-key and card
 * data rules before Dispatch; BuildWebRequest forms the HTTP request and HandleResponse ends it.
 * uniqueAPIs holds the keys of requests under way, so every path that ends a request has to erase
 * its key. Start has to run before the first request, since it builds APIURL.
 */
#include "payments/PayCenterHttpManager.h"

#include "net/HTTPHelper.h"
#include "net/JsonFields.h"
#include "net/DebugLog.h"
#include "net/FunctionDefine.h"

using NetWorkPayC::PayCenterRequest;

// With a null request or no manager instance nothing is sent and OnResult is not called.
void PayCenterHttpManager::Post(std::shared_ptr<PayCenterRequest> request) {
    if (!request) return;
    if (PayCenterHttpManager* m = Instance()) m->InstancePost(std::move(request));
}

void PayCenterHttpManager::Get(std::shared_ptr<PayCenterRequest> request) {
    if (!request) return;
    if (PayCenterHttpManager* m = Instance()) m->InstanceGet(std::move(request));
}

void PayCenterHttpManager::OnCreated() { OpenDispatch(); }

void PayCenterHttpManager::Start() {
    const FunctionDefine* config = FunctionDefine::Instance();
    APIURL = (config ? config->payCenterUrl : std::string()) + "/api/" + APIVersion;
}

void PayCenterHttpManager::OnDestroy() { CloseDispatch(); }

// Mimics the payment center's own answer format, so callbacks parse local and remote failures
// alike. Status 0 fails their test for status 1, and errorMsg arrives as error_msg.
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
    // A request stopped here ends without a call to OnResult. The refusals below erase the key
    // first, so their callbacks can send to the same path again.
    if (IsUniqued(*request)) return;
    if (request->carriesCardData && !platform::HttpClient::IsSecureOrLoopback(APIURL)) {
        // Card data never travels in clear to another machine.
        uniqueAPIs.erase(request->UniqueKey());
        DebugLog::LogError("【PayCenterRequest " + request->api +
                           "】 refused: card data is sent only over https or to a loopback address");
        if (request->OnResult) request->OnResult(FailureJson("Card payments need a secure connection"));
        return;
    }
    if (request->carriesCardData && request->isGet) {
        // A GET puts its fields in the address, where proxies and logs keep them.
        uniqueAPIs.erase(request->UniqueKey());
        DebugLog::LogError("【PayCenterRequest " + request->api + "】 refused: card data is never sent as a GET");
        if (request->OnResult) request->OnResult(FailureJson("Card data cannot be sent this way"));
        return;
    }
    Dispatch(std::move(request));
}

void PayCenterHttpManager::InstanceGet(std::shared_ptr<PayCenterRequest> request) {
    // Set before InstancePost, because both the card data rule and BuildWebRequest read it.
    request->isGet = true;
    InstancePost(std::move(request));
}

// isGet wins over useRawData. All three ways of filling the request refresh the timestamp and then
// sign, so the result belongs to the moment it is built.
platform::WebRequest PayCenterHttpManager::BuildWebRequest(PayCenterRequest& r) {
    platform::WebRequest web;
    std::string url = APIURL + "/" + r.api;
    if (r.isGet) {
        web.method = platform::HttpMethod::Get;
        web.url = url + "?" + r.GenGetParams();
    } else if (r.useRawData) {
        web.method = platform::HttpMethod::Post;
        web.url = url;
        web.SetHeader("Content-Type", "application/json");
        web.rawBody = r.GenPostJsonData();
    } else {
        web.method = platform::HttpMethod::Post;
        web.url = url;
        r.SetHttpFields(web);
    }
    web.timeoutSeconds = r.timeout;
    return web;
}

// Returns false only when no HTTP answer came, and OnResult has then not been called. An HTTP
// error such as 500 counts as handled: it reaches OnResult as FailureJson and gives true.
bool PayCenterHttpManager::HandleResponse(PayCenterRequest& r, const platform::WebResult& result) {
    uniqueAPIs.erase(r.UniqueKey());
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
