#include "payments/OrderQueries.h"

#include <algorithm>

#include "engine/Time.h"
#include "net/ApiHttpManager.h"
#include "net/ChargeRequests.h"
#include "payments/ChargeJournal.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/PayCenterHttpManager.h"
#include "payments/PayCenterRequests.h"
#include "payments/PendingOrders.h"

namespace {
// How often the schedule is looked at; the queries themselves are seconds apart.
constexpr double kLookEvery = 0.25;
// The background's own keys for the one-request-per-path rule: one query of each road at a
// time, never in the way of a panel's request to the same path.
const char* kBackgroundQuery = "background:client/orders/query";
const char* kBackgroundCommit = "background:charge/webview/commit";
}  // namespace

void OrderQueries::OnCreated() {
    clock = [] { return engine::Time::wallSinceStartup(); };
}

void OrderQueries::Start() { AskAllNow(); }

void OrderQueries::OnApplicationPause(bool paused) {
    if (!paused) AskAllNow();
}

double OrderQueries::Now() const { return clock ? clock() : engine::Time::wallSinceStartup(); }

void OrderQueries::AskAllNow() {
    const double now = Now();
    for (Slot& s : slots_) s.due = now;
    nextLook_ = 0;
}

OrderQueries::Slot* OrderQueries::SlotOf(const std::string& key) {
    for (Slot& s : slots_)
        if (s.key == key) return &s;
    return nullptr;
}

void OrderQueries::Update() {
    const double now = Now();
    if (now < nextLook_) return;
    nextLook_ = now + kLookEvery;
    const PendingOrders& journal = PendingOrders::Journal();
    if (!journal.IsOpen()) return;

    // The schedule follows the journal: new pending orders are first asked one interval after
    // they entered (their panel settles them meanwhile), settled ones leave.
    std::erase_if(slots_, [&](const Slot& s) {
        const PendingOrders::Order* o = journal.Find(s.key);
        return !o || o->state != PendingOrders::State::Pending;
    });
    for (const PendingOrders::Order& o : journal.Orders())
        if (o.state == PendingOrders::State::Pending && !SlotOf(o.key))
            slots_.push_back({o.key, started_ ? now + PendingOrders::QueryInterval(0) : now, 0, 0, 0});
    started_ = true;

    for (Slot& s : slots_) {
        if (s.inFlight != 0 && now - s.sentAt > kAnswerLimit) {
            s.inFlight = 0;  // no answer came: asked again after the next interval
            s.due = now + PendingOrders::QueryInterval(++s.queries);
        }
    }
    // Until the purchase manager listens for the charge events there is nobody to credit a
    // paid answer (the shop's scene is still loading at start): nothing is asked yet.
    const FunctionDefine* config = FunctionDefine::Instance();
    if (!config || !config->chargeSuccessCallBackParams1.HasHandlers()) return;
    for (Slot& s : slots_) {
        if (s.inFlight != 0 || s.due > now) continue;
        Send(s);
        return;  // one a look: the paths take one request each
    }
}

void OrderQueries::Send(Slot& slot) {
    const PendingOrders::Order* order = PendingOrders::Journal().Find(slot.key);
    if (!order) return;
    const std::string key = slot.key;
    const std::uint32_t serial = ++serial_;
    engine::Ref<OrderQueries> self(this);
    auto settle = [self, key, serial](ChargeJournal::Answer answer, int code, const std::string& message) {
        const PendingOrders::Order* o = PendingOrders::Journal().Find(key);
        if (o && o->state == PendingOrders::State::Pending &&
            (answer == ChargeJournal::Answer::Paid || answer == ChargeJournal::Answer::Failed)) {
            DebugLog::Log(std::string("orders: ") + key + (answer == ChargeJournal::Answer::Paid ? " was paid" : " failed"));
            const PendingOrders::Order copy = *o;
            ChargeJournal::Settle(ChargeJournal::CommodityOf(copy), copy.app_order_id, key, answer, code, message, true,
                                  /*late=*/true);
        }
        if (OrderQueries* me = self.get()) me->Answered(key, serial, static_cast<int>(answer));
    };
    if (order->road == PendingOrders::Road::PayCenter) {
        if (PayCenterHttpManager::uniqueAPIs.count(kBackgroundQuery)) return;
        auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(order->order, [settle](const std::string& text) {
            auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
            settle(ChargeJournal::Read(answer), answer.error ? answer.error->error_code : -1,
                   answer.error ? answer.error->error_msg : std::string());
        });
        request->uniqueKey = kBackgroundQuery;
        request->Get();
    } else if (order->road == PendingOrders::Road::GameServer) {
        if (ApiHttpManager::uniqueAPIs.count(kBackgroundCommit)) return;
        auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
            order->order, "", "", [settle](std::shared_ptr<NetWork::Response> response) {
                settle(ChargeJournal::Read(response.get()), response ? response->code : -1,
                       response ? response->Error() : std::string());
            });
        request->uniqueKey = kBackgroundCommit;
        request->Post();
    } else {
        // The store reports its own pending purchases again when it starts.
        slot.due = Now() + PendingOrders::QueryInterval(20);
        return;
    }
    slot.inFlight = serial;
    slot.sentAt = Now();
    ++sent_;
}

void OrderQueries::Answered(const std::string& key, std::uint32_t serial, int) {
    Slot* s = SlotOf(key);
    if (!s || s->inFlight != serial) return;
    s->inFlight = 0;
    s->due = Now() + PendingOrders::QueryInterval(++s->queries);
}
