// The payment-center dispatcher over real HTTP against the sandbox.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "NetTestWorld.h"
#include "payments/HelperFuncs.h"
#include "payments/PayCenterRequests.h"
#include "payments/PayCenterResponses.h"
#include "sandbox/PaymentSandbox.h"

namespace {

using namespace NetWorkPayC;
using nettest::NetTestWorld;

// Collects the raw answer texts of a request. The callback captures this object's address, so it
// must stay in place until the request has ended.
struct Texts {
    std::vector<std::string> got;
    PayCenterRequest::ResultCallback Callback() {
        return [this](const std::string& t) { got.push_back(t); };
    }
};

// Builds a complete card payment in which only the number varies. It is returned unsent, so each
// test can choose Post() or Get() and change the address first.
std::shared_ptr<LaunchCreditCardRequest> CardRequest(const std::string& number, Texts& texts) {
    auto req = std::make_shared<LaunchCreditCardRequest>(texts.Callback());
    req->AddParam("app_order_id", std::string("2024-3-7-1-100000-12345"));
    req->AddParam("amount", 4.99);
    req->AddParam("callback_url", std::string("https://example.com/callback"));
    req->AddParam("currency", std::string("USD"));
    req->AddParam("country", std::string("US"));
    req->AddParam("card_number", number);
    req->AddParam("cvc", std::string("737"));
    req->AddParam("year", std::string("2031"));
    req->AddParam("month", std::string("12"));
    req->AddParam("first_name", std::string("Ada"));
    req->AddParam("last_name", std::string("Lovelace"));
    req->AddParam("email", std::string("ada@example.com"));
    req->AddParam("white_list", std::string(""));
    return req;
}

// Follows one order from launch to paid: the launch yields an order number, a first query finds it
// still being paid, the checkout is finished over HTTP, and a second query sees the success.
TEST(PayCenterHttp, PaypalLaunchThenQueryAfterPaying) {
    NetTestWorld net;
    Texts texts;
    auto launch = std::make_shared<LaunchPaypalRequest>(texts.Callback());
    launch->waitName = "DepositInfoUI";
    launch->AddParam("app_order_id", std::string("2024-3-7-1-100000-12345"));
    launch->AddParam("amount", 4.99);
    launch->AddParam("callback_url", std::string("http://"));
    launch->AddParam("currency", std::string("USD"));
    launch->Post();
    // The overlay opens and closes again before Pump returns, so it has to be sampled on each
    // poll; looking afterwards would only ever find it closed.
    bool overlaySeen = false;
    ASSERT_TRUE(net.Pump([&] {
        overlaySeen = overlaySeen || net.waitUi->HasOpenedUI();
        return !texts.got.empty();
    }));
    EXPECT_TRUE(overlaySeen);
    EXPECT_FALSE(net.waitUi->HasOpenedUI());
    auto r = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts.got[0]);
    ASSERT_FALSE(r.IsFailed()) << texts.got[0];
    ASSERT_TRUE(r.data && r.data->monitor);
    EXPECT_EQ(r.data->step, "webview");
    EXPECT_EQ(r.data->monitor->sub_string, std::vector<std::string>{sandbox::PaymentSandbox::EndFragment});
    std::string orderNo = r.data->order_no;

    // Sends a fresh query and pumps until it is answered, so the path is free again for the next
    // call. Without an answer it parses an empty string instead of indexing an empty vector, and
    // the caller's check on data then reports the failure.
    auto query = [&](Texts& t) {
        auto q = std::make_shared<QueryOrderRequest>(orderNo, t.Callback());
        q->AddParam("pay_status", 1);
        q->Get();
        EXPECT_TRUE(q->isGet);
        EXPECT_TRUE(net.Pump([&] { return !t.got.empty(); }));
        return PayCenterResponse::ToObject<QueryOrderResponse>(t.got.empty() ? "" : t.got[0]);
    };
    Texts before;
    auto unpaid = query(before);
    ASSERT_TRUE(unpaid.data);
    EXPECT_EQ(unpaid.data->status, static_cast<int>(QueryOrderState::Paying));

    // Plays the customer's browser by calling the checkout address directly, past the payment
    // center dispatcher. Seeing the 302 itself means that the redirect was not followed.
    bool paid = false;
    platform::WebRequest pay;
    pay.url = net.sandbox().baseUrl() + "/checkout/finish?order=" + orderNo + "&result=success";
    platform::HttpClient::Shared().Send(pay, [&](const platform::WebResult& w) {
        paid = w.response && w.response->statusCode == 302;
    });
    ASSERT_TRUE(net.Pump([&] { return paid; }));
    Texts after;
    auto done = query(after);
    ASSERT_TRUE(done.data);
    EXPECT_EQ(done.data->status, static_cast<int>(QueryOrderState::PaySuccess));
    EXPECT_EQ(done.data->amount, "4.99");
}

// Each card number steers the sandbox to one outcome. A declined card counts as failed but still
// carries data with an order number, so a failed answer is not necessarily an empty one. The two
// cards that need a further page leave the order in state 1 and bring a script for that page.
TEST(PayCenterHttp, TestCards) {
    NetTestWorld net;
    struct Case {
        const char* number;
        bool failed;
        const char* step;
        int orderState;
        bool scripts;
    } cases[] = {
        {sandbox::TestCards::Succeeds, false, "complete", 3, false},
        {sandbox::TestCards::Declined, true, "complete", 2, false},
        {sandbox::TestCards::CheckPage, false, "webview", 1, true},
        {sandbox::TestCards::Browser, false, "browser", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Texts texts;
        // Nothing here holds the request after this statement, yet its answer must still arrive.
        // The wait that follows also keeps the next card from being dropped as a second request to
        // a busy path.
        CardRequest(c.number, texts)->Post();
        ASSERT_TRUE(net.Pump([&] { return !texts.got.empty(); }));
        auto r = PayCenterResponse::ToObject<LaunchCreditCardResponse>(texts.got[0]);
        EXPECT_EQ(r.IsFailed(), c.failed) << texts.got[0];
        ASSERT_TRUE(r.data);
        EXPECT_EQ(r.data->step, c.step);
        // Asks the sandbox for its own record of the order, so the answer's text is not the only
        // evidence.
        EXPECT_EQ(net.sandbox().OrderState(r.data->order_no), c.orderState);
        if (c.scripts) {
            auto scripts = r.data->HelperToJavaScript();
            ASSERT_TRUE(scripts);
            ASSERT_EQ(scripts->size(), 1u);
            // The decrypted text is the script's Base64, decoded when the web view opens.
            EXPECT_NE(HelperFuncs::Base64StringToString((*scripts)[0].script).find("function all()"),
                      std::string::npos);
            EXPECT_NE(r.data->url.find("/checkout/card?order="), std::string::npos);
        }
    }
    // An empty answer parses to status -1 instead of throwing, which differs from the 0 that an
    // HTTP 500 gives.
    EXPECT_EQ(PayCenterResponse::ToObject<LaunchCreditCardResponse>("").Status(), -1);
}

TEST(PayCenterHttp, WrongSecretIsRefused) {
    NetTestWorld net;
    // The secret is changed after the world is set up and before the request is sent, so the
    // client signs with a value the sandbox does not share.
    net.config->payCenterAppSecret = "NOT-THE-SERVERS-SECRET-01234567";
    Texts texts;
    std::make_shared<QueryOrderRequest>("X", texts.Callback())->Get();
    ASSERT_TRUE(net.Pump([&] { return !texts.got.empty(); }));
    auto r = PayCenterResponse::ToObject<QueryOrderResponse>(texts.got[0]);
    EXPECT_TRUE(r.IsFailed());
    ASSERT_TRUE(r.error);
    // The refusal comes back as a normal answer with an error record, so the callback runs and the
    // reason can be read.
    EXPECT_NE(r.error->error_msg.find("signature rejected"), std::string::npos);
}

TEST(PayCenterHttp, CardDataIsNotSentInClearToAnotherMachine) {
    PaymentSettings s = nettest::TestSettings();
    NetTestWorld net{NetTestWorld::Server::None, s};
    // Not loopback and not https: the request must never leave the process.
    PayCenterHttpManager::APIURL = "http://pay.example.com/api/v1";
    Texts texts;
    CardRequest(sandbox::TestCards::Succeeds, texts)->Post();
    // Nothing is pumped between Post() and this check, so the callback must have run inside Post()
    // itself.
    ASSERT_EQ(texts.got.size(), 1u);  // answered at once, without a send
    EXPECT_EQ(net.payc->sendCount(), 0);
    auto r = PayCenterResponse::ToObject<LaunchCreditCardResponse>(texts.got[0]);
    EXPECT_TRUE(r.IsFailed());
    EXPECT_EQ(r.ErrorStringToUser(), "Card payments need a secure connection");
    EXPECT_TRUE(net.world->Logged("card data is sent only over https or to a loopback address"));
    // A refused request must not leave its path marked as in flight, or later requests to it would
    // be dropped.
    EXPECT_TRUE(PayCenterHttpManager::uniqueAPIs.empty());

    // Requests without card data still go out (and fail there, in this offline test).
    Texts other;
    auto q = std::make_shared<QueryOrderRequest>("X", other.Callback());
    // With a single send allowed, the refused connection ends the request at once, without a retry
    // to wait for.
    q->repeat = 1;
    // A loopback port with no listener gives a quick failure and keeps the test off the network.
    PayCenterHttpManager::APIURL = "http://127.0.0.1:" + std::to_string(nettest::ClosedLoopbackPort()) + "/api/v1";
    q->Get();
    net.Pump([&] { return net.payc->sendCount() == 1 && PayCenterHttpManager::uniqueAPIs.empty(); });
    EXPECT_EQ(net.payc->sendCount(), 1);
}

// The form is refused whatever the address: a GET would put the card fields in the URL. As with
// the address check, the answer comes from within the call.
TEST(PayCenterHttp, CardDataIsNeverSentAsAGet) {
    NetTestWorld net;
    Texts texts;
    CardRequest(sandbox::TestCards::Succeeds, texts)->Get();  // even to the loopback sandbox
    ASSERT_EQ(texts.got.size(), 1u);
    EXPECT_EQ(net.payc->sendCount(), 0);
    // The sandbox's count confirms from the receiving end that nothing was sent.
    EXPECT_EQ(net.sandbox().RequestCount("payments/credit_card"), 0);
    auto r = PayCenterResponse::ToObject<LaunchCreditCardResponse>(texts.got[0]);
    EXPECT_TRUE(r.IsFailed());
    EXPECT_TRUE(net.world->Logged("card data is never sent as a GET"));
    EXPECT_TRUE(PayCenterHttpManager::uniqueAPIs.empty());
}

// The sandbox refuses a request whose nonce it has seen (a replay of the same signed bytes),
// and takes the client's retry of a request: same nonce, a later timestamp, a new signature.
TEST(PayCenterHttp, TheSandboxRefusesAReplayAndTakesARetry) {
    NetTestWorld net;
    std::optional<platform::WebRequest> sent;
    // Keeps the first outgoing request exactly as signed, so that it can be sent again byte for
    // byte. The observer sits on the shared client and refers to a local variable, so it is
    // removed below once the launch has been answered.
    platform::HttpClient::Shared().SetObservers([&](const platform::WebRequest& w) { if (!sent) sent = w; },
                                                [](const platform::WebResult&) {});
    Texts texts;
    auto launch = std::make_shared<LaunchPaypalRequest>(texts.Callback());
    launch->AddParam("app_order_id", std::string("2024-3-7-1-100000-12345"));
    launch->AddParam("amount", 4.99);
    launch->AddParam("callback_url", std::string("http://"));
    launch->AddParam("currency", std::string("USD"));
    launch->Post();
    ASSERT_TRUE(net.Pump([&] { return !texts.got.empty(); }));
    platform::HttpClient::Shared().SetObservers(nullptr, nullptr);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(PayCenterResponse::ToObject<LaunchPaypalResponse>(texts.got[0]).IsFailed()) << texts.got[0];

    std::optional<platform::WebResult> replay;
    // This goes straight to the HTTP client. Through the dispatcher the request would be stamped
    // and signed anew, which makes it a retry and not a replay.
    platform::HttpClient::Shared().Send(*sent, [&](const platform::WebResult& r) { replay = r; });
    ASSERT_TRUE(net.Pump([&] { return replay.has_value(); }));
    ASSERT_TRUE(replay->response);
    auto refused = PayCenterResponse::ToObject<LaunchPaypalResponse>(replay->response->body);
    EXPECT_TRUE(refused.IsFailed());
    // The text is checked as well as the failure, since a refusal for some other reason would also
    // count as failed.
    EXPECT_NE(replay->response->body.find("nonce already used"), std::string::npos) << replay->response->body;

    // A retry a second later: the same request record, stamped anew.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Posting the same object keeps its nonce and its callback, so the new answer becomes the
    // second entry in texts.
    launch->Post();
    ASSERT_TRUE(net.Pump([&] { return texts.got.size() == 2; }));
    EXPECT_FALSE(PayCenterResponse::ToObject<LaunchPaypalResponse>(texts.got[1]).IsFailed()) << texts.got[1];
}

// The path alone identifies a request in flight, not its parameters: the query for order "B" is
// dropped because the one for "A" still holds the path. The delay keeps the first one open long
// enough for the second to meet it.
TEST(PayCenterHttp, SecondRequestToAPathInFlightIsDropped) {
    NetTestWorld net;
    net.sandbox().SetFault("client/orders/query", sandbox::Fault{sandbox::Fault::Kind::Delay, 200, 1});
    Texts first, second;
    std::make_shared<QueryOrderRequest>("A", first.Callback())->Get();
    std::make_shared<QueryOrderRequest>("B", second.Callback())->Get();
    ASSERT_TRUE(net.Pump([&] { return !first.got.empty(); }));
    // Pumping on after the first answer gives a late second one time to show. A dropped request
    // gets no callback at all, so a caller waiting for one would wait forever.
    net.PumpFor(0.3);
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(net.sandbox().RequestCount("client/orders/query"), 1);
}

}  // namespace
