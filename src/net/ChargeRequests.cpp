/*
 * Fills in each charge, payment and KYC request: its path, its parameters and, where the defaults
 * don't fit, its timeout and retries. The path does double duty, since ResponseParser looks up the
 * answer's parser by the same string, so it must match an entry registered from GameServerCalls.
 */
#include "net/ChargeRequests.h"

#include "net/HelperFuncs.h"

namespace NetWork {

ChargeChannelRequest::ChargeChannelRequest(ResultCallback cb) : HttpRequest(std::move(cb)) { api = Api; }

ChargeMallRequest::ChargeMallRequest(ResultCallback cb) : HttpRequest(std::move(cb)) { api = Api; }

ChargeCreateRequest::ChargeCreateRequest(const std::string& method, const std::string& name, std::int32_t chargeId,
                                         ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    // The method "paypal" gives "charge/create/paypal" and an empty one gives "charge/create/",
    // the two paths in Apis. A path with no registered parser is answered with SerializeFail.
    api = std::string(ApiPrefix) + method;
    AddParam("name", name);
    AddParam("charge_id", chargeId);
}

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(const std::string& orderId, const std::string& endUrl,
                                                       const std::string& urlParams, ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("order_id", orderId);
    // Empty optional values are left out instead of being sent as empty parameters.
    if (!endUrl.empty()) AddParam("end_url", endUrl);
    if (!urlParams.empty()) AddParam("url_params", urlParams);
    // A failed commit may be sent again, and CallOnceWhenError keeps failures from the callback
    // while repeat is above 0. The timeout is in seconds and applies to a single send.
    repeat = 5;
    repeatSpace = 0;
    timeout = 150;
    CallOnceWhenError = true;
}

ChargeCreateCreditRequest::ChargeCreateCreditRequest(ResultCallback cb) : HttpRequest(std::move(cb)) {
    api = Api;
}

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(ResultCallback cb) : HttpRequest(std::move(cb)) {
    api = Api;
}

ChargeFormCommitRequest::ChargeFormCommitRequest(ResultCallback cb) : HttpRequest(std::move(cb)) {
    api = Api;
    timeout = 150;
}

ChargeChannelPayCRequest::ChargeChannelPayCRequest(ResultCallback cb) : HttpRequest(std::move(cb)) {
    api = Api;
    timeout = 15;
}

CraeteOrderPayCRequest::CraeteOrderPayCRequest(const std::string& name, std::int32_t chargeId,
                                               std::int32_t useChannelRecommend, ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("name", name);
    AddParam("charge_id", chargeId);
    AddParam("use_channel_recommend", useChannelRecommend);
    // Drawn in the constructor, so the id belongs to the request object and not to a single send.
    AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

QueryOrderPayCRequest::QueryOrderPayCRequest(const std::string& appOrderId, ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("app_order_id", appOrderId);
    // Retried like the webview commit, with the callback spared the failures in between.
    repeat = 3;
    repeatSpace = 0;
    timeout = 60;
    CallOnceWhenError = true;
}

KYCTokenRequest::KYCTokenRequest(const std::string& level, ResultCallback cb) : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("kyc_level", level);
}

KYCCompleteRequest::KYCCompleteRequest(const std::string& level, std::int32_t type, ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("kyc_level", level);
    AddParam("kyc_type", type);
}

KYCOptionalInfoRequest::KYCOptionalInfoRequest(const std::string& level, ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("kyc_level", level);
}

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(const std::string& level, ResultCallback cb)
    : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("kyc_level", level);
    // CallOnceWhenError keeps its default here, unlike in the two retried requests above; when it
    // is false, the callback can run once per failed try.
    repeat = 3;
    repeatSpace = 1;
}

KYCStatusRequest::KYCStatusRequest(const std::string& level, ResultCallback cb) : HttpRequest(std::move(cb)) {
    api = Api;
    AddParam("kyc_level", level);
}

}  // namespace NetWork
