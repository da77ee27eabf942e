#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "platform/Store.h"

namespace platform {

// What the desktop store sells and how it answers, read from a settings file (by default
// store.json beside the payment settings).
struct DesktopStoreSettings {
    struct ProductEntry {
        std::string id;
        std::string title;
        std::string price;  // the localised price text the store reports
        bool available = true;
    };
    // Seconds between Initialize and its answer, as a real store takes a moment.
    float initialize_delay_seconds = 1.f;
    // How a run without a window answers (see DesktopStore::Answer): "ask", "succeed",
    // "cancel", "fail:<PurchaseFailureReason>", "never_initialize",
    // "init_fail:<InitializationFailureReason>".
    std::string headless_answer = "ask";
    std::vector<ProductEntry> products;

    // Nothing (with `error` set) when the file is missing or malformed.
    static std::optional<DesktopStoreSettings> LoadFile(const std::string& path, std::string* error = nullptr);
};

// The store of the desktop build. Its catalogue comes from the settings file; a purchase asks
// the player in a small in-game confirmation (product, price, Buy / Cancel), unless the
// answer mode says otherwise. The products it lists are those of the game's catalogue that the
// settings know.
class DesktopStore : public StoreService,
                     public StoreController,
                     public StoreExtensions,
                     public std::enable_shared_from_this<DesktopStore> {
public:
    // How purchases (and the initialisation) are answered.
    struct Answer {
        enum class Kind { Ask, Succeed, Cancel, Fail, NeverInitialize, InitializeFail };
        Kind kind = Kind::Ask;
        PurchaseFailureReason failure = PurchaseFailureReason::Unknown;
        InitializationFailureReason initFailure = InitializationFailureReason::PurchasingUnavailable;
        // Nothing for a text that names no answer.
        static std::optional<Answer> Parse(const std::string& text);
    };

    // Where bought purchases are kept until the listener has processed them, so that one
    // bought just before the game ends is reported at the next start (the executable keeps
    // them in the journal of orders). Without a keeper they live in memory only.
    struct PendingKeeper {
        std::function<void(const std::string& productId, const std::string& transaction)> keep;
        std::function<void(const std::string& transaction)> release;
        std::function<std::vector<std::pair<std::string, std::string>>()> kept;  // (product, transaction)
    };
    static void SetPendingKeeper(PendingKeeper keeper);

    // The file the store reads when it was given no settings: set by the executable (beside
    // the payment settings); empty means none.
    static void SetSettingsPath(std::string path);
    static const std::string& SettingsPath();

    // Without settings, they are read from SettingsPath() at the first Initialize; a file that
    // cannot be read fails the initialisation (PurchasingUnavailable).
    explicit DesktopStore(std::optional<DesktopStoreSettings> settings = std::nullopt);
    ~DesktopStore() override;

    void SetAnswer(Answer answer) { answer_ = answer; }
    const Answer& answer() const { return answer_; }
    bool IsInitialized() const { return initialized_; }
    // True while a purchase waits for its answer (the confirmation is showing).
    bool IsPurchasing() const { return purchasing_; }

    // StoreService
    void Initialize(StoreListener* listener, engine::Component* owner, const StoreCatalogue& catalogue) override;
    void SetListener(StoreListener* listener, engine::Component* owner) override;
    // StoreController
    const Product* WithID(std::string_view id) const override;
    const std::vector<Product>& All() const override { return products_; }
    void InitiatePurchase(const Product& product) override;
    // StoreExtensions: the desktop is not an Apple platform here.
    AppleExtensions* GetAppleExtensions() override { return nullptr; }

private:
    void FinishInitialize(StoreCatalogue catalogue);
    void Resolve(const std::string& productId, bool bought, PurchaseFailureReason reason);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void Deliver(const std::string& productId, const std::string& transactionId);
    std::weak_ptr<DesktopStore> Weak() { return weak_from_this(); }

    std::optional<DesktopStoreSettings> settings_;
    Answer answer_;
    StoreListenerRef listener_;
    std::vector<Product> products_;
    // Purchases the listener left pending, reported again at the next initialisation.
    std::vector<std::pair<std::string, std::string>> pending_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool purchasing_ = false;
    int next_transaction_ = 1;
    engine::Ref<engine::GameObject> confirmation_;
};

}  // namespace platform
