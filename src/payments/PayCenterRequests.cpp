/*
 * Prepares one request type for each payment center call by setting its api path, its own
 * parameters and its sending limits. The base constructor has already added the nonce, app key and
 * user id.
 */
#include "payments/PayCenterRequests.h"

#include "net/FunctionDefine.h"

namespace NetWorkPayC {

LaunchPaypalRequest::LaunchPaypalRequest(ResultCallback cb) : PayCenterRequest(std::move(cb)) {
    api = "payments/paypal";
    repeat = 5;
    repeatSpace = 1;
}

LaunchCreditCardRequest::LaunchCreditCardRequest(ResultCallback cb) : PayCenterRequest(std::move(cb)) {
    api = "payments/credit_card";
    repeat = 5;
    repeatSpace = 1;
    // Makes InstancePost refuse the request when it is a GET or when the address is neither https
    // nor loopback.
    carriesCardData = true;
}

QueryOrderRequest::QueryOrderRequest(const std::string& orderNo, ResultCallback cb) : PayCenterRequest(std::move(cb)) {
    api = "client/orders/query";
    AddParam("order_no", orderNo);
    repeat = 5;
    repeatSpace = 2;
    // Becomes the web request's timeoutSeconds, so one try may take 60 seconds.
    timeout = 60;
}

GetMerchantRequest::GetMerchantRequest(const std::string& group, ResultCallback cb) : PayCenterRequest(std::move(cb)) {
    api = "pay/merchant";
    const FunctionDefine* config = FunctionDefine::Instance();
    AddParam("group", group);
    AddParam("version", config ? config->buildCode : std::string());
    repeat = 5;
    repeatSpace = 1;
}

LaunchApplePayRequest::LaunchApplePayRequest(ResultCallback cb) : PayCenterRequest(std::move(cb)) {
    api = "payments/apple_pay";
    repeat = 5;
    repeatSpace = 1;
}

}  // namespace NetWorkPayC
