#pragma once

#include <memory>
#include <set>
#include <string>

#include "net/RequestDispatcher.h"
#include "payments/PayCenterRequest.h"
#include "platform/HttpClient.h"

// Sends payment-center requests: one per API path in flight, the waiting overlay, retries of
// transport failures (the shared RequestDispatcher), and the raw answer text to the caller.
class PayCenterHttpManager : public RequestDispatcher<PayCenterHttpManager, NetWorkPayC::PayCenterRequest> {
public:
    static inline std::string APIURL;
    static constexpr const char* APIVersion = "v1";

    static void Post(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    static void Get(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);

    void InstancePost(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);
    void InstanceGet(std::shared_ptr<NetWorkPayC::PayCenterRequest> request);

    // True when the request is done with, false when a retry may follow.
    bool HandleResponse(NetWorkPayC::PayCenterRequest& request, const platform::WebResult& result);

    // The answer an HTTP error status or a refused send gives the caller.
    static std::string FailureJson(const std::string& errorMsg);

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend RequestDispatcher<PayCenterHttpManager, NetWorkPayC::PayCenterRequest>;
    static float SendDelay(const NetWorkPayC::PayCenterRequest& request) { return request.delayRe; }
    static platform::WebRequest BuildWebRequest(NetWorkPayC::PayCenterRequest& request);
    static bool MayRetry(const NetWorkPayC::PayCenterRequest& request) { return request.repeat >= 1; }
};
