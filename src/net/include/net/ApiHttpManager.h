#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "net/HttpRequest.h"
#include "net/Response.h"
#include "platform/HttpClient.h"
#include "services/SceneSingleton.h"

// Sends game-server requests: one request per API path in flight, the waiting overlay while a
// request runs, retries of failed sends, and the sorting of result codes before the callback.
class ApiHttpManager : public SceneSingleton<ApiHttpManager> {
public:
    // The engine-version header of the game server's contract.
    static constexpr const char* EngineVersionHeader = "EngineVer";
    static constexpr const char* EngineVersion = "tessary-engine-1.0";

    static inline std::set<std::string> uniqueAPIs;
    static inline std::string GSAPIURL;
    static inline std::vector<std::pair<std::string, std::string>> headers;
    static inline const std::set<std::string> ignorePopupNoticeAPIs{"rank/info", "history/match"};
    static inline const std::set<std::string> callbackPopupNoticeAPIs{"game/start"};
    static inline const std::set<std::string> noHandleResponseAPIs{"client/report"};

    static void Post(std::shared_ptr<NetWork::HttpRequest> request);
    static void Get(std::shared_ptr<NetWork::HttpRequest> request);

    void InstancePost(std::shared_ptr<NetWork::HttpRequest> request);
    void InstanceGet(std::shared_ptr<NetWork::HttpRequest> request);
    bool IsUniqued(const NetWork::HttpRequest& request);
    void ShowWaittingUI(const NetWork::HttpRequest& request);
    void HideWaittingUI(const NetWork::HttpRequest& request);

    // Handles one finished send; true when the request is done with, false when a retry may
    // follow. Public so that the rules can be exercised without a server.
    bool HandleResponse(NetWork::HttpRequest& request, const platform::WebResult& result);

    // How many sends this manager has handed to the HTTP client (for diagnostics and tests).
    int sendCount() const { return sendCount_; }

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SendRoutine(std::shared_ptr<NetWork::HttpRequest> request);
    engine::Routine RetryRoutine(std::shared_ptr<NetWork::HttpRequest> request);
    void Callback(NetWork::HttpRequest& request, std::shared_ptr<NetWork::Response> response);

    std::set<platform::HttpClient::RequestId> inFlight_;
    // Requests sent or waiting for a retry; their paths are released if this manager goes first.
    std::set<std::shared_ptr<NetWork::HttpRequest>> active_;
    bool pumping_ = false;
    int sendCount_ = 0;
};
