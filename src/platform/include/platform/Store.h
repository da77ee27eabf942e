#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform {

// The store's purchasing service as the game uses it: a catalogue of products asked for by id,
// an initialisation answered later through a listener, the store's own product records (with
// localised price texts and availability), purchases reported as processed or failed, and
// restoring earlier transactions where the store offers it. Every answer arrives on the main
// thread, in a later frame than the call that caused it.

enum class ProductType { Consumable, NonConsumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// What the listener answers for a processed purchase: Complete confirms it to the store at once;
// Pending leaves it with the store, which reports it again at the next initialisation.
enum class PurchaseProcessingResult { Complete, Pending };

// The reasons' names, as logged ("PaymentDeclined"), and back (none for an unknown name).
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// The products the game asks the store for, in the order added; a repeated id is kept once.
class StoreCatalogue {
public:
    void AddProduct(std::string id, ProductType type);
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
};

// A product the store knows.
struct Product {
    ProductDefinition definition;
    std::string storeSpecificId;
    bool availableToPurchase = false;
    ProductMetadata metadata;
};

struct PurchaseEventArgs {
    const Product* purchasedProduct = nullptr;
    std::string transactionId;  // unique per purchase; a restored purchase repeats its id
};

// Reached once the store is initialised.
class StoreController {
public:
    virtual ~StoreController() = default;
    // Nothing for an id the store did not list.
    virtual const Product* WithID(std::string_view id) const = 0;
    virtual const std::vector<Product>& All() const = 0;
    virtual void InitiatePurchase(const Product& product) = 0;
};

class AppleExtensions {
public:
    virtual ~AppleExtensions() = default;
    // Reports earlier purchases again through the listener, then calls done(success).
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
    // Only on Apple platforms; nullptr elsewhere.
    virtual AppleExtensions* GetAppleExtensions() = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController* controller, StoreExtensions* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // Starts initialising with the catalogue; the listener hears the result. The listener is
    // called only while `owner` lives (the component that owns the listener).
    virtual void Initialize(StoreListener* listener, engine::Component* owner, const StoreCatalogue& catalogue) = 0;
    // Moves the answers of an initialised store to another listener (a second purchase manager
    // that reuses the store instead of initialising it again).
    virtual void SetListener(StoreListener* listener, engine::Component* owner) = 0;
};

// The process's store service: the desktop store unless another was installed.
class Store {
public:
    static StoreService& Service();
    static void SetService(std::shared_ptr<StoreService> service);
};

// A listener held with the liveness of its owning component, so an answer that arrives after
// the owner died goes nowhere instead of to a dead object.
class StoreListenerRef {
public:
    StoreListenerRef() = default;
    StoreListenerRef(StoreListener* listener, engine::Component* owner) : listener_(listener), owner_(owner) {}
    StoreListener* get() const { return owner_ ? listener_ : nullptr; }

private:
    StoreListener* listener_ = nullptr;
    engine::Ref<engine::Component> owner_;
};

}  // namespace platform
