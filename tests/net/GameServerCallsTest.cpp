#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "net/ChargeRequests.h"
#include "net/ResponseParser.h"

namespace {

using namespace NetWork;

// What the list of calls promises: each path a request is sent on has a parser, and that parser
// reads the request's own Answer record.
template <class Call>
void ExpectParsed(std::set<std::string>& paths) {
    auto check = [&](const std::string& api) {
        paths.insert(api);
        const std::shared_ptr<Response> answer = ResponseParser::ToObjectEx(api, R"({"code":0,"message":""})");
        ASSERT_TRUE(answer) << api;
        EXPECT_EQ(typeid(*answer), typeid(typename Call::Answer)) << api;
    };
    if constexpr (requires { Call::Apis; }) {
        for (const char* api : Call::Apis) check(api);
    } else {
        check(Call::Api);
    }
}

template <class... Calls>
std::set<std::string> ExpectAllParsed(CallList<Calls...>) {
    std::set<std::string> paths;
    (ExpectParsed<Calls>(paths), ...);
    return paths;
}

TEST(GameServerCalls, EveryCallOfTheListIsParsedIntoItsAnswerAndNothingElseIsRegistered) {
    ResponseParser::responseParsers.clear();
    ResponseParser::RegisterChargeParsers();
    const std::set<std::string> paths = ExpectAllParsed(GameServerCalls{});
    std::set<std::string> registered;
    for (const auto& [api, parser] : ResponseParser::responseParsers) registered.insert(api);
    EXPECT_EQ(registered, paths);
    EXPECT_EQ(paths.count("charge/create/paypal"), 1u);
    // The paths a request is really sent on are the listed ones.
    EXPECT_EQ(ChargeCreateRequest("paypal", "Pack", 2, nullptr).api, "charge/create/paypal");
    EXPECT_EQ(QueryOrderPayCRequest("o-1", nullptr).api, "payment/query");
}

}  // namespace
