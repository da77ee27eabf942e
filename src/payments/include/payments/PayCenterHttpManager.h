#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/Routine.h"
#include "payments/PayCenterRequest.h"
#include "platform/HttpClient.h"
#include "services/SceneSingleton.h"

// Sends payment-center requests: one per API path in flight, the waiting overlay, retries of
// transport failures, and the raw answer text to the caller.
class PayCenterHttpManager : public SceneSingleton<PayCenterHttpManager> {
public:
    static inline std::set<std::string> uniqueAPIs;
    static inline std::string APIURL;
    static constexpr const char* APIVersion = "v1";

    static void Post(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    static void Get(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);

    void InstancePost(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    void InstanceGet(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    bool IsUniqued(const NetWorkPayC::PayCenterRequest& request);

    // True when the request is done with, false when a retry may follow.
    bool HandleResponse(NetWorkPayC::PayCenterRequest& request, const platform::WebResult& result);

    // The answer an HTTP error status or a refused send gives the caller.
    static std::string FailureJson(const std::string& errorMsg);

    int sendCount() const { return sendCount_; }

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SendRoutine(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    engine::Routine RetryRoutine(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    void ShowWaittingUI(const NetWorkPayC::PayCenterRequest& request);
    void HideWaittingUI(const NetWorkPayC::PayCenterRequest& request);

    std::set<platform::HttpClient::RequestId> inFlight_;
    // Requests sent or waiting for a retry; their paths are released if this manager goes first.
    std::set<std::shared_ptr<NetWorkPayC::PayCenterRequest>> active_;
    bool pumping_ = false;
    int sendCount_ = 0;
};
