/*
 * Keeps two records of card and web payments: an in-memory list of events, which the counts and
 * the JSON are made from, and the PendingOrders journal, which remembers orders between launch and
 * credit. Launched enters an order in the journal; each later answer is reduced by one of the Read
 * overloads to Paid, Failed, NotYet or NoAnswer and handed to Settle. Settle credits through
 * FunctionDefine or raises the failure there, and moves the journal along. The journal key ties
 * these calls together and stops a paid order from being credited twice.
 */
#include "payments/ChargeJournal.h"

#include <cmath>

#include "net/ServerTimeTool.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"

namespace {
// Built on the first call, so it is usable however early an event is recorded. Nothing here writes
// it to disk: the list starts empty in each run.
std::vector<ChargeJournal::Entry>& Events() {
    static std::vector<ChargeJournal::Entry> entries;
    return entries;
}

// The success flag is derived from the event name, so both "failed" and "pending" entries carry
// false; Count has to tell them apart by name.
void Record(const char* event, const std::string& orderId, int commodityId) {
    Events().push_back({std::string(event) == "success", event, orderId, commodityId});
}

// Without a FunctionDefine instance nothing is raised, but the event recorded by the caller still
// stands.
void RaiseFailed(const ChargeJournal::Commodity& commodity, int errorCode, const std::string& errorMsg, bool isCallBack) {
    if (FunctionDefine* config = FunctionDefine::Instance())
        config->OnChargeFailed(commodity, errorCode, errorMsg, isCallBack);
}
}  // namespace

// Rounds halves away from zero, so 10.5 becomes 11, whereas ServerTimeTool::RoundHalfToEven gives
// 10 for the same value.
std::int64_t ChargeJournal::Now() {
    return static_cast<std::int64_t>(std::llround(ServerTimeTool::ServerTimeSpanSeconds()));
}

std::string ChargeJournal::TextOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Failed: return kNotCompletedText;
        case Outcome::Pending: return kPendingText;
        case Outcome::Credited:
        case Outcome::AlreadyCredited: return "";
    }
    return "";
}

// A failed request or one without data says nothing about the order, so it is NoAnswer and not
// Failed. A status other than the three named ones reads as NotYet, which keeps the order in the
// journal.
ChargeJournal::Answer ChargeJournal::Read(const NetWorkPayC::QueryOrderResponse& answer) {
    using NetWorkPayC::QueryOrderState;
    if (answer.IsFailed() || !answer.data) return Answer::NoAnswer;
    switch (static_cast<QueryOrderState>(answer.data->status)) {
        case QueryOrderState::PaySuccess: return Answer::Paid;
        case QueryOrderState::PayFailed:
        case QueryOrderState::PayCancel: return Answer::Failed;
        default: return Answer::NotYet;
    }
}

// Needs code 0 and a ChargeWebviewCommitResponse with data; the cast gives null for another record
// type, and that too is NoAnswer. Status 3 is paid, 2 is failed, and other values mean the order
// is still open.
ChargeJournal::Answer ChargeJournal::Read(const NetWork::Response* response) {
    if (!response || response->code != 0) return Answer::NoAnswer;
    auto* commit = dynamic_cast<const NetWork::ChargeWebviewCommitResponse*>(response);
    if (!commit || !commit->data) return Answer::NoAnswer;
    if (commit->data->status == 3) return Answer::Paid;
    if (commit->data->status == 2) return Answer::Failed;
    return Answer::NotYet;
}

void ChargeJournal::Launched(const Commodity& commodity, Road road, const std::string& order,
                             const std::string& appOrderId) {
    PendingOrders& journal = PendingOrders::Journal();
    // Without an order number there is no key to ask by later, so such a launch is not journalled.
    // Callers may therefore pass an empty number.
    if (order.empty() || !journal.IsOpen()) return;
    PendingOrders::Order o;
    o.road = road;
    o.order = order;
    o.app_order_id = appOrderId;
    o.product_id = commodity.productId;
    o.commodity_id = commodity.id;
    o.amount = commodity.amount;
    o.created = Now();
    if (journal.Add(std::move(o)))
        DebugLog::Log("<color=purple>orders: " + PendingOrders::KeyOf(road, order) + " is pending</color>");
}

// Ends or continues one payment according to its answer. With an empty key or a closed journal
// nothing is looked up or written, and the answer alone decides. The returned outcome tells the
// caller what to show: Pending only when the journal holds the order, otherwise Failed for an
// answer that did not credit.
ChargeJournal::Outcome ChargeJournal::Settle(const Commodity& commodity, const std::string& orderId,
                                             const std::string& key, Answer answer, int errorCode,
                                             const std::string& errorMsg, bool isCallBack, bool late) {
    PendingOrders& journal = PendingOrders::Journal();
    const bool known = !key.empty() && journal.IsOpen();
    // Checked before the answer is looked at, so a second Paid for the same key cannot credit
    // again, and a late failure cannot raise an error for an order already credited.
    if (known && journal.IsCredited(key)) {
        if (answer == Answer::Paid) DebugLog::Log("orders: " + key + " was credited before; nothing more");
        return Outcome::AlreadyCredited;
    }
    const PendingOrders::Order* pending = known ? journal.Find(key) : nullptr;
    switch (answer) {
        case Answer::Paid: {
            FunctionDefine* config = FunctionDefine::Instance();
            if (!config || !config->chargeSuccessCallBackParams1.HasHandlers()) {
                // Nobody would credit it (the shop is not up yet): it stays pending and is
                // settled by a later answer, rather than counted as credited and lost.
                DebugLog::LogWarning("orders: " + key + " was paid but nothing credits it yet; it stays pending");
                return pending ? Outcome::Pending : Outcome::Failed;
            }
            Record("success", orderId, commodity.id);
            // The order as the journal knows it, or as this answer tells it.
            PendingOrders::Order settling = pending ? *pending : PendingOrders::Order{};
            if (!pending) {
                settling.key = key;
                settling.product_id = commodity.productId;
                settling.commodity_id = commodity.id;
            }
            // Lets code running inside OnChargeSucc see which order is being credited and whether
            // the answer came late. It points at a local copy, so it is valid only during that
            // call and has to be reset before this block ends.
            settling_ = &settling;
            settlingLate_ = late;
            config->OnChargeSucc(commodity);
            settling_ = nullptr;
            settlingLate_ = false;
            // Written after the credit's own save: a crash between the two credits the order
            // again at the next start rather than losing it.
            if (known) journal.MarkCredited(key, Now());
            return Outcome::Credited;
        }
        case Answer::Failed:
            // A definite failure removes the order, so it is no longer found as pending; the event
            // and the failure callback follow whether or not it was in the journal.
            if (known && journal.Remove(key)) DebugLog::Log("orders: " + key + " failed and leaves the journal");
            Record("failed", orderId, commodity.id);
            RaiseFailed(commodity, errorCode, errorMsg, isCallBack);
            return Outcome::Failed;
        case Answer::NotYet:
            // A state answer: the order goes on being asked for, but this payment did not end.
            Record("failed", orderId, commodity.id);
            RaiseFailed(commodity, errorCode, errorMsg, isCallBack);
            return pending ? Outcome::Pending : Outcome::Failed;
        case Answer::NoAnswer:
            // The order may still have been paid, so no failure is raised while the journal holds
            // it. Late calls leave out the "pending" event, so repeated asking does not fill the
            // list.
            if (pending) {
                if (!late) Record("pending", orderId, commodity.id);
                return Outcome::Pending;
            }
            Record("failed", orderId, commodity.id);
            RaiseFailed(commodity, errorCode, errorMsg, isCallBack);
            return Outcome::Failed;
    }
    return Outcome::Failed;
}

// For a payment that failed without an order to settle: it records and raises the failure but
// leaves the journal alone.
void ChargeJournal::Failed(const Commodity& commodity, const std::string& orderId, int errorCode,
                           const std::string& errorMsg, bool isCallBack) {
    Record("failed", orderId, commodity.id);
    RaiseFailed(commodity, errorCode, errorMsg, isCallBack);
}

// Rebuilds the commodity from what Launched stored, so an order can be settled without the shop's
// own record. The journal holds no position, hence the 0.
ChargeJournal::Commodity ChargeJournal::CommodityOf(const PendingOrders::Order& order) {
    Commodity c;
    c.id = order.commodity_id;
    c.amount = order.amount;
    c.posision = 0;
    c.productId = order.product_id;
    return c;
}

const std::vector<ChargeJournal::Entry>& ChargeJournal::Entries() { return Events(); }

int ChargeJournal::Count(bool success) {
    int n = 0;
    // Pending entries count on neither side. After one "success", one "pending" and one "failed",
    // Count(true) and Count(false) both give 1.
    for (const Entry& e : Events()) n += e.success == success && e.event != "pending" ? 1 : 0;
    return n;
}

nlohmann::json ChargeJournal::ToJson() {
    nlohmann::json out = nlohmann::json::array();
    for (const Entry& e : Events())
        out.push_back({{"event", e.event}, {"order_id", e.orderId}, {"commodity_id", e.commodityId}});
    return out;
}

void ChargeJournal::Clear() { Events().clear(); }
