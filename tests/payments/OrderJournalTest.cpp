// The journal of paid orders: its file (hostile and torn journals), and every road of a paid
// order against the sandbox: answered after the commit's limit, pending across a restart,
// failed for good.
#include <gtest/gtest.h>

#include "PaymentPanelsFixture.h"
#include "engine/Storage.h"
#include "net/ChargeRequests.h"
#include "payments/OrderQueries.h"
#include "payments/PayCenterRequests.h"
#include "payments/PendingOrders.h"

namespace {

using paytest::PanelsWorld;
using Road = PendingOrders::Road;

PendingOrders::Order MakeOrder(Road road, const std::string& order, std::int64_t created = 1'800'000'000) {
    PendingOrders::Order o;
    o.road = road;
    o.order = order;
    o.key = PendingOrders::KeyOf(road, order);
    o.product_id = "diamond_pack";
    o.commodity_id = 7;
    o.amount = 4.99;
    o.created = created;
    return o;
}

std::string JournalText(const std::string& orders) { return R"({"version":1,"orders":[)" + orders + "]}"; }

const char* kGoodOrder =
    R"({"key":"paycenter:PC1","road":"paycenter","order":"PC1","product_id":"p","state":"pending","created":1800000000})";

TEST(PendingOrders, HostileOrTornJournalsAreRefusedOrTrimmed) {
    struct Case {
        std::string text;
        int orders;  // -1: the whole file is refused
        int dropped;
    } cases[] = {
        {JournalText(kGoodOrder), 1, 0},
        {JournalText(kGoodOrder).substr(0, 60), -1, 0},  // torn
        {"", -1, 0},
        {"[]", -1, 0},
        {R"({"version":2,"orders":[]})", -1, 0},
        {R"({"version":1,"orders":{}})", -1, 0},
        {R"({"version":1,"orders":[)" + std::string(100, '[') + std::string(100, ']') + "]}", -1, 0},
        {std::string(PendingOrders::kMaxFileBytes + 1, ' '), -1, 0},
        // Orders that do not hold up are dropped one by one, the rest kept.
        {JournalText(std::string(kGoodOrder) + "," + kGoodOrder), 1, 1},  // the same key twice
        {JournalText(R"({"key":"paycenter:PC2","road":"paycenter","order":"PC1","state":"pending"})"), 0, 1},
        {JournalText(R"({"key":"bank:PC1","road":"bank","order":"PC1","state":"pending"})"), 0, 1},
        {JournalText(R"({"key":"paycenter:PC1","road":"paycenter","order":"PC1","state":"paid"})"), 0, 1},
        {JournalText(R"({"key":"paycenter:P C","road":"paycenter","order":"P C","state":"pending"})"), 0, 1},
        {JournalText(R"({"key":"paycenter:PC1","road":"paycenter","order":"PC1","state":"pending","created":-5})"), 0, 1},
        {JournalText(R"({"key":"paycenter:PC1","road":"paycenter","order":"PC1","state":"pending","amount":"9"})"), 0, 1},
        {JournalText(R"("paycenter:PC1")"), 0, 1},
    };
    for (const auto& c : cases) {
        std::string error;
        int dropped = 0;
        auto orders = PendingOrders::Parse(c.text, error, &dropped);
        if (c.orders < 0) {
            EXPECT_FALSE(orders.has_value()) << c.text.substr(0, 80);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(orders.has_value()) << c.text << ": " << error;
        EXPECT_EQ(static_cast<int>(orders->size()), c.orders) << c.text;
        EXPECT_EQ(dropped, c.dropped) << c.text;
    }
    std::string error;
    std::string many = JournalText("");
    for (std::size_t i = 0; i <= PendingOrders::kMaxOrders; ++i) {
        std::string o = kGoodOrder;
        many.insert(many.size() - 2, (i ? "," : "") + o);
    }
    EXPECT_FALSE(PendingOrders::Parse(many, error).has_value());
}

TEST(PendingOrders, FileKeepsOrdersAcrossOpensAndSetsAnUnreadableOneAside) {
    engine::testing::HeadlessWorld world;
    const std::string path = engine::Storage::PrivatePath(PendingOrders::kFileName);
    const std::int64_t now = 1'800'000'000;
    PendingOrders journal;
    journal.Open(path, now);
    EXPECT_TRUE(journal.Add(MakeOrder(Road::PayCenter, "PC1", now)));
    EXPECT_FALSE(journal.Add(MakeOrder(Road::PayCenter, "PC1", now)));  // known already
    EXPECT_TRUE(journal.Add(MakeOrder(Road::GameServer, "paypal_A", now)));
    EXPECT_TRUE(journal.Add(MakeOrder(Road::PayCenter, "PC-old", now - 15 * 86400)));
    EXPECT_TRUE(journal.MarkCredited("paycenter:PC1", now));
    EXPECT_FALSE(journal.MarkCredited("paycenter:PC1", now));
    EXPECT_TRUE(journal.Remove("gameserver:paypal_A"));
    EXPECT_FALSE(journal.Remove("paycenter:PC1"));  // credited orders stay

    PendingOrders reopened;
    reopened.Open(path, now + 60);
    EXPECT_TRUE(reopened.IsCredited("paycenter:PC1"));
    EXPECT_EQ(reopened.Find("gameserver:paypal_A"), nullptr);
    EXPECT_EQ(reopened.Find("paycenter:PC-old"), nullptr);  // pending too long: given up
    EXPECT_EQ(reopened.Orders().size(), 1u);
    // Credited orders are forgotten after their time.
    reopened.Open(path, now + (PendingOrders::kCreditedDays + 1) * 86400);
    EXPECT_TRUE(reopened.Orders().empty());

    ASSERT_TRUE(engine::Storage::WriteFileAtomic(path, JournalText(kGoodOrder).substr(0, 50)));
    reopened.Open(path, now);
    EXPECT_TRUE(reopened.Orders().empty());
    EXPECT_TRUE(engine::Storage::Exists(path + ".corrupt"));
    EXPECT_FALSE(engine::Storage::Exists(path));
    // Nothing of the journal's text is card data: it names orders and offers only.
    EXPECT_EQ(journal.ToText().find("card"), std::string::npos);
}

// The sandbox world with the journal open in its data folder and the background queries
// running (every order asked again 0.2 s after an answer, in place of seconds).
struct JournalWorld {
    explicit JournalWorld(bool isPayCenter) : w(nettest::NetTestWorld::Server::Sandbox, isPayCenter) {
        path = engine::Storage::PrivatePath(PendingOrders::kFileName);
        PendingOrders::Journal().Open(path, ChargeJournal::Now());
        StartQueries();
        w.panels.webView->commitTimeLimit = 0.5f;
    }
    ~JournalWorld() { PendingOrders::Journal().Close(); }

    // What a new start of the game does: the journal read again, the queries asked at once.
    void Restart() {
        PendingOrders::Journal().Close();
        PendingOrders::Journal().Open(path, ChargeJournal::Now());
        if (queries) engine::Destroy(queries->gameObject());
        w.net.world->Step(1);
        StartQueries();
    }
    void StartQueries() {
        queries = engine::GameObject::Create("OrderQueries")->AddComponent<OrderQueries>();
        queries->AskAllNow();
    }

    // A paid (or cancelled) order of either road, made straight at the sandbox.
    std::string SandboxOrder(Road road, bool pay) {
        std::string orderNo;
        if (road == Road::PayCenter) {
            auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>([&](const std::string& t) {
                auto r = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(t);
                orderNo = r.data ? r.data->order_no : "?";
            });
            launch->AddParam("app_order_id", std::string("app-1"));
            launch->AddParam("amount", 4.99);
            launch->AddParam("callback_url", std::string("http://"));
            launch->AddParam("currency", std::string("USD"));
            launch->Post();
        } else {
            auto create = std::make_shared<NetWork::ChargeCreateRequest>(
                "", "paypal", 7, [&](std::shared_ptr<NetWork::Response> r) {
                    auto created = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(r);
                    orderNo = created && created->data ? created->data->order_id : "?";
                });
            create->Post();
        }
        EXPECT_TRUE(w.net.Pump([&] { return !orderNo.empty(); }));
        EXPECT_TRUE(w.FinishCheckout(orderNo, pay));
        return orderNo;
    }

    int Credited(const std::string& key) const { return PendingOrders::Journal().IsCredited(key) ? 1 : 0; }

    PanelsWorld w;
    std::string path;
    OrderQueries* queries = nullptr;
};

class OrderJournalRoads : public ::testing::TestWithParam<Road> {};

// The commit is answered after its limit: the player is told the payment is pending, the
// order stays in the journal, and the late (paid) answer credits it once in the same run;
// the background queries find it credited and credit nothing more.
TEST_P(OrderJournalRoads, PaidAfterTheCommitLimitIsCreditedOnceInTheSameRun) {
    const Road road = GetParam();
    JournalWorld j(road == Road::PayCenter);
    PanelsWorld& w = j.w;
    w.net.sandbox().SetFault(road == Road::PayCenter ? "client/orders/query" : "charge/webview/commit",
                             *sandbox::Fault::Parse("delay:1500x1"));
    w.panels.deposit->Show(PanelsWorld::Pack(7));
    w.Click(w.panels.deposit->OnPaypal.get());
    ASSERT_TRUE(w.net.Pump([&] { return w.view() != nullptr; }));
    const WebViewParams& p = w.panels.webView->webViewParams;
    const std::string order = road == Road::PayCenter ? p.order_no : p.order_id;
    const std::string key = PendingOrders::KeyOf(road, order);
    ASSERT_NE(PendingOrders::Journal().Find(key), nullptr);  // journaled at the launch answer
    ASSERT_TRUE(w.FinishCheckout(order, true));

    ASSERT_TRUE(w.net.Pump([&] { return w.panels.webView->buyStatus == WebViewCanvas::kExpired; }));
    EXPECT_EQ(w.panels.deposit->Status(), ChargeJournal::kPendingText);
    EXPECT_TRUE(w.panels.deposit->IsOpen());
    EXPECT_TRUE(w.failures.empty());
    EXPECT_EQ(j.Credited(key), 0);

    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    EXPECT_EQ(j.Credited(key), 1);
    j.queries->AskAllNow();  // a resume: the background asks for what the journal still holds
    w.net.PumpFor(1.0);
    EXPECT_EQ(w.successes, std::vector<int>{7});
    EXPECT_TRUE(w.failures.empty());
}

// The game ends while the order is pending (only the journal survives): the next start asks
// for it, credits it once (the first query's answer comes late, too), and a second start
// credits nothing more and asks nothing.
TEST_P(OrderJournalRoads, PendingAtAStartIsCreditedOnceAndNeverAgain) {
    const Road road = GetParam();
    JournalWorld j(road == Road::PayCenter);
    PanelsWorld& w = j.w;
    const std::string order = j.SandboxOrder(road, true);
    const std::string key = PendingOrders::KeyOf(road, order);
    ASSERT_TRUE(PendingOrders::Journal().Add(MakeOrder(road, order, ChargeJournal::Now())));
    const std::string api = road == Road::PayCenter ? "client/orders/query" : "charge/webview/commit";
    w.net.sandbox().SetFault(api, *sandbox::Fault::Parse("delay:1500x1"));

    j.Restart();
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    EXPECT_EQ(j.Credited(key), 1);
    EXPECT_EQ(w.successes, std::vector<int>{7});

    w.net.sandbox().ResetCounts();
    j.Restart();
    w.net.PumpFor(1.0);
    EXPECT_EQ(w.successes.size(), 1u);
    EXPECT_EQ(w.net.sandbox().RequestCount(api), 0);
    EXPECT_EQ(j.Credited(key), 1);
}

// An order the server failed (the player cancelled on the page) leaves the journal without a
// credit; one still being paid stays and is asked again.
TEST_P(OrderJournalRoads, FailedOrderLeavesWithoutCredit) {
    const Road road = GetParam();
    JournalWorld j(road == Road::PayCenter);
    PanelsWorld& w = j.w;
    const std::string failed = j.SandboxOrder(road, false);
    ASSERT_TRUE(PendingOrders::Journal().Add(MakeOrder(road, failed, ChargeJournal::Now())));
    j.Restart();
    ASSERT_TRUE(w.net.Pump([&] { return PendingOrders::Journal().Find(PendingOrders::KeyOf(road, failed)) == nullptr; }));
    EXPECT_TRUE(w.successes.empty());
    EXPECT_EQ(w.failures.size(), 1u);
    EXPECT_EQ(PendingOrders::Journal().PendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothRoads, OrderJournalRoads, ::testing::Values(Road::PayCenter, Road::GameServer),
                         [](const auto& road) { return road.param == Road::PayCenter ? "PayCenter" : "GameServer"; });

TEST(OrderJournal, DeclinedCardSaysPaymentWasNotCompletedAndStaysOpen) {
    JournalWorld j(true);
    PanelsWorld& w = j.w;
    w.panels.card->Show(PanelsWorld::Pack(11));
    w.net.world->Step(1);
    NetWork::DepositChargeData data;
    data.app_order_id = "app-card";
    data.amount = 4.99;
    data.currency = "USD";
    data.charge_id = 11;
    w.panels.card->if_cardnumber->ValueNoNotify(sandbox::TestCards::Declined);
    w.panels.card->if_carddate->ValueNoNotify("12/31");
    w.panels.card->if_cardcvc->ValueNoNotify("737");
    w.panels.card->LaunchCharge_PayC(data);
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }));
    EXPECT_EQ(w.panels.card->Status(), ChargeJournal::kNotCompletedText);
    EXPECT_TRUE(w.panels.card->IsOpen());
    EXPECT_EQ(PendingOrders::Journal().PendingCount(), 0);  // the declined order left the journal
}

}  // namespace
