// Every fault the sandbox can play, against both clients, as form POST and as GET: each case
// ends as the dispatchers promise, and no frame is held up by the network.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NetTestWorld.h"
#include "net/ChargeRecords.h"
#include "net/ChargeRequests.h"
#include "net/HttpRespCode.h"
#include "payments/PayCenterRequests.h"
#include "payments/PayCenterResponses.h"

namespace {

using nettest::NetTestWorld;
using sandbox::Fault;

// Road picks the dispatcher and, with it, a whole branch of expectations. Form only picks Post()
// or Get(), and the game server expectations are the same for both.
enum class Road { GameServer, PayCenter };
enum class Form { Post, Get };

// When down is set the fault is never installed, because there is then no sandbox to play it.
struct FaultCase {
    const char* name;
    bool down;        // no server at all
    Fault fault;      // played by the sandbox
};

// The names are keys as well as labels: ExpectedGameCode and the test body branch on these
// strings, so a renamed row silently changes what is expected. The test's own request timeout has
// to lie between the slow row's delay, which must still succeed, and the timeout row's, which must
// not.
const FaultCase kFaults[] = {
    {"down", true, {}},
    {"slow", false, {Fault::Kind::Delay, 300, -1}},
    {"http 500", false, {Fault::Kind::Http500, 0, -1}},
    {"garbage", false, {Fault::Kind::Garbage, 0, -1}},
    {"empty", false, {Fault::Kind::Empty, 0, -1}},
    {"dropped", false, {Fault::Kind::Drop, 0, -1}},
    {"timeout", false, {Fault::Kind::Timeout, 3000, -1}},
    {"latin1 502", false, {Fault::Kind::Latin1, 0, -1}},
};

// Game server: one send; the callback gets exactly this code.
int ExpectedGameCode(const std::string& name) {
    // Neither case yields an HTTP answer, so a refused connection and one cut off midway look
    // alike to the caller.
    if (name == "down" || name == "dropped") return HttpRespCode::Error;
    if (name == "slow") return HttpRespCode::Succ;
    // The status decides here, whatever the body holds, so the 502 with undecodable bytes gets the
    // same code as the plain 500.
    if (name == "http 500" || name == "latin1 502") return HttpRespCode::HttpClientError;
    if (name == "garbage") return HttpRespCode::SerializeFail;
    // An empty body already fails at decompression, one stage before the parsing that refuses the
    // garbage body.
    if (name == "empty") return HttpRespCode::UnZipFail;
    // Only "timeout" gets this far. A new row in kFaults without a branch above would also be
    // expected to time out.
    return HttpRespCode::TimedOut;
}

// The tuple holds an index into kFaults, then Road, then Form. The std::get calls and the Combine
// arguments depend on that order.
class FaultMatrix : public ::testing::TestWithParam<std::tuple<int, Road, Form>> {};

// A frame here only polls, so 100 ms is generous; under an emulator (a cross build's tests)
// every instruction is translated and a busy machine's frame can pass it without blocking, while
// a blocking call waits for a timeout of seconds either way.
double LongestFrameBoundMs() { return std::getenv("TESSARY_TEST_EMULATOR") ? 500.0 : 100.0; }

TEST_P(FaultMatrix, EndsAsPromised) {
    const FaultCase& fc = kFaults[std::get<0>(GetParam())];
    const Road road = std::get<1>(GetParam());
    const Form form = std::get<2>(GetParam());
    const std::string name = fc.name;
    SCOPED_TRACE(name);
    NetTestWorld net{fc.down ? NetTestWorld::Server::Down : NetTestWorld::Server::Sandbox};
    if (!fc.down) net.sandbox().SetFault("*", fc.fault);

    if (road == Road::GameServer) {
        std::vector<std::shared_ptr<NetWork::Response>> got;
        auto req = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3,
                                                                  [&](auto r) { got.push_back(std::move(r)); });
        req->timeout = 1;
        if (form == Form::Get) req->Get();
        else req->Post();
        ASSERT_TRUE(net.Pump([&] { return !got.empty(); }));
        net.PumpFor(0.1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->code, ExpectedGameCode(name)) << got[0]->error;
        if (name == "slow") {
            auto typed = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(got[0]);
            ASSERT_TRUE(typed && typed->data);
            EXPECT_FALSE(typed->data->url.empty());
        }
        if (name == "http 500") {
            EXPECT_NE(got[0]->error.find("Status Code: 500-Internal Server Error"), std::string::npos);
        }
        if (name == "empty") {
            EXPECT_EQ(got[0]->error, "[charge/create/]: error=解压 http text 失败");
        }
        if (name == "latin1 502") {
            // The bytes that are not UTF-8 come out replaced instead of throwing.
            EXPECT_NE(got[0]->ToJson().find("erron\xEF\xBF\xBD"), std::string::npos) << got[0]->ToJson();
        }
        EXPECT_EQ(net.api->sendCount(), 1);
    } else {
        // Two sends allowed, no wait between: transport failures are retried, then dropped
        // without any callback; every answer that arrived reaches the caller as text.
        std::vector<std::string> got;
        std::shared_ptr<NetWorkPayC::PayCenterRequest> req;
        if (form == Form::Get) {
            req = std::make_shared<NetWorkPayC::QueryOrderRequest>("PC-unknown", [&](auto& t) { got.push_back(t); });
        } else {
            auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>([&](auto& t) { got.push_back(t); });
            launch->AddParam("app_order_id", std::string("2024-3-7-1-100000-12345"));
            launch->AddParam("amount", 4.99);
            launch->AddParam("callback_url", std::string("http://"));
            launch->AddParam("currency", std::string("USD"));
            req = launch;
        }
        req->repeat = 2;
        req->repeatSpace = 0;
        req->timeout = 1;
        if (form == Form::Get) req->Get();
        else req->Post();
        const bool transport = name == "down" || name == "dropped" || name == "timeout";
        if (transport) {
            ASSERT_TRUE(net.Pump([&] { return net.payc->sendCount() == 2 && PayCenterHttpManager::uniqueAPIs.empty(); }));
            net.PumpFor(0.2);
            EXPECT_TRUE(got.empty()) << got[0];
            if (!fc.down) {
                EXPECT_EQ(net.sandbox().RequestCount(req->api), 2);
            }
        } else {
            ASSERT_TRUE(net.Pump([&] { return !got.empty(); }));
            net.PumpFor(0.1);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(net.payc->sendCount(), 1);
            auto r = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(got[0]);
            if (name == "slow") {
                // The answer itself: a launched order, or the unknown order refused by name.
                EXPECT_EQ(r.Status(), form == Form::Post ? 1 : 2) << got[0];
            } else {
                EXPECT_TRUE(r.IsFailed()) << got[0];
                EXPECT_EQ(r.ErrorStringToUser(), "Charge Failed");
            }
            if (name == "http 500") {
                EXPECT_EQ(r.Status(), 0);
                ASSERT_TRUE(r.error);
                EXPECT_EQ(r.error->error_msg.rfind("Request Successfully, but server error. Status Code: 500-", 0), 0u);
            }
                if (name == "empty") {
                EXPECT_EQ(got[0], "");
            }
            if (name == "latin1 502") {
                ASSERT_TRUE(r.error) << got[0];
                EXPECT_NE(r.error->error_msg.find("Status Code: 502-"), std::string::npos) << got[0];
                EXPECT_NE(r.error->error_msg.find("\xEF\xBF\xBD"), std::string::npos) << got[0];
            }
        }
    }
    EXPECT_FALSE(net.waitUi->HasOpenedUI());
    // The only timing check: the network never holds a frame up. A frame here does nothing but
    // poll, so the bound is generous; anything near it means a blocking call.
    EXPECT_LT(net.longestFrameMs, LongestFrameBoundMs());
    RecordProperty("longest_frame_ms", std::to_string(net.longestFrameMs));
}

// Test names may hold only letters, digits and underscores and must be unique, so "http 500"
// becomes "http_500_PayCenter_Get". Rows differing only in punctuation would collide.
std::string CaseName(const ::testing::TestParamInfo<FaultMatrix::ParamType>& info) {
    std::string n = kFaults[std::get<0>(info.param)].name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    n += std::get<1>(info.param) == Road::GameServer ? "_GameServer" : "_PayCenter";
    n += std::get<2>(info.param) == Form::Post ? "_Post" : "_Get";
    return n;
}

// Range excludes its upper bound, so a row added to kFaults is picked up by itself. Eight faults,
// two roads and two forms give 32 cases.
INSTANTIATE_TEST_SUITE_P(AllFaults, FaultMatrix,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kFaults))),
                                            ::testing::Values(Road::GameServer, Road::PayCenter),
                                            ::testing::Values(Form::Post, Form::Get)),
                         CaseName);

// Several requests hanging at once still leave every frame short.
TEST(FaultMatrixFrames, HangingRequestsDoNotBlockFrames) {
    NetTestWorld net;
    net.sandbox().SetFault("*", Fault{Fault::Kind::Timeout, 1500, -1});
    int calls = 0;
    for (int i = 0; i < 4; ++i) {
        auto req = std::make_shared<NetWork::HttpRequest>([&](auto) { ++calls; });
        req->api = "charge/create/m" + std::to_string(i);
        req->timeout = 1;
        req->Post();
    }
    ASSERT_TRUE(net.Pump([&] { return calls == 4; }));
    EXPECT_LT(net.longestFrameMs, LongestFrameBoundMs());
    RecordProperty("longest_frame_ms", std::to_string(net.longestFrameMs));
}

}  // namespace
