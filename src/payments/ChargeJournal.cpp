/*
 * Records charge outcomes in memory and passes each one on to the FunctionDefine instance, if
 * there is one. Success and Failed append to a single process-wide list in call order, which
 * Entries, Count and ToJson read and Clear empties.
 */
#include "payments/ChargeJournal.h"

#include "payments/FunctionDefine.h"

namespace {
std::vector<ChargeJournal::Entry>& Journal() {
    static std::vector<ChargeJournal::Entry> entries;
    return entries;
}
}  // namespace

void ChargeJournal::Success(const Commodity& commodity, const std::string& orderId) {
    // Recorded before the callback, so the entry exists even without a FunctionDefine, and a
    // callback that reads the journal already finds it.
    Journal().push_back({true, orderId, commodity.id});
    if (FunctionDefine* config = FunctionDefine::Instance()) config->OnChargeSucc(commodity);
}

void ChargeJournal::Failed(const Commodity& commodity, const std::string& orderId, int errorCode,
                           const std::string& errorMsg, bool isCallBack) {
    Journal().push_back({false, orderId, commodity.id});
    if (FunctionDefine* config = FunctionDefine::Instance())
        config->OnChargeFailed(commodity, errorCode, errorMsg, isCallBack);
}

// Refers to the live list: later charges and Clear change what the caller sees.
const std::vector<ChargeJournal::Entry>& ChargeJournal::Entries() { return Journal(); }

int ChargeJournal::Count(bool success) {
    int n = 0;
    for (const Entry& e : Journal()) n += e.success == success ? 1 : 0;
    return n;
}

nlohmann::json ChargeJournal::ToJson() {
    nlohmann::json out = nlohmann::json::array();
    for (const Entry& e : Journal())
        out.push_back(
            {{"event", e.success ? "success" : "failed"}, {"order_id", e.orderId}, {"commodity_id", e.commodityId}});
    return out;
}

void ChargeJournal::Clear() { Journal().clear(); }
