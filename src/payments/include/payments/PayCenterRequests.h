#pragma once

#include <string>

#include "payments/PayCenterRequest.h"

// The payment center's calls. Callers append the parameters their Part lists after
// constructing (for the launches: the order, and for cards the card data).
namespace NetWorkPayC {

class LaunchPaypalRequest : public PayCenterRequest {
public:
    explicit LaunchPaypalRequest(ResultCallback cb);
};

class LaunchCreditCardRequest : public PayCenterRequest {
public:
    explicit LaunchCreditCardRequest(ResultCallback cb);
};

class QueryOrderRequest : public PayCenterRequest {
public:
    QueryOrderRequest(const std::string& orderNo, ResultCallback cb);
};

class GetMerchantRequest : public PayCenterRequest {
public:
    GetMerchantRequest(const std::string& group, ResultCallback cb);
};

class LaunchApplePayRequest : public PayCenterRequest {
public:
    explicit LaunchApplePayRequest(ResultCallback cb);
};

}  // namespace NetWorkPayC
