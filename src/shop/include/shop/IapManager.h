#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/ChargeRecords.h"
#include "platform/Store.h"
#include "services/Singleton.h"
#include "shop/IapData.h"

// The one place where paid offers are bought and credited. The store road (the remove-ads pack)
// goes through the platform's store service; the deposit road (diamond packs) hands a commodity
// to the deposit panel and credits when the payment framework reports the charge succeeded.
//
// Each purchase is credited once: a deposit charge is credited by its first success event
// only, and a store transaction by its first report only (a retried confirmation or a restore
// of what is already owned credits nothing more).
class IapManager : public Singleton<IapManager>, public platform::StoreListener {
public:
    using Commodity = NetWork::ChargeMallResponse::Commodity;

    // Shared by every instance: a second manager reuses an initialised store.
    static inline platform::StoreController* m_StoreController = nullptr;
    static inline platform::StoreExtensions* m_StoreExtensionProvider = nullptr;

    // Scene data: the catalogue of paid offers (product ids unique).
    std::vector<IapData> _IapData;
    // Product id -> price text shown for it.
    std::map<std::string, std::string> _PriceLocals;
    // The one pending completion action.
    std::function<void()> on_buy_completed;

    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

    // The deposit road: keeps the completion, builds the commodity and shows the deposit panel.
    void BuyProductWithIapData(const IapData& iapData, std::function<void()> OnCompleted);
    // With real-money purchases switched off in the settings: a message, a log line and true
    // (the purchase opens nothing).
    static bool RefusedWhilePurchasesOff();
    // The store road: keeps the completion (an empty one clears it), then BuyProductID.
    void BuyProductWithID(const std::string& id, std::function<void()> OnCompleted);
    void BuyProductID(const std::string& productId);
    // The store's localised price, else the offer's own price text; "????" for no such offer.
    std::string ReturnThePrice(const std::string& iap_key) const;
    void RestorePurchases();

    // From the payment framework's charge events.
    void OnChargeSuccess(const Commodity& commodity);
    void OnChargeFailed(const Commodity& commodity);

    // platform::StoreListener
    void OnInitialized(platform::StoreController* controller, platform::StoreExtensions* extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason error) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason failureReason) override;

    // The commodity a purchase of this offer hands to the deposit panel.
    static Commodity MakeCommodity(const IapData& iapData);
    // The deposit charge waiting for its success event (its product id), if any.
    const std::optional<std::string>& OpenCharge() const { return open_charge; }

    // Forgets the shared store handles and the credited store transactions (tests that install
    // another store service).
    static void ResetStore();

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    const IapData* FindOffer(const std::string& productId) const;
    void CreditDiamonds(const IapData& offer, const char* road, bool runCompletion);
    void CreditRemoveAds(const IapData& offer, const char* road);
    void Subscribe();
    void Unsubscribe();

    std::optional<std::string> open_charge;
    int success_subscription = 0;
    int fail_subscription = 0;
    // Store transactions already credited in this process.
    static inline std::set<std::string> credited_transactions;
};
