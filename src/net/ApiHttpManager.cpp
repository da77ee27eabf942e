/*
 * Sends game-server requests and turns each finished send into one verdict: done, or open to a
 * retry. Post and Get find the instance, drop duplicates and hand the request to the dispatcher;
 * BuildWebRequest shapes it for the wire and HandleResponse reads what came back. The headers are
 * filled in OnCreated but the base address only in Start, so a request built before Start would
 * carry a path without a host.
 */
#include "net/ApiHttpManager.h"

#include "core/Version.h"
#include "engine/GameObject.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "net/DebugLog.h"
#include "net/FunctionDefine.h"
#include "net/HelperFuncs.h"
#include "platform/SystemInfo.h"

#include <fmt/format.h>

using NetWork::HttpRequest;
using NetWork::Response;

// Returns silently for a null request, one without doWithNoToken, or when there is no instance:
// OnResult isn't called, so a caller must not wait for it in these cases.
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
    OpenDispatch();
}

// Without a FunctionDefine the base address shrinks to "/api".
void ApiHttpManager::Start() {
    const FunctionDefine* config = FunctionDefine::Instance();
    GSAPIURL = (config ? config->payCenterUrl : std::string()) + "/api";
}

void ApiHttpManager::OnDestroy() { CloseDispatch(); }

// A request that IsUniqued reports as a duplicate is dropped without a callback; HandleResponse
// releases the key again.
void ApiHttpManager::InstancePost(std::shared_ptr<HttpRequest> request) {
    if (IsUniqued(*request)) return;
    Dispatch(std::move(request));
}

void ApiHttpManager::InstanceGet(std::shared_ptr<HttpRequest> request) {
    // Must be set before dispatching, because BuildWebRequest chooses the method and the place of
    // the parameters by it.
    request->isGet = true;
    InstancePost(std::move(request));
}

// Picks one of three shapes. isGet is tested first, so it wins over useRawData; a request with
// neither flag posts its fields as a form. An api of "kyc/token" is sent to GSAPIURL +
// "/kyc/token".
platform::WebRequest ApiHttpManager::BuildWebRequest(HttpRequest& r) {
    platform::WebRequest web;
    std::string url = GSAPIURL + "/" + r.api;
    if (r.isGet) {
        web.method = platform::HttpMethod::Get;
        web.url = url + "?" + r.GenGetParams();
    } else if (r.useRawData) {
        const FunctionDefine* config = FunctionDefine::Instance();
        web.method = platform::HttpMethod::Post;
        web.url = url;
        web.SetHeader("Content-Type", "application/json");
        // With no config the body is built with encryption off and an empty key.
        web.rawBody = r.GenRawBody(config && config->isOpenMessageEncrypt,
                                   config ? config->messageEncryptKey : std::string());
    } else {
        web.method = platform::HttpMethod::Post;
        web.url = url;
        r.SetHttpFields(web);
    }
    web.timeoutSeconds = r.timeout;
    for (const auto& [name, value] : headers) web.SetHeader(name, value);
    return web;
}

void ApiHttpManager::Callback(HttpRequest& r, std::shared_ptr<Response> response) {
    if (r.OnResult) r.OnResult(std::move(response));
}

// False only permits a retry; MayRetry also wants repeat above 0 and doWithNoToken.
bool ApiHttpManager::HandleResponse(HttpRequest& r, const platform::WebResult& result) {
    // Released before any callback runs, so a callback may post the same API again without being
    // taken for a duplicate.
    uniqueAPIs.erase(r.UniqueKey());
    // These calls are fire and forget: even a failed send counts as done, with no callback, log or
    // retry.
    if (noHandleResponseAPIs.count(r.api)) return true;

    // No HTTP answer arrived at all, so there is no status or body to sort.
    if (result.state != platform::HttpRequestState::Finished || !result.response) {
        std::string errorText = HTTPHelper::ToRequestErrorString(result);
        DebugLog::LogWarning("【Request " + r.api + "】 failed: " + errorText);
        // With CallOnceWhenError the failure stays hidden while repeat is above 0; without it the
        // callback hears of this failed try even if another follows.
        if (r.CallOnceWhenError && r.repeat > 0) return false;
        int state = static_cast<int>(result.state);
        // Other states become their negated enum value, so a state numbered 5 is reported as code
        // -5.
        int code = result.state == platform::HttpRequestState::Initial ? HttpRespCode::Initial : -state;
        Callback(r, std::make_shared<Response>(code, errorText));
        return false;
    }

    const platform::WebResponse& http = *result.response;
    std::shared_ptr<Response> response;
    std::string text;
    if (http.IsSuccess()) {
        text = http.body;
        // A body holding a "{" is taken as plain JSON even when zip is set; only one without it is
        // decompressed.
        if (r.zip && text.find('{') == std::string::npos) text = HelperFuncs::ZipDecompress(text);
        if (r.needLog > 0) {
            DebugLog::Log("<color=#8D6DFFFF>【Response " + r.api +
                          "】</color> \njson text start ----------------------------------------------------------------\n" +
                          HTTPHelper::LogText(text) + "\njson text end ----------------------------------------------------------------");
        }
        // Reached by a failed decompression and also by a body that was empty from the start.
        if (text.empty()) {
            response = std::make_shared<Response>(HttpRespCode::UnZipFail, "[" + r.api + "]: error=解压 http text 失败");
        } else {
            response = ResponseParser::ToObjectEx(r.api, text);
            // The parser gave neither an object nor an error text; a separate code keeps this
            // apart from SerializeFail.
            if (!response) response = std::make_shared<Response>(HttpRespCode::SerializeFailEx, "[" + r.api + "]");
        }
    } else {
        response = std::make_shared<Response>(HttpRespCode::HttpClientError,
                                              "[" + r.api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(http));
    }

    const int code = response->code;
    // Used only for unreadable answers and HTTP errors below; codes the server chose itself are
    // never withheld for a retry.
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
        // Finished without callback or retry: the caller's OnResult stays silent for these four
        // codes.
        case HttpRespCode::WithdrawCannotBeCancelled:
        case HttpRespCode::ServerStopped:
        case HttpRespCode::LimitLogin:
        case HttpRespCode::NoAccount:
            return true;
        case HttpRespCode::WillStopServer:
            // Only the APIs in callbackPopupNoticeAPIs hear of the coming stop; for others the
            // request ends quietly.
            if (callbackPopupNoticeAPIs.count(r.api)) Callback(r, response);
            return true;
        // The answer could not be used, so false lets the dispatcher send again.
        case HttpRespCode::SerializeFail:
        case HttpRespCode::UnZipFail:
        case HttpRespCode::HttpClientError:
            DebugLog::LogWarning(response->error);
            if (!retryQuietly) Callback(r, response);
            return false;
        case HttpRespCode::SerializeFailEx:
            if (!retryQuietly) Callback(r, response);
            return false;
        // A code not listed above is treated as an answer of the server: logged, handed to the
        // caller and not retried.
        default:
            DebugLog::Orange(fmt::format("api={0} code={1} message={2} error={3} json={4}", r.api, code,
                                         response->message, response->error, HTTPHelper::LogText(text)));
            Callback(r, response);
            return true;
    }
}
