/*
 * Keeps the list of shop credits in process memory. Record writes a log line and appends an entry,
 * and the other methods read or empty that same list.
 */
#include "shop/PurchaseLog.h"

#include "engine/Log.h"

namespace {
std::vector<PurchaseLog::Entry>& Store() {
    static std::vector<PurchaseLog::Entry> entries;
    return entries;
}
}  // namespace

void PurchaseLog::Record(std::string road, std::string offer, int amount, std::string currency) {
    // Must come before the append, which moves the strings out of the parameters.
    engine::Log("Credited " + std::to_string(amount) + " " + currency + " for " + offer + " (" + road + ")");
    Store().push_back({std::move(road), std::move(offer), amount, std::move(currency)});
}

const std::vector<PurchaseLog::Entry>& PurchaseLog::Entries() { return Store(); }

nlohmann::json PurchaseLog::ToJson() {
    // Created explicitly as an array, so an empty log gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : Store())
        list.push_back({{"road", e.road}, {"offer", e.offer}, {"amount", e.amount}, {"currency", e.currency}});
    return list;
}

void PurchaseLog::Clear() { Store().clear(); }
