// The game-server dispatcher over real HTTP against the sandbox.
#include <gtest/gtest.h>

#include <optional>

#include "NetTestWorld.h"
#include "net/ChargeRecords.h"
#include "net/ChargeRequests.h"
#include "net/HttpRespCode.h"
#include "core/Version.h"
#include "payments/PayCenterRequests.h"
#include "platform/SystemInfo.h"

namespace {

using NetWork::ChargeCreateRequest;
using NetWork::Response;
using nettest::NetTestWorld;

// Keeps the answers in the order they arrive, so a test can share one Calls between several
// requests and tell them apart by index. The callback captures this object's address, so a Calls
// must not be moved or copied once Callback() has been handed out, and must stay alive while a
// request can still answer.
struct Calls {
    std::vector<std::shared_ptr<Response>> got;
    NetWork::HttpRequest::ResultCallback Callback() {
        return [this](std::shared_ptr<Response> r) { got.push_back(std::move(r)); };
    }
};

// Walks one order through three steps that depend on each other: the create answer supplies the
// order id, the Pay link marks that order paid, and the commit then reports on it.
TEST(ApiHttpManagerHttp, ChargeCreateThenCommitAfterThePaymentPage) {
    NetTestWorld net;
    Calls calls;
    auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 3, calls.Callback());
    req->waitName = "DepositInfoUI";
    req->Post();
    // The overlay is up only while the request waits, so it is sampled in the pump condition,
    // which runs before each frame. Looking after the loop alone would miss it.
    bool overlaySeen = false;
    ASSERT_TRUE(net.Pump([&] {
        overlaySeen = overlaySeen || net.waitUi->HasOpenedUI();
        return !calls.got.empty();
    }));
    EXPECT_TRUE(overlaySeen);
    EXPECT_FALSE(net.waitUi->HasOpenedUI());
    // Callbacks receive the base Response. The cast gives null if the answer was parsed into
    // another type, so the assertion below checks both the cast and the data before anything is
    // read.
    auto created = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(calls.got[0]);
    ASSERT_TRUE(created && created->data) << calls.got[0]->error;
    EXPECT_EQ(created->code, 0);
    EXPECT_EQ(created->data->charge_id, 3);
    EXPECT_EQ(created->data->monitor.sub_string, std::vector<std::string>{"/checkout/end"});
    std::string orderId = created->data->order_id;

    // The player pays on the page: follow the page's Pay link.
    platform::WebRequest pay;
    pay.url = net.sandbox().baseUrl() + "/checkout/finish?order=" + orderId + "&result=success";
    bool paid = false;
    platform::HttpClient::Shared().Send(pay, [&](const platform::WebResult& r) {
        // The test expects the 302 itself, not the page it leads to. A transport failure has no
        // response and any other status leaves paid false, so both show up as a timeout of the
        // pump below.
        paid = r.response && r.response->statusCode == 302;
    });
    ASSERT_TRUE(net.Pump([&] { return paid; }));

    // The return address contains /checkout/end, the fragment the create answer listed as the end
    // of the payment.
    auto commit = std::make_shared<NetWork::ChargeWebviewCommitRequest>(orderId, net.sandbox().baseUrl() + "/checkout/end", "",
                                                                       calls.Callback());
    commit->Post();
    // The same Calls already holds the create answer, so the commit's answer is the second entry.
    ASSERT_TRUE(net.Pump([&] { return calls.got.size() == 2; }));
    auto committed = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(calls.got[1]);
    ASSERT_TRUE(committed && committed->data) << calls.got[1]->error;
    EXPECT_EQ(committed->data->status, 3);
}

// The game server's requests carry no nonce: the sandbox takes a signature once inside the
// timestamp window, so the same signed bytes sent again make no second order.
TEST(ApiHttpManagerHttp, TheSandboxRefusesAReplayedChargeCreate) {
    NetTestWorld net;
    // Only the first request seen is kept, complete with its URL, headers and signed body.
    std::optional<platform::WebRequest> sent;
    platform::HttpClient::Shared().SetObservers([&](const platform::WebRequest& w) { if (!sent) sent = w; },
                                                [](const platform::WebResult&) {});
    Calls calls;
    std::make_shared<ChargeCreateRequest>("", "paypal", 3, calls.Callback())->Post();
    ASSERT_TRUE(net.Pump([&] { return !calls.got.empty(); }));
    // The client is shared by the whole program while the observer refers to a local variable, so
    // it has to be removed before this test ends.
    platform::HttpClient::Shared().SetObservers(nullptr, nullptr);
    ASSERT_TRUE(sent);
    EXPECT_EQ(calls.got[0]->code, 0) << calls.got[0]->error;

    std::optional<platform::WebResult> replay;
    // Sending through the client bypasses the dispatcher and the request object, so the recorded
    // bytes go out again with the same timestamp and signature.
    platform::HttpClient::Shared().Send(*sent, [&](const platform::WebResult& r) { replay = r; });
    ASSERT_TRUE(net.Pump([&] { return replay.has_value(); }));
    ASSERT_TRUE(replay->response);
    EXPECT_NE(replay->response->body.find("replay"), std::string::npos) << replay->response->body;
    // The refusal text alone would not prove that no order was made, so the body must also carry
    // no order id.
    EXPECT_EQ(replay->response->body.find("order_id"), std::string::npos) << replay->response->body;
}

// A dropped request is neither queued nor answered with an error: its callback simply never runs.
// Callers cannot count on hearing back from a second request to a busy path.
TEST(ApiHttpManagerHttp, SecondRequestToAPathInFlightIsDropped) {
    NetTestWorld net;
    net.sandbox().SetFault("charge/create/", sandbox::Fault{sandbox::Fault::Kind::Delay, 200, 1});
    Calls first, second;
    // No frame runs between the two Posts, so the first is certainly unanswered when the second is
    // made.
    std::make_shared<ChargeCreateRequest>("", "paypal", 1, first.Callback())->Post();
    std::make_shared<ChargeCreateRequest>("", "paypal", 2, second.Callback())->Post();
    ASSERT_TRUE(net.Pump([&] { return !first.got.empty(); }));
    // A request that had been queued instead of dropped would go out once the first was answered.
    // These extra frames give it time to show itself.
    net.PumpFor(0.3);
    EXPECT_EQ(second.got.size(), 0u);
    EXPECT_EQ(net.sandbox().RequestCount("charge/create/"), 1);
    EXPECT_TRUE(ApiHttpManager::uniqueAPIs.empty());
    // Free again: a new request goes out.
    std::make_shared<ChargeCreateRequest>("", "paypal", 3, second.Callback())->Post();
    ASSERT_TRUE(net.Pump([&] { return !second.got.empty(); }));
    EXPECT_EQ(second.got[0]->code, 0);
}

TEST(ApiHttpManagerHttp, UnreachableServerWithQuietRetries) {
    NetTestWorld net{NetTestWorld::Server::Down};
    Calls calls;
    auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 1, calls.Callback());
    // repeat counts all sends, not just the extra ones: 3 here gives three sends in total and ends
    // at 0.
    req->repeat = 3;
    req->repeatSpace = 0;
    // With this set, the failures of the first two attempts stay silent and only the last one
    // reaches the callback.
    req->CallOnceWhenError = true;
    req->Post();
    ASSERT_TRUE(net.Pump([&] { return !calls.got.empty(); }));
    // Shows that no fourth attempt follows and that the callback is not called again.
    net.PumpFor(0.2);
    EXPECT_EQ(net.api->sendCount(), 3);
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(calls.got[0]->code, HttpRespCode::Error);
    EXPECT_EQ(req->repeat, 0);
    EXPECT_TRUE(ApiHttpManager::uniqueAPIs.empty());
}

TEST(ApiHttpManagerHttp, RetriedAfterAServerErrorUntilItSucceeds) {
    // The server fails once and then works. With callOnce false the caller hears the failed
    // attempt and then the success, two codes; with callOnce true it hears only the final success.
    struct Case {
        bool callOnce;
        std::vector<int> codes;
    } cases[] = {{false, {HttpRespCode::HttpClientError, 0}}, {true, {0}}};
    for (const auto& c : cases) {
        // A fresh world for each case gives a new sandbox, so the fault and the request count
        // start over.
        NetTestWorld net;
        net.sandbox().SetFault("charge/create/", sandbox::Fault{sandbox::Fault::Kind::Http500, 0, 1});
        Calls calls;
        auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 1, calls.Callback());
        req->repeat = 2;
        req->repeatSpace = 0.5f;
        req->CallOnceWhenError = c.callOnce;
        req->Post();
        // Checking the count as well as the last code keeps the pump from stopping at the first
        // failed answer.
        ASSERT_TRUE(net.Pump([&] { return calls.got.size() == c.codes.size() && calls.got.back()->code == 0; }));
        std::vector<int> codes;
        for (auto& r : calls.got) codes.push_back(r->code);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(net.sandbox().RequestCount("charge/create/"), 2);
    }
}

TEST(ApiHttpManagerHttp, GetJsonAndEnvelopeBodiesAreAccepted) {
    NetTestWorld net;
    net.config->isOpenMessageEncrypt = true;
    struct Case {
        const char* name;
        bool get, raw, encrypt;
    } cases[] = {{"get", true, false, false}, {"json", false, true, false}, {"envelope", false, true, true}};
    for (const auto& c : cases) {
        Calls calls;
        auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 9, calls.Callback());
        // The encrypt branch comes first, so the raw value in the envelope row is never read.
        if (c.encrypt) req->UseEncrypt();
        else req->useRawData = c.raw;
        if (c.get) req->Get();
        else req->Post();
        ASSERT_TRUE(net.Pump([&] { return !calls.got.empty(); })) << c.name;
        EXPECT_EQ(calls.got[0]->code, 0) << c.name << ": " << calls.got[0]->error << calls.got[0]->message;
    }
}

TEST(ApiHttpManagerHttp, WrongSigningKeyIsRefusedWithSignError) {
    NetTestWorld net;
    // The sandbox received its keys when the world was built, so this changes only the key the
    // client signs with.
    net.config->authKey = "not-the-servers-key";
    Calls calls;
    std::make_shared<ChargeCreateRequest>("", "paypal", 1, calls.Callback())->Post();
    ASSERT_TRUE(net.Pump([&] { return !calls.got.empty(); }));
    EXPECT_EQ(calls.got[0]->code, HttpRespCode::SignError);
    EXPECT_TRUE(net.world->Logged("签名错误：code=1099 api=charge/create/"));
}

TEST(ApiHttpManagerHttp, StaleTimestampIsRefused) {
    NetTestWorld net;
    Calls calls;
    auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 1, calls.Callback());
    // Pins the timestamp far from the wall clock that the test world otherwise uses. The signing
    // key is correct here, so the stale time alone causes the refusal, which carries the same code
    // as a bad signature.
    req->SetNotUpdateTimestamp(1000);
    req->Post();
    ASSERT_TRUE(net.Pump([&] { return !calls.got.empty(); }));
    EXPECT_EQ(calls.got[0]->code, HttpRespCode::SignError);
}

TEST(ApiHttpManagerHttp, RequestsThatMayNotBeSentStayLocal) {
    NetTestWorld net;
    Calls calls;
    auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 1, calls.Callback());
    // Without this permission the request is held back before sending. The callback stays silent
    // too, so a caller gets no error to react to.
    req->doWithNoToken = false;
    req->Post();
    net.PumpFor(0.2);
    EXPECT_EQ(net.api->sendCount(), 0);
    EXPECT_TRUE(calls.got.empty());
}

}  // namespace

namespace {

TEST(ApiHttpManagerHttp, ARequestNotHeldBySharedPtrIsRefused) {
    nettest::NetTestWorld net{nettest::NetTestWorld::Server::None};
    // A request on the stack cannot share ownership with the dispatcher, which needs the object
    // after Post returns.
    NetWork::ChargeCreateRequest onStack("", "paypal", 1, nullptr);
    onStack.Post();
    EXPECT_TRUE(net.world->Logged("Post needs a request held by std::shared_ptr"));
    // The refusal must come before the path is marked, or later requests to it would be dropped.
    EXPECT_TRUE(ApiHttpManager::uniqueAPIs.empty());
    EXPECT_EQ(onStack.GenWWWForm().form.size(), 4u);  // name, charge_id, timestamp, signature
}

}  // namespace

namespace {

// A dispatcher that goes away mid-request (its scene closes) must not leave the request's path
// marked as in flight: the next scene's dispatcher would drop every later request to it.
TEST(ApiHttpManagerHttp, APathInFlightIsReleasedWhenItsDispatcherGoesAway) {
    nettest::NetTestWorld net;
    // Both requests must still be waiting when their dispatchers are destroyed, so the fault slows
    // any path and covers two requests.
    net.sandbox().SetFault("*", sandbox::Fault{sandbox::Fault::Kind::Delay, 300, 2});
    int heard = 0;
    auto game = std::make_shared<ChargeCreateRequest>("", "paypal", 1, [&](auto) { ++heard; });
    game->Post();
    auto query = std::make_shared<NetWorkPayC::QueryOrderRequest>("PC-gone", [&](const std::string&) { ++heard; });
    query->Get();
    net.PumpFor(0.05);
    // Guards the test itself: if either path were not marked by now, the empty sets checked later
    // would prove nothing.
    ASSERT_EQ(ApiHttpManager::uniqueAPIs.count("charge/create/"), 1u);
    ASSERT_EQ(PayCenterHttpManager::uniqueAPIs.count("client/orders/query"), 1u);

    // Both dispatchers and the configuration sit on this one object, so all go together. The
    // pointers net.api, net.payc and net.config must not be used after this.
    engine::Destroy(net.api->gameObject());
    net.world->Step(1);
    EXPECT_TRUE(ApiHttpManager::uniqueAPIs.empty());
    EXPECT_TRUE(PayCenterHttpManager::uniqueAPIs.empty());

    engine::GameObject* again = engine::GameObject::Create("PaymentServicesAgain");
    again->AddComponent<FunctionDefine>();
    again->AddComponent<ApiHttpManager>();
    again->AddComponent<PayCenterHttpManager>();
    // The dispatchers read their API roots in Start, so a frame has to run before the first
    // request.
    net.world->Step(1);
    std::vector<std::shared_ptr<Response>> got;
    std::make_shared<ChargeCreateRequest>("", "paypal", 2, [&](auto r) { got.push_back(std::move(r)); })->Post();
    std::vector<std::string> texts;
    std::make_shared<NetWorkPayC::QueryOrderRequest>("PC-next", [&](const std::string& t) { texts.push_back(t); })
        ->Get();
    // A path still marked as busy would make the new request vanish without an answer, which
    // appears here as a timeout.
    ASSERT_TRUE(net.Pump([&] { return !got.empty() && !texts.empty(); }, 3.0));
    EXPECT_EQ(got[0]->code, 0);
    EXPECT_EQ(heard, 0);  // the first dispatcher's requests ended with it
}

}  // namespace

namespace {

// The game server reads three headers, in this order, on every call; the payment center gets
// none beyond the body's type.
TEST(ApiHttpManagerHttp, GameServerCallsCarryTheThreeHeaders) {
    nettest::NetTestWorld net;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    std::vector<Headers> sent;
    // Requests are recorded in the order they are sent, which the index checks below rely on.
    platform::HttpClient::Shared().SetObservers([&](const platform::WebRequest& w) { sent.push_back(w.headers); },
                                                nullptr);
    int answers = 0;
    std::make_shared<ChargeCreateRequest>("", "paypal", 1, [&](auto) { ++answers; })->Post();
    auto json = std::make_shared<NetWork::ChargeWebviewCommitRequest>("o-1", "", "", [&](auto) { ++answers; });
    json->useRawData = true;
    json->Post();
    std::make_shared<NetWorkPayC::QueryOrderRequest>("PC-1", [&](const std::string&) { ++answers; })->Get();
    // The result is stored rather than asserted at once, because a failing ASSERT returns
    // immediately and would leave the shared client with an observer that refers to this test's
    // locals.
    bool done = net.Pump([&] { return answers == 3; });
    platform::HttpClient::Shared().SetObservers(nullptr, nullptr);
    ASSERT_TRUE(done);
    ASSERT_EQ(sent.size(), 3u);
    const Headers three = {{"EngineVer", "tessary-engine-1.0"},
                           {"AppVer", Version::version},
                           {"AppPlatform", platform::SystemInfo::PlatformName()}};
    EXPECT_EQ(sent[0], three);
    // The vectors are compared in order, so the body type has to come before the three common
    // headers.
    Headers withType = {{"Content-Type", "application/json"}};
    withType.insert(withType.end(), three.begin(), three.end());
    EXPECT_EQ(sent[1], withType);
    EXPECT_TRUE(sent[2].empty());
}

}  // namespace
