#include "payments/OrderQueries.h"

#include <algorithm>

#include "engine/Time.h"
#include "net/ApiHttpManager.h"
#include "net/ChargeRequests.h"
#include "payments/ChargeJournal.h"
#include "payments/CreditCardUI.h"
#include "payments/DebugLog.h"
#include "payments/PayCenterHttpManager.h"
#include "payments/PayCenterRequests.h"
#include "payments/PendingOrders.h"
#include "payments/WebViewCanvas.h"

namespace {
// How often the schedule is looked at; the queries themselves are seconds apart.
constexpr double kLookEvery = 0.25;
const char* kQueryApi = "client/orders/query";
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

bool OrderQueries::MaySend() const {
    // The web view is about to commit (its page is open, or its commit is under way), or the
    // card panel may launch and query at any moment: their requests must find their paths free.
    if (const WebViewCanvas* web = WebViewCanvas::Instance(); web && (web->buyStatus == 0 || web->buyStatus == 1) &&
                                                               (web->IsOpen() || web->buyStatus == 1))
        return false;
    if (const CreditCardUI* card = CreditCardUI::Instance(); card && card->IsOpen()) return false;
    return true;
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
    for (const PendingOrders::Order* o : journal.Pending())
        if (!SlotOf(o->key)) slots_.push_back({o->key, started_ ? now + PendingOrders::QueryInterval(0) : now, 0, 0, 0});
    started_ = true;

    for (Slot& s : slots_) {
        if (s.inFlight != 0 && now - s.sentAt > kAnswerLimit) {
            s.inFlight = 0;  // no answer came: asked again after the next interval
            s.due = now + PendingOrders::QueryInterval(++s.queries);
        }
    }
    if (!MaySend()) return;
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
        if (PayCenterHttpManager::uniqueAPIs.count(kQueryApi)) return;
        auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(order->order, [settle](const std::string& text) {
            auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
            settle(ChargeJournal::Read(answer), answer.error ? answer.error->error_code : -1,
                   answer.error ? answer.error->error_msg : std::string());
        });
        request->Get();
    } else if (order->road == PendingOrders::Road::GameServer) {
        if (ApiHttpManager::uniqueAPIs.count(NetWork::ChargeWebviewCommitRequest::Api)) return;
        auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
            order->order, "", "", [settle](std::shared_ptr<NetWork::Response> response) {
                settle(ChargeJournal::Read(response.get()), response ? response->code : -1,
                       response ? response->Error() : std::string());
            });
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
