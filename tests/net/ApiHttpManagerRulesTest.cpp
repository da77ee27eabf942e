// The dispatcher's handling of every kind of ending, without a server.
#include <gtest/gtest.h>

#include "NetTestWorld.h"
#include "net/ChargeRecords.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"

namespace {

using NetWork::HttpRequest;
using NetWork::Response;
using nettest::NetTestWorld;

// Builds a completed exchange. Any status but 200 gets the server error phrase, which the expected
// text of the 500 row below repeats.
platform::WebResult Answer(int status, std::string body) {
    platform::WebResult r;
    r.state = platform::HttpRequestState::Finished;
    r.response = platform::WebResponse{status, status == 200 ? "OK" : "Internal Server Error", std::move(body), {}};
    return r;
}

// Builds a request that ended without an HTTP answer: only the state and a message are filled in,
// and the message reappears in the error text checked below.
platform::WebResult Transport(platform::HttpRequestState state) {
    platform::WebResult r;
    r.state = state;
    r.errorMessage = "simulated";
    return r;
}

// What one HandleResponse call produced. A code of 0 is both success and the starting value, so it
// means something only when callbacks is not 0.
struct Outcome {
    bool answer = false;
    int callbacks = 0;
    int code = 0;
    std::string error;
};

// Runs one result through HandleResponse directly, with no Post and no network. repeatLeft is the
// number of attempts still to come, which decides whether a quiet request may stay silent.
Outcome Handle(ApiHttpManager& m, const std::string& api, const platform::WebResult& result, bool callOnce = false,
               int repeatLeft = 0) {
    Outcome o;
    // Captures the local outcome by reference, which works because the callback runs inside
    // HandleResponse, before this function returns.
    HttpRequest r([&](std::shared_ptr<Response> resp) {
        ++o.callbacks;
        o.code = resp->code;
        o.error = resp->error;
    });
    r.api = api;
    r.CallOnceWhenError = callOnce;
    r.repeat = repeatLeft;
    // Post would have marked the path; doing it by hand lets the check below confirm that each
    // kind of ending releases it.
    ApiHttpManager::uniqueAPIs.insert(api);
    o.answer = m.HandleResponse(r, result);
    EXPECT_EQ(ApiHttpManager::uniqueAPIs.count(api), 0u) << api << ": the path is free again";
    return o;
}

// Any code from the server counts as an answer, so the last column is true throughout even where
// the callback is withheld. Code 1128 depends on the path: it is withheld for charge/create/ but
// delivered for game/start.
TEST(ApiHttpManagerRules, EveryResultCodeRow) {
    NetTestWorld net{NetTestWorld::Server::None};
    // Without a parser this path would end as a local failure with code 100000 and never reach the
    // rule for 1128. The table is static, so the entry is removed at the end to keep it from other
    // tests.
    ResponseParser::responseParsers["game/start"] = ResponseParser::Typed<Response>();
    struct Case {
        const char* api;
        int code;
        bool callback;
        bool answer;
    } cases[] = {
        {"charge/create/", 0, true, true},       {"charge/create/", 1000, true, true},
        {"charge/create/", 1099, true, true},    {"charge/create/", 1100, true, true},
        {"charge/create/", 1200, true, true},    {"charge/create/", 1203, true, true},
        {"charge/create/", 20001, true, true},   {"charge/create/", 1119, false, true},
        {"charge/create/", 1129, false, true},   {"charge/create/", 1130, false, true},
        {"charge/create/", 1204, false, true},   {"charge/create/", 1128, false, true},
        {"game/start", 1128, true, true},        {"charge/create/", 1141, true, true},
        {"charge/create/", 1102, true, true},
    };
    for (const auto& c : cases) {
        Outcome o = Handle(*net.api, c.api, Answer(200, "{\"code\":" + std::to_string(c.code) + "}"));
        EXPECT_EQ(o.callbacks, c.callback ? 1 : 0) << c.api << " " << c.code;
        EXPECT_EQ(o.answer, c.answer) << c.api << " " << c.code;
        // With no callback the code is still the initial 0, so there is nothing to compare.
        if (c.callback) {
            EXPECT_EQ(o.code, c.code);
        }
    }
    EXPECT_TRUE(net.world->Logged("服务器错误：code=1000 api=charge/create/"));
    EXPECT_TRUE(net.world->Logged("签名错误：code=1099 api=charge/create/"));
    ResponseParser::responseParsers.erase("game/start");
}

// Each failure runs three times: loud with 2 attempts left calls back, quiet with 1 left stays
// silent, and quiet with 0 left calls back because no later attempt could report it.
TEST(ApiHttpManagerRules, LocalFailuresRetryAndCallBackUnlessQuiet) {
    NetTestWorld net{NetTestWorld::Server::None};
    // A registered parser that returns null, which is told apart from a missing one: 100003 here
    // against 100000 for no/parser.
    ResponseParser::responseParsers["nothing/back"] = [](const std::string&, const std::string&, std::string&) {
        return std::shared_ptr<Response>();
    };
    struct Case {
        const char* name;
        const char* api;
        platform::WebResult result;
        int code;
        // Empty means that the text is not compared in the loop; the garbage and transport texts
        // are checked after it.
        std::string error;
    } cases[] = {
        {"no parser", "no/parser", Answer(200, "{}"), 100000, "[no/parser]: error=未注册解析器"},
        {"garbage", "charge/create/", Answer(200, "<html>"), 100000, ""},
        {"empty", "charge/create/", Answer(200, ""), 100001, "[charge/create/]: error=解压 http text 失败"},
        {"http 500", "charge/create/", Answer(500, "oops"), 100002,
         "[charge/create/]: error=Request Successfully, but server error. Status Code: 500-Internal Server Error, Text: oops"},
        {"parser gave nothing", "nothing/back", Answer(200, "{}"), 100003, "[nothing/back]"},
        {"error", "charge/create/", Transport(platform::HttpRequestState::Error), -4, ""},
        {"aborted", "charge/create/", Transport(platform::HttpRequestState::Aborted), -5, ""},
        {"connect timeout", "charge/create/", Transport(platform::HttpRequestState::ConnectionTimedOut), -6, ""},
        {"timeout", "charge/create/", Transport(platform::HttpRequestState::TimedOut), -7, ""},
        {"initial", "charge/create/", Transport(platform::HttpRequestState::Initial), -3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome loud = Handle(*net.api, c.api, c.result, /*callOnce*/ false, /*repeatLeft*/ 2);
        // False marks the result as a failure to be retried, unlike the server codes above, which
        // are final.
        EXPECT_FALSE(loud.answer);
        EXPECT_EQ(loud.callbacks, 1);
        EXPECT_EQ(loud.code, c.code);
        if (!c.error.empty()) {
            EXPECT_EQ(loud.error, c.error);
        }
        Outcome quiet = Handle(*net.api, c.api, c.result, /*callOnce*/ true, /*repeatLeft*/ 1);
        EXPECT_FALSE(quiet.answer);
        EXPECT_EQ(quiet.callbacks, 0);
        Outcome last = Handle(*net.api, c.api, c.result, /*callOnce*/ true, /*repeatLeft*/ 0);
        EXPECT_EQ(last.callbacks, 1);
        EXPECT_EQ(last.code, c.code);
    }
    Outcome garbage = Handle(*net.api, "charge/create/", Answer(200, "<html>"));
    // rfind from position 0 tests for a prefix. Only the start and the quoted body are fixed,
    // leaving the JSON library's own wording in between free to change.
    EXPECT_EQ(garbage.error.rfind("[charge/create/]: error=", 0), 0u);
    EXPECT_NE(garbage.error.find(", json=<html>"), std::string::npos);
    // No parser exists for this path, yet the error names the timeout, so the transport state is
    // judged before any parser is looked up.
    Outcome transport = Handle(*net.api, "x", Transport(platform::HttpRequestState::TimedOut));
    EXPECT_EQ(transport.error, "result=TimedOut, error=simulated\n");
    ResponseParser::responseParsers.erase("nothing/back");
}

// Differs from no/parser above, which fails with a callback: this path counts as answered, so it
// is neither retried nor reported.
TEST(ApiHttpManagerRules, UnhandledPathEndsWithoutCallback) {
    NetTestWorld net{NetTestWorld::Server::None};
    Outcome o = Handle(*net.api, "client/report", Answer(200, "{\"code\":0}"));
    EXPECT_TRUE(o.answer);
    EXPECT_EQ(o.callbacks, 0);
}

TEST(ApiHttpManagerRules, ChargeAnswersArriveAsTypedRecords) {
    NetTestWorld net{NetTestWorld::Server::None};
    std::shared_ptr<Response> got;
    HttpRequest r([&](std::shared_ptr<Response> resp) { got = resp; });
    // The path alone selects the record type. The same request object is reused below with another
    // path and yields the other type.
    r.api = "charge/webview/commit";
    net.api->HandleResponse(r, Answer(200, R"({"code":0,"data":{"status":3,"order_id":"o1","balance":{"chips":5}}})"));
    auto typed = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(got);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(typed->data);
    EXPECT_EQ(typed->data->status, 3);
    // The chips field of the JSON is what Diamond() reads.
    EXPECT_EQ(typed->data->balance.Diamond(), 5);

    r.api = "charge/create/";
    // Leaves out the order and charge ids; the record is still built from the fields that are
    // present.
    net.api->HandleResponse(r, Answer(200, R"({"code":0,"data":{"url":"u","monitor":{"sub_string":["/end"]}}})"));
    auto create = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(got);
    ASSERT_TRUE(create && create->data);
    EXPECT_EQ(create->data->monitor.sub_string, std::vector<std::string>{"/end"});
}

}  // namespace
