/*
 * Gives each charge or identity call a constructor that takes its inputs and a result callback;
 * sending, retrying and signing come from HttpRequest. A request must be created in a shared_ptr
 * before Post or Get, which refuse it otherwise. The callback receives the base Response, so the
 * caller has to convert it to the answer class that belongs to the call.
 */
#pragma once

#include <cstdint>
#include <string>

#include "net/HttpRequest.h"

// The game server's charge API, one request class per call. Only ChargeCreateRequest and
// ChargeWebviewCommitRequest are sent by the game; the others complete the catalogue.
namespace NetWork {

class ChargeChannelRequest : public HttpRequest {
public:
    // Explicit, here and in the other constructors that take just a callback, so that a function
    // object cannot silently turn into a request.
    explicit ChargeChannelRequest(ResultCallback cb);
};

class ChargeMallRequest : public HttpRequest {
public:
    explicit ChargeMallRequest(ResultCallback cb);
};

class ChargeCreateRequest : public HttpRequest {
public:
    // Only the start of a path: it ends in a slash and more text has to follow. Compare a
    // request's api with it as a prefix, never for equality.
    static constexpr const char* ApiPrefix = "charge/create/";
    ChargeCreateRequest(const std::string& method, const std::string& name, std::int32_t chargeId, ResultCallback cb);
};

class ChargeWebviewCommitRequest : public HttpRequest {
public:
    // A complete path, unlike ApiPrefix, so it can be compared for equality.
    static constexpr const char* Api = "charge/webview/commit";
    ChargeWebviewCommitRequest(const std::string& orderId, const std::string& endUrl, const std::string& urlParams,
                               ResultCallback cb);
};

class ChargeCreateCreditRequest : public HttpRequest {
public:
    explicit ChargeCreateCreditRequest(ResultCallback cb);
};

class ChargeRecommendChannelRequest : public HttpRequest {
public:
    explicit ChargeRecommendChannelRequest(ResultCallback cb);
};

class ChargeFormCommitRequest : public HttpRequest {
public:
    explicit ChargeFormCommitRequest(ResultCallback cb);
};

class ChargeChannelPayCRequest : public HttpRequest {
public:
    explicit ChargeChannelPayCRequest(ResultCallback cb);
};

class CraeteOrderPayCRequest : public HttpRequest {
public:
    // The recommend flag is an integer, while Commodity::UseChannelRecommend() yields a bool; that
    // bool converts to 1 or 0.
    CraeteOrderPayCRequest(const std::string& name, std::int32_t chargeId, std::int32_t useChannelRecommend,
                           ResultCallback cb);
};

class QueryOrderPayCRequest : public HttpRequest {
public:
    QueryOrderPayCRequest(const std::string& appOrderId, ResultCallback cb);
};

class KYCTokenRequest : public HttpRequest {
public:
    KYCTokenRequest(const std::string& level, ResultCallback cb);
};

class KYCCompleteRequest : public HttpRequest {
public:
    // Takes a type besides the level, which the other identity requests do not need.
    KYCCompleteRequest(const std::string& level, std::int32_t type, ResultCallback cb);
};

class KYCOptionalInfoRequest : public HttpRequest {
public:
    KYCOptionalInfoRequest(const std::string& level, ResultCallback cb);
};

class KYCOptionalGetRewardRequest : public HttpRequest {
public:
    KYCOptionalGetRewardRequest(const std::string& level, ResultCallback cb);
};

class KYCStatusRequest : public HttpRequest {
public:
    KYCStatusRequest(const std::string& level, ResultCallback cb);
};

}  // namespace NetWork
