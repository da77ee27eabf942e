/*
 * Turns store failure reasons into names and back, collects product definitions, and holds the one
 * store service in use. Each table serves both directions, so a reason and its name are paired in
 * a single row. Service creates a DesktopStore on first use unless SetService has put another in
 * place.
 */
#include "platform/Store.h"

#include <algorithm>
#include <utility>

#include "platform/DesktopStore.h"

namespace platform {
namespace {

constexpr std::pair<InitializationFailureReason, const char*> kInitReasons[] = {
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
};

constexpr std::pair<PurchaseFailureReason, const char*> kPurchaseReasons[] = {
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
};

// Returns a reference so that SetService can replace the pointer itself. The local static is built
// on the first call, whichever caller comes first.
std::shared_ptr<StoreService>& Current() {
    static std::shared_ptr<StoreService> service;
    return service;
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
    for (const auto& [r, name] : kInitReasons)
        if (r == reason) return name;
    // No row has this name, so parsing it back gives nullopt, unlike the purchase table, which
    // lists Unknown.
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
    for (const auto& [r, name] : kPurchaseReasons)
        if (r == reason) return name;
    return "Unknown";
}

std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name) {
    for (const auto& [r, n] : kInitReasons)
        if (name == n) return r;
    return std::nullopt;
}

std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
    for (const auto& [r, n] : kPurchaseReasons)
        if (name == n) return r;
    return std::nullopt;
}

void StoreCatalogue::AddProduct(std::string id, ProductType type) {
    auto same = [&](const ProductDefinition& p) { return p.id == id; };
    // The first entry wins: a repeated id is dropped even when its type differs.
    if (std::any_of(products_.begin(), products_.end(), same)) return;
    products_.push_back({std::move(id), type});
}

StoreService& Store::Service() {
    auto& service = Current();
    if (!service) service = std::make_shared<DesktopStore>();
    return *service;
}

// Passing null makes the next Service call build a new DesktopStore. References taken from Service
// earlier do not keep the replaced service alive.
void Store::SetService(std::shared_ptr<StoreService> service) { Current() = std::move(service); }

}  // namespace platform
