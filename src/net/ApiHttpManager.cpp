#include "net/ApiHttpManager.h"

#include "core/Version.h"
#include "engine/GameObject.h"
#include "net/HTTPHelper.h"
#include "net/HttpPump.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "net/WaittingUI.h"
#include "net/DebugLog.h"
#include "net/FunctionDefine.h"
#include "net/HelperFuncs.h"
#include "platform/SystemInfo.h"

#include <fmt/format.h>

using NetWork::HttpRequest;
using NetWork::Response;

void ApiHttpManager::Post(std::shared_ptr<HttpRequest> request) {
    if (!request || !request->doWithNoToken) return;
    if (ApiHttpManager* m = Instance()) m->InstancePost(std::move(request));
}

void ApiHttpManager::Get(std::shared_ptr<HttpRequest> request) {
    if (!request || !request->doWithNoToken) return;
    if (ApiHttpManager* m = Instance()) m->InstanceGet(std::move(request));
}

void ApiHttpManager::OnCreated() {
    headers = {{EngineVersionHeader, EngineVersion},
               {"AppVer", Version::version},
               {"AppPlatform", platform::SystemInfo::PlatformName()}};
    // Without these every answer would reach its caller as an unparsed plain Response.
    ResponseParser::RegisterChargeParsers();
    HttpPump::Acquire();
    pumping_ = true;
}

void ApiHttpManager::Start() {
    const FunctionDefine* config = FunctionDefine::Instance();
    GSAPIURL = (config ? config->payCenterUrl : std::string()) + "/api";
}

void ApiHttpManager::OnDestroy() {
    for (auto id : inFlight_) platform::HttpClient::Shared().Abort(id, false);
    inFlight_.clear();
    // Their routines end with this manager: nothing would ever answer them and free the path.
    for (const auto& r : active_) uniqueAPIs.erase(r->api);
    active_.clear();
    if (pumping_) HttpPump::Release();
    pumping_ = false;
}

void ApiHttpManager::InstancePost(std::shared_ptr<HttpRequest> request) {
    if (IsUniqued(*request)) return;
    active_.insert(request);
    StartRoutine(SendRoutine(std::move(request)));
}

void ApiHttpManager::InstanceGet(std::shared_ptr<HttpRequest> request) {
    request->isGet = true;
    InstancePost(std::move(request));
}

bool ApiHttpManager::IsUniqued(const HttpRequest& request) {
    if (uniqueAPIs.count(request.api)) return true;
    uniqueAPIs.insert(request.api);
    return false;
}

void ApiHttpManager::ShowWaittingUI(const HttpRequest& request) {
    WaittingUI::ShowForRequest(request.waitName, request.waitParent, request.waitParentEx, request.waitDesc);
}

void ApiHttpManager::HideWaittingUI(const HttpRequest& request) {
    WaittingUI::HideForRequest(request.waitName, request.waitParentEx);
}

engine::Routine ApiHttpManager::SendRoutine(std::shared_ptr<HttpRequest> r) {
    if (r->delayReq > 0) co_await engine::WaitSeconds{r->delayReq};
    r->repeat -= 1;

    platform::WebRequest web;
    std::string url = GSAPIURL + "/" + r->api;
    if (r->isGet) {
        web.method = platform::HttpMethod::Get;
        web.url = url + "?" + r->GenGetParams();
    } else if (r->useRawData) {
        const FunctionDefine* config = FunctionDefine::Instance();
        web.method = platform::HttpMethod::Post;
        web.url = url;
        web.SetHeader("Content-Type", "application/json");
        web.rawBody = r->GenRawBody(config && config->isOpenMessageEncrypt,
                                    config ? config->messageEncryptKey : std::string());
    } else {
        web.method = platform::HttpMethod::Post;
        web.url = url;
        r->SetHttpFields(web);
    }
    web.timeoutSeconds = r->timeout;
    for (const auto& [name, value] : headers) web.SetHeader(name, value);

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
    if (!done && r->repeat > 0 && r->doWithNoToken) StartRoutine(RetryRoutine(r));
    else active_.erase(r);
}

engine::Routine ApiHttpManager::RetryRoutine(std::shared_ptr<HttpRequest> r) {
    ShowWaittingUI(*r);
    uniqueAPIs.insert(r->api);
    if (r->repeatSpace > 0) co_await engine::WaitSeconds{r->repeatSpace};
    StartRoutine(SendRoutine(r));
}

void ApiHttpManager::Callback(HttpRequest& r, std::shared_ptr<Response> response) {
    if (r.OnResult) r.OnResult(std::move(response));
}

bool ApiHttpManager::HandleResponse(HttpRequest& r, const platform::WebResult& result) {
    uniqueAPIs.erase(r.api);
    if (noHandleResponseAPIs.count(r.api)) return true;

    if (result.state != platform::HttpRequestState::Finished || !result.response) {
        std::string errorText = HTTPHelper::ToRequestErrorString(result);
        DebugLog::LogWarning("【Request " + r.api + "】 failed: " + errorText);
        if (r.CallOnceWhenError && r.repeat > 0) return false;
        int state = static_cast<int>(result.state);
        int code = result.state == platform::HttpRequestState::Initial ? HttpRespCode::Initial : -state;
        Callback(r, std::make_shared<Response>(code, errorText));
        return false;
    }

    const platform::WebResponse& http = *result.response;
    std::shared_ptr<Response> response;
    std::string text;
    if (http.IsSuccess()) {
        text = http.body;
        if (r.zip && text.find('{') == std::string::npos) text = HelperFuncs::ZipDecompress(text);
        if (r.needLog > 0) {
            DebugLog::Log("<color=#8D6DFFFF>【Response " + r.api +
                          "】</color> \njson text start ----------------------------------------------------------------\n" +
                          HTTPHelper::LogText(text) + "\njson text end ----------------------------------------------------------------");
        }
        if (text.empty()) {
            response = std::make_shared<Response>(HttpRespCode::UnZipFail, "[" + r.api + "]: error=解压 http text 失败");
        } else {
            response = ResponseParser::ToObjectEx(r.api, text);
            if (!response) response = std::make_shared<Response>(HttpRespCode::SerializeFailEx, "[" + r.api + "]");
        }
    } else {
        response = std::make_shared<Response>(HttpRespCode::HttpClientError,
                                              "[" + r.api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(http));
    }

    const int code = response->code;
    const bool retryQuietly = r.CallOnceWhenError && r.repeat > 0;
    switch (code) {
        case HttpRespCode::Succ:
            Callback(r, response);
            return true;
        case HttpRespCode::ServerError:
            DebugLog::LogWarning(fmt::format("服务器错误：code={0} api={1} json={2}", code, r.api, HTTPHelper::LogText(text)));
            Callback(r, response);
            return true;
        case HttpRespCode::SignError:
            DebugLog::LogError(fmt::format("签名错误：code={0} api={1} json={2}", code, r.api, HTTPHelper::LogText(text)));
            Callback(r, response);
            return true;
        case HttpRespCode::ReLogin:
        case HttpRespCode::Black:
        case HttpRespCode::Frozen:
        case HttpRespCode::CommonErrorCode:
            Callback(r, response);
            return true;
        case HttpRespCode::WithdrawCannotBeCancelled:
        case HttpRespCode::ServerStopped:
        case HttpRespCode::LimitLogin:
        case HttpRespCode::NoAccount:
            return true;
        case HttpRespCode::WillStopServer:
            if (callbackPopupNoticeAPIs.count(r.api)) Callback(r, response);
            return true;
        case HttpRespCode::SerializeFail:
        case HttpRespCode::UnZipFail:
        case HttpRespCode::HttpClientError:
            DebugLog::LogWarning(response->error);
            if (!retryQuietly) Callback(r, response);
            return false;
        case HttpRespCode::SerializeFailEx:
            if (!retryQuietly) Callback(r, response);
            return false;
        default:
            DebugLog::Orange(fmt::format("api={0} code={1} message={2} error={3} json={4}", r.api, code,
                                         response->message, response->error, HTTPHelper::LogText(text)));
            Callback(r, response);
            return true;
    }
}
