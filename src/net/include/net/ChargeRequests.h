#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/ChargeRecords.h"
#include "net/HttpRequest.h"

// The game server's charge API, one request class per call. Only ChargeCreateRequest and
// ChargeWebviewCommitRequest are sent by the game; the others complete the catalogue.
//
// A call is its request class here — its path `Api` (or several paths `Apis`) and the record its
// answer is read into, `Answer` — and its entry in `GameServerCalls` at the end of this file.
// The answer parsers (ResponseParser::RegisterChargeParsers) and the fuzz harness of the answers
// are made from that list, so a call added there is parsed and fuzzed with nothing else to touch.
namespace NetWork {

class ChargeChannelRequest : public HttpRequest {
public:
    static constexpr const char* Api = "charge/channel";
    using Answer = ChargeChannelResponse;
    // Explicit, here and in the other constructors that take just a callback, so that a function
    // object cannot silently turn into a request.
    explicit ChargeChannelRequest(ResultCallback cb);
};

class ChargeMallRequest : public HttpRequest {
public:
    static constexpr const char* Api = "charge/mall";
    using Answer = ChargeMallResponse;
    explicit ChargeMallRequest(ResultCallback cb);
};

class ChargeCreateRequest : public HttpRequest {
public:
    static constexpr const char* ApiPrefix = "charge/create/";
    // One path per payment method: "charge/create/" + method.
    static constexpr std::array<const char*, 2> Apis = {"charge/create/", "charge/create/paypal"};
    using Answer = ChargeCreateResponse;
    ChargeCreateRequest(const std::string& method, const std::string& name, std::int32_t chargeId, ResultCallback cb);
};

class ChargeWebviewCommitRequest : public HttpRequest {
public:
    static constexpr const char* Api = "charge/webview/commit";
    using Answer = ChargeWebviewCommitResponse;
    ChargeWebviewCommitRequest(const std::string& orderId, const std::string& endUrl, const std::string& urlParams,
                               ResultCallback cb);
};

class ChargeCreateCreditRequest : public HttpRequest {
public:
    static constexpr const char* Api = "charge/create/credit_card";
    using Answer = ChargeCreateCreditResponse;
    explicit ChargeCreateCreditRequest(ResultCallback cb);
};

class ChargeRecommendChannelRequest : public HttpRequest {
public:
    static constexpr const char* Api = "charge/recommend/channel";
    using Answer = ChargeRecommendChannelResponse;
    explicit ChargeRecommendChannelRequest(ResultCallback cb);
};

class ChargeFormCommitRequest : public HttpRequest {
public:
    static constexpr const char* Api = "charge/form/commit";
    using Answer = ChargeFormCommitResponse;
    explicit ChargeFormCommitRequest(ResultCallback cb);
};

class ChargeChannelPayCRequest : public HttpRequest {
public:
    static constexpr const char* Api = "payment/user/channel";
    using Answer = ChargeChannelPayCResponse;
    explicit ChargeChannelPayCRequest(ResultCallback cb);
};

class CraeteOrderPayCRequest : public HttpRequest {
public:
    static constexpr const char* Api = "payment/order";
    using Answer = CraeteOrderPayCResponse;
    // The recommend flag is an integer, while Commodity::UseChannelRecommend() yields a bool; that
    // bool converts to 1 or 0.
    CraeteOrderPayCRequest(const std::string& name, std::int32_t chargeId, std::int32_t useChannelRecommend,
                           ResultCallback cb);
};

class QueryOrderPayCRequest : public HttpRequest {
public:
    static constexpr const char* Api = "payment/query";
    using Answer = QueryOrderPayCResponse;
    QueryOrderPayCRequest(const std::string& appOrderId, ResultCallback cb);
};

class KYCTokenRequest : public HttpRequest {
public:
    static constexpr const char* Api = "kyc/token";
    using Answer = KYCTokenResponse;
    KYCTokenRequest(const std::string& level, ResultCallback cb);
};

class KYCCompleteRequest : public HttpRequest {
public:
    static constexpr const char* Api = "kyc/submit";
    using Answer = KYCCompleteResponse;
    // Takes a type besides the level, which the other identity requests do not need.
    KYCCompleteRequest(const std::string& level, std::int32_t type, ResultCallback cb);
};

class KYCOptionalInfoRequest : public HttpRequest {
public:
    static constexpr const char* Api = "kyc/info";
    using Answer = KYCOptionalInfoResponse;
    KYCOptionalInfoRequest(const std::string& level, ResultCallback cb);
};

class KYCOptionalGetRewardRequest : public HttpRequest {
public:
    static constexpr const char* Api = "kyc/reward";
    using Answer = KYCOptionalGetRewardResponse;
    KYCOptionalGetRewardRequest(const std::string& level, ResultCallback cb);
};

class KYCStatusRequest : public HttpRequest {
public:
    static constexpr const char* Api = "kyc/status";
    using Answer = KYCStatusResponse;
    KYCStatusRequest(const std::string& level, ResultCallback cb);
};

template <class... Calls>
struct CallList {};

// Every call of the game server the client knows.
using GameServerCalls = CallList<ChargeChannelRequest, ChargeMallRequest, ChargeCreateRequest, ChargeWebviewCommitRequest, ChargeCreateCreditRequest, ChargeRecommendChannelRequest, ChargeFormCommitRequest, ChargeChannelPayCRequest, CraeteOrderPayCRequest, QueryOrderPayCRequest, KYCTokenRequest, KYCCompleteRequest, KYCOptionalInfoRequest, KYCOptionalGetRewardRequest, KYCStatusRequest>;

}  // namespace NetWork
