/*
 * Turns answer texts into typed responses through a map from API path to parser.
 * RegisterChargeParsers fills the map from GameServerCalls and must run before ToObjectEx, which
 * otherwise finds no parser.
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
    // A null without error text is passed on as null, which HandleResponse reports as
    // SerializeFailEx.
    if (!parsed && !error.empty()) {
        return std::make_shared<Response>(HttpRespCode::SerializeFail, "[" + api + "]: error=" + error + ", json=" + HTTPHelper::LogText(text));
    }
    return parsed;
}

namespace {

template <class Call>
void RegisterCall(std::map<std::string, ResponseParser::Parser>& parsers) {
    // A call declaring Apis gets the same parser under every path; otherwise its single Api is
    // used. Assignment means a repeated path keeps the last parser.
    if constexpr (requires { Call::Apis; }) {
        for (const char* api : Call::Apis) parsers[api] = ResponseParser::Typed<typename Call::Answer>();
    } else {
        parsers[Call::Api] = ResponseParser::Typed<typename Call::Answer>();
    }
}

template <class... Calls>
void RegisterCalls(std::map<std::string, ResponseParser::Parser>& parsers, CallList<Calls...>) {
    (RegisterCall<Calls>(parsers), ...);
}

}  // namespace

void ResponseParser::RegisterChargeParsers() { RegisterCalls(responseParsers, GameServerCalls{}); }
