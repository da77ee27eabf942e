/*
 * Turns the text of a server answer into the response type registered for its api path.
 * RegisterChargeParsers fills the table and has to run before charge answers are parsed.
 * ToObjectEx looks up the parser and reports a missing one, or a parser error, as a Response with
 * the SerializeFail code.
 */
#include "net/ResponseParser.h"

#include "net/ChargeRecords.h"
#include "net/ChargeRequests.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"

using namespace NetWork;

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api, const std::string& text) {
    auto it = responseParsers.find(api);
    if (it == responseParsers.end()) {
        return std::make_shared<Response>(HttpRespCode::SerializeFail, "[" + api + "]: error=未注册解析器");
    }
    std::string error;
    std::shared_ptr<Response> parsed = it->second(api, text, error);
    // A parser that returns null without an error text is passed through as null, so callers still
    // have to check the pointer.
    if (!parsed && !error.empty()) {
        return std::make_shared<Response>(HttpRespCode::SerializeFail, "[" + api + "]: error=" + error + ", json=" + HTTPHelper::LogText(text));
    }
    return parsed;
}

void ResponseParser::RegisterChargeParsers() {
    for (const char* method : chargeMethods) {
        // The key is put together exactly as ChargeCreateRequest builds its api, giving each
        // method its own entry with one shared response type. Registering again overwrites the
        // entry.
        responseParsers[std::string(ChargeCreateRequest::ApiPrefix) + method] = Typed<ChargeCreateResponse>();
    }
    responseParsers[ChargeWebviewCommitRequest::Api] = Typed<ChargeWebviewCommitResponse>();
    responseParsers["charge/channel"] = Typed<ChargeChannelResponse>();
    responseParsers["charge/mall"] = Typed<ChargeMallResponse>();
    responseParsers["charge/create/credit_card"] = Typed<ChargeCreateCreditResponse>();
    responseParsers["charge/recommend/channel"] = Typed<ChargeRecommendChannelResponse>();
    responseParsers["charge/form/commit"] = Typed<ChargeFormCommitResponse>();
    responseParsers["payment/user/channel"] = Typed<ChargeChannelPayCResponse>();
    responseParsers["payment/order"] = Typed<CraeteOrderPayCResponse>();
    responseParsers["payment/query"] = Typed<QueryOrderPayCResponse>();
    responseParsers["kyc/token"] = Typed<KYCTokenResponse>();
    responseParsers["kyc/submit"] = Typed<KYCCompleteResponse>();
    responseParsers["kyc/info"] = Typed<KYCOptionalInfoResponse>();
    responseParsers["kyc/reward"] = Typed<KYCOptionalGetRewardResponse>();
    responseParsers["kyc/status"] = Typed<KYCStatusResponse>();
}
