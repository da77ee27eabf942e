#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/HttpRequest.h"
#include "net/RequestDispatcher.h"
#include "net/Response.h"
#include "platform/HttpClient.h"

// Sends game-server requests: one request per API path in flight, the waiting overlay while a
// request runs, retries of failed sends (the shared RequestDispatcher), with the game server's
// headers, the encrypted envelope and the sorting of result codes before the callback.
class ApiHttpManager : public RequestDispatcher<ApiHttpManager, NetWork::HttpRequest> {
public:
    // The engine-version header of the game server's contract.
    static constexpr const char* EngineVersionHeader = "EngineVer";
    static constexpr const char* EngineVersion = "tessary-engine-1.0";

    static inline std::string GSAPIURL;
    static inline std::vector<std::pair<std::string, std::string>> headers;
    static inline const std::set<std::string> ignorePopupNoticeAPIs{"rank/info", "history/match"};
    static inline const std::set<std::string> callbackPopupNoticeAPIs{"game/start"};
    static inline const std::set<std::string> noHandleResponseAPIs{"client/report"};

    static void Post(std::shared_ptr<NetWork::HttpRequest> request);
    static void Get(std::shared_ptr<NetWork::HttpRequest> request);

    void InstancePost(std::shared_ptr<NetWork::HttpRequest> request);
    void InstanceGet(std::shared_ptr<NetWork::HttpRequest> request);

    // Handles one finished send; true when the request is done with, false when a retry may
    // follow. Public so that the rules can be exercised without a server.
    bool HandleResponse(NetWork::HttpRequest& request, const platform::WebResult& result);

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend RequestDispatcher<ApiHttpManager, NetWork::HttpRequest>;
    static float SendDelay(const NetWork::HttpRequest& request) { return request.delayReq; }
    platform::WebRequest BuildWebRequest(NetWork::HttpRequest& request);
    static bool MayRetry(const NetWork::HttpRequest& request) { return request.repeat > 0 && request.doWithNoToken; }
    void Callback(NetWork::HttpRequest& request, std::shared_ptr<NetWork::Response> response);
};
