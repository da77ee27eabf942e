/*
 * Sells the paid offers by two routes and credits the player for them. BuyProductWithID goes to
 * the platform store, which answers in ProcessPurchase; BuyProductWithIapData opens the deposit
 * panel, whose result arrives through the FunctionDefine events in OnChargeSuccess. Both routes
 * end in CreditDiamonds or CreditRemoveAds, which change the player record, save it and log the
 * purchase. They share one waiting completion action, but guard against double credit separately:
 * the store route by transaction id, the deposit route by the open charge or the order the journal
 * is settling.
 */
#include "shop/IapManager.h"

#include <algorithm>

#include "core/SaveGame.h"
#include "core/SpendGuard.h"
#include "core/UserData.h"
#include "engine/Log.h"
#include "net/FunctionDefine.h"
#include "payments/ChargeJournal.h"
#include "payments/DepositInfoUI.h"
#include "payments/PendingOrders.h"
#include "platform/SystemInfo.h"
#include "services/ActionExtension.h"
#include "shop/PurchaseLog.h"
#include "texts/AppLanguages.h"
#include "ui/MessageExtension.h"

namespace {

bool IsApplePlatform(const std::string& platform) { return platform == "IPhonePlayer" || platform == "OSXPlayer"; }

}  // namespace

void IapManager::Start() {
    if (m_StoreController == nullptr) InitializePurchasing();
    else platform::Store::Service().SetListener(this, this);  // the store answers this manager from now on
    // Dropping the old handlers first keeps one pair however often Start runs; with two pairs,
    // each charge event would be handled twice.
    Unsubscribe();
    Subscribe();
}

void IapManager::OnDestroyed() { Unsubscribe(); }

void IapManager::Subscribe() {
    FunctionDefine* fd = FunctionDefine::Instance();
    if (fd == nullptr) {
        engine::LogError("IapManager: no payment configuration (FunctionDefine) in the scene; charges are not heard");
        return;
    }
    // The handlers hold the manager weakly: an event raised after it died goes nowhere.
    engine::Ref<IapManager> self(this);
    success_subscription = fd->chargeSuccessCallBackParams1.Subscribe([self](const Commodity& c) {
        if (IapManager* m = self.get()) m->OnChargeSuccess(c);
    });
    fail_subscription = fd->chargeFailCallBackParams1.Subscribe([self](const Commodity& c) {
        if (IapManager* m = self.get()) m->OnChargeFailed(c);
    });
}

void IapManager::Unsubscribe() {
    if (FunctionDefine* fd = FunctionDefine::Instance()) {
        if (success_subscription != 0) fd->chargeSuccessCallBackParams1.Unsubscribe(success_subscription);
        if (fail_subscription != 0) fd->chargeFailCallBackParams1.Unsubscribe(fail_subscription);
    }
    // Zero stands for "not subscribed", so calling this again, as Start followed by OnDestroyed
    // does, removes nothing a second time.
    success_subscription = fail_subscription = 0;
}

// With the controller null, the next Start sets the store up again instead of just taking over as
// its listener. Once the session's set is cleared, only the journal recognises transactions
// credited earlier.
void IapManager::ResetStore() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    credited_transactions.clear();
}

void IapManager::InitializePurchasing() {
    if (IsInitialized()) {
        engine::Log("Init Completed");
        return;
    }
    platform::StoreCatalogue catalogue;
    for (const IapData& offer : _IapData) {
        // Remove-ads is registered as a consumable like the rest, so what marks it as owned is
        // is_remove_ads in the player record, not the product type.
        catalogue.AddProduct(offer.iap_key_id, platform::ProductType::Consumable);
        _PriceLocals[offer.iap_key_id] = offer.price_offline;  // until the store answers
    }
    platform::Store::Service().Initialize(this, this, catalogue);
}

void IapManager::OnInitialized(platform::StoreController* controller, platform::StoreExtensions* extensions) {
    engine::Log("OnInitialized: PASS");
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
    // The provisional texts are dropped, not overwritten, so an offer the store does not list has
    // no entry and ReturnThePrice falls back to the offer's own text.
    _PriceLocals.clear();
    for (const platform::Product& p : controller->All())
        _PriceLocals.emplace(p.definition.id, p.metadata.localizedPriceString);
    // An offer the store does not list shows its own price but can never be bought: say so at
    // once rather than at the player's first press (the free pack is paid by an ad, not the store).
    for (const IapData& offer : _IapData) {
        if (offer.IapId == IapEnum::IapId::Free || controller->WithID(offer.iap_key_id) != nullptr) continue;
        engine::LogWarning("IapManager: the store does not list the offer '" + offer.iap_key_id +
                           "'; its row cannot be bought through the store");
    }
}

// The controller is not set here, so store purchases go on being refused and the provisional
// prices stay. The deposit panel does not depend on the store and still opens.
void IapManager::OnInitializeFailed(platform::InitializationFailureReason error) {
    engine::Log(std::string("OnInitializeFailed InitializationFailureReason:") + platform::ToString(error));
}

void IapManager::BuyProductWithID(const std::string& id, std::function<void()> OnCompleted) {
    // One slot serves both routes: a new purchase replaces the waiting action, and a nullptr, as
    // the remove-ads row passes, empties it.
    on_buy_completed = std::move(OnCompleted);
    BuyProductID(id);
}

void IapManager::BuyProductID(const std::string& productId) {
    if (RefusedWhilePurchasesOff()) return;
    if (!IsInitialized()) {
        engine::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    const platform::Product* product = m_StoreController->WithID(productId);
    if (product != nullptr && product->availableToPurchase) {
        engine::Log("Purchasing product asychronously: '" + product->definition.id + "'");
        m_StoreController->InitiatePurchase(*product);
        return;
    }
    engine::Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

// Credits a purchase the store reports, whether it was started here or comes from a restore. The
// journal is marked after the credit has been saved: marking first would mean that a stop between
// the two steps loses the pack, since the next report would be turned away as already credited.
platform::PurchaseProcessingResult IapManager::ProcessPurchase(const platform::PurchaseEventArgs& args) {
    const std::string id = args.purchasedProduct ? args.purchasedProduct->definition.id : std::string();
    engine::Log("ProcessPurchase: PASS. Product: '" + id + "'");
    // A transaction reported again (a retried report, a restore, a report at the next start)
    // was credited the first time: the journal remembers it across restarts.
    PendingOrders& journal = PendingOrders::Journal();
    // The key carries the route as well as the transaction id.
    const std::string key = PendingOrders::KeyOf(PendingOrders::Road::Store, args.transactionId);
    // The journal is asked first; the insert then both tests and records the id, which catches a
    // repeat within this session even when the journal is not open.
    if (!args.transactionId.empty() &&
        (journal.IsCredited(key) || !credited_transactions.insert(args.transactionId).second)) {
        engine::Log("ProcessPurchase: transaction '" + args.transactionId + "' was already credited");
        return platform::PurchaseProcessingResult::Complete;
    }
    // An offer of the Free kind matches neither branch and credits nothing here.
    if (const IapData* offer = FindOffer(id)) {
        if (offer->IapId == IapEnum::IapId::Diamonds) CreditDiamonds(*offer, "store", true);
        else if (offer->IapId == IapEnum::IapId::RemoveAds) CreditRemoveAds(*offer, "store");
    }
    // After the credit's save, as for every order.
    if (!args.transactionId.empty() && journal.IsOpen()) journal.MarkCredited(key, ChargeJournal::Now());
    return platform::PurchaseProcessingResult::Complete;
}

void IapManager::OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason failureReason) {
    engine::Log("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                "', PurchaseFailureReason: " + platform::ToString(failureReason));
}

// Translates an offer into what the deposit panel charges for. The productId is what
// OnChargeSuccess later uses to find the offer again, and posision must be 0, the one value that
// method credits.
IapManager::Commodity IapManager::MakeCommodity(const IapData& iapData) {
    Commodity c;
    c.id = iapData.index;
    c.amount = iapData.price;
    c.extra_items = std::map<std::string, double>{{"2", static_cast<double>(iapData.value)}};
    c.posision = 0;
    c.productId = iapData.iap_key_id;
    return c;
}

bool IapManager::RefusedWhilePurchasesOff() {
    if (SpendGuard::PurchasesOn()) return false;
    engine::Log("IapManager: real-money purchases are switched off in the settings; nothing opened");
    MessageExtension::DisplayMessage(AppLanguages::Text_Purchases_Off);
    return true;
}

void IapManager::BuyProductWithIapData(const IapData& iapData, std::function<void()> OnCompleted) {
    // Checked before anything is stored, so a refused press leaves an earlier open charge and its
    // completion action as they were.
    if (RefusedWhilePurchasesOff()) return;
    on_buy_completed = std::move(OnCompleted);
    Commodity commodity = MakeCommodity(iapData);
    // The charge this success event will be for; opening another replaces it, as the panel
    // holds one commodity at a time.
    open_charge = commodity.productId;
    if (DepositInfoUI* panel = DepositInfoUI::Instance()) panel->Show(commodity);
    else engine::LogWarning("IapManager: no deposit panel in the scene");
}

void IapManager::OnChargeSuccess(const Commodity& commodity) {
    // A commodity with posision 1 is passed over silently, and other non-zero values are logged;
    // neither touches the open charge.
    if (commodity.posision == 1) return;
    if (commodity.posision != 0) {
        engine::Log("OnChargeSuccess commodity.posision = " + std::to_string(commodity.posision));
        return;
    }
    const IapData* offer = FindOffer(commodity.productId);
    if (offer == nullptr) return;
    if (offer->IapId != IapEnum::IapId::Diamonds && offer->IapId != IapEnum::IapId::RemoveAds) return;
    // Credited by the first success of the charge opened here, or by the journal settling an
    // order of its own (once by the order's key: a payment confirmed late, or after a
    // restart). Any other success event (a retried confirmation) would pay the pack twice.
    const PendingOrders::Order* settling = ChargeJournal::Settling();
    // Kept in a variable because open_charge is cleared below while the answer is still needed for
    // the sparks and the message.
    const bool opened = open_charge && *open_charge == commodity.productId;
    if (!opened && !(settling && settling->product_id == commodity.productId)) {
        engine::LogWarning("OnChargeSuccess: no open charge for '" + commodity.productId + "'; nothing credited");
        return;
    }
    // Cleared before the credit, so one opened charge pays once. If two success events arrive for
    // the same pack, the first matches and clears it; the second finds nothing open and is refused
    // unless the journal is settling an order for that product.
    if (opened) open_charge.reset();
    // The pack's sparks belong to the charge this manager opened, not to another one.
    if (offer->IapId == IapEnum::IapId::Diamonds) CreditDiamonds(*offer, "deposit", opened);
    else CreditRemoveAds(*offer, "deposit");
    // Credits without an open charge, and those the journal reports as late, are announced in
    // words. A charge opened here and settled in time leaves the display to the completion action
    // or the RefreshAds event.
    if (!opened || ChargeJournal::SettlingLate()) {
        MessageExtension::DisplayMessage(offer->IapId == IapEnum::IapId::Diamonds
                                             ? "Payment confirmed: " + std::to_string(offer->value) + " diamonds added"
                                             : std::string("Payment confirmed: ads removed"));
    }
}

// A failure changes no state: the open charge stays, so a success that follows for the same
// product is still credited.
void IapManager::OnChargeFailed(const Commodity& commodity) {
    engine::Log("OnChargeFailed commodity.id = " + std::to_string(commodity.id));
}

// The result points into _IapData, so it must not be kept across a change to that list. Null means
// no offer has this product id.
const IapData* IapManager::FindOffer(const std::string& productId) const {
    auto it = std::find_if(_IapData.begin(), _IapData.end(),
                           [&](const IapData& d) { return d.iap_key_id == productId; });
    return it == _IapData.end() ? nullptr : &*it;
}

void IapManager::CreditDiamonds(const IapData& offer, const char* road, bool runCompletion) {
    if (!UserData::Instance) {
        engine::LogError("IapManager: no player record to credit");
        return;
    }
    UserData::Instance->AddDiamond(offer.value);
    SaveGame::Save();
    PurchaseLog::Record(road, offer.iap_key_id, offer.value, "diamonds");
    // Without runCompletion the waiting action is left in place, because it belongs to a different
    // purchase from the one being credited.
    if (runCompletion && on_buy_completed) {
        // Taken out of the slot before it runs, so it runs once and may itself start a purchase
        // that stores a new action. The explicit null is needed because a moved-from std::function
        // has an unspecified state.
        auto completed = std::move(on_buy_completed);
        on_buy_completed = nullptr;
        completed();
    }
}

void IapManager::CreditRemoveAds(const IapData& offer, const char* road) {
    if (!UserData::Instance) {
        engine::LogError("IapManager: no player record to credit");
        return;
    }
    // Makes the credit repeatable: a restore or second report of an owned purchase neither saves
    // nor logs again.
    if (UserData::Instance->is_remove_ads) {
        engine::Log("IapManager: remove-ads is already owned; nothing credited");
        return;
    }
    UserData::Instance->is_remove_ads = true;
    SaveGame::Save();
    // Logs an amount of 1, since an offer's value is unused for remove-ads.
    PurchaseLog::Record(road, offer.iap_key_id, 1, "remove_ads");
    ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshAds);
}

std::string IapManager::ReturnThePrice(const std::string& iap_key) const {
    const IapData* offer = FindOffer(iap_key);
    if (offer == nullptr) return "????";
    auto it = _PriceLocals.find(iap_key);
    // The store initialised without listing this product (or was never asked): its own text.
    if (it == _PriceLocals.end()) return offer->price_offline;
    return it->second;
}

void IapManager::RestorePurchases() {
    if (!IsInitialized()) {
        engine::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const std::string platformName = platform::SystemInfo::PlatformName();
    // Other platforms and a missing Apple extension both end as null, so one check below refuses
    // both.
    platform::AppleExtensions* apple = IsApplePlatform(platformName) ? m_StoreExtensionProvider->GetAppleExtensions() : nullptr;
    if (apple == nullptr) {
        engine::Log("RestorePurchases FAIL. Not supported on this platform. Current = " + platformName);
        return;
    }
    engine::Log("RestorePurchases started ...");
    // The result tells only how the request went; restored purchases themselves arrive through
    // ProcessPurchase.
    apple->RestoreTransactions([](bool result) {
        engine::Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                    ". If no further messages, no purchases available to restore.");
    });
}
