/*
 * Plays the part of an app store on the desktop: products come from a settings file, and a
 * configured answer or a question on screen decides each purchase. Initialize loads the settings
 * and schedules FinishInitialize, which matches the catalogue against them, tells the listener and
 * reports unfinished purchases again. InitiatePurchase leads to Resolve, which ends in Fail or,
 * with a new transaction id, in Deliver. Callbacks that run later hold the store weakly, so they
 * do nothing once it is gone.
 */
#include "platform/DesktopStore.h"

#include <chrono>

#include <algorithm>
#include <utility>

#include "StoreConfirmation.h"
#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Tween.h"

namespace platform {

namespace {
// One set of hooks for the whole process, shared by every store, so it can be set before a store
// exists. Each hook may be empty and is tested before it is called.
DesktopStore::PendingKeeper& Keeper() {
    static DesktopStore::PendingKeeper keeper;
    return keeper;
}
}  // namespace

TESSARY_JSON_RECORD(DesktopStoreSettings::ProductEntry, id, title, price, available)
TESSARY_JSON_RECORD(DesktopStoreSettings, initialize_delay_seconds, headless_answer, products)

namespace {
std::string& SettingsPathStore() {
    static std::string path;
    return path;
}
}  // namespace

// Either the whole file is accepted or none of it: one product without an id or an unknown
// headless_answer refuses it. `error` may be null when the caller does not want the reason.
std::optional<DesktopStoreSettings> DesktopStoreSettings::LoadFile(const std::string& path, std::string* error) {
    std::optional<std::string> text = engine::Storage::ReadFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    DesktopStoreSettings settings;
    if (!engine::FromJson(*text, settings)) {
        if (error) *error = path + " is not JSON";
        return std::nullopt;
    }
    for (const auto& p : settings.products) {
        if (p.id.empty()) {
            if (error) *error = path + ": a product without an id";
            return std::nullopt;
        }
    }
    // The answer is parsed only to check it; the settings keep the text.
    if (!DesktopStore::Answer::Parse(settings.headless_answer)) {
        if (error) *error = path + ": unknown headless_answer \"" + settings.headless_answer + "\"";
        return std::nullopt;
    }
    return settings;
}

std::optional<DesktopStore::Answer> DesktopStore::Answer::Parse(const std::string& text) {
    Answer a;
    auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
        // The text must be longer than the prefix, so a bare "fail:" without a reason matches
        // nothing and ends as nullopt.
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
            return std::string_view(text).substr(prefix.size());
        return std::nullopt;
    };
    if (text == "ask") a.kind = Kind::Ask;
    else if (text == "succeed") a.kind = Kind::Succeed;
    else if (text == "cancel") a.kind = Kind::Cancel;
    else if (text == "never_initialize") a.kind = Kind::NeverInitialize;
    else if (auto reason = after("fail:")) {
        auto r = ParsePurchaseFailureReason(*reason);
        if (!r) return std::nullopt;
        a.kind = Kind::Fail;
        a.failure = *r;
    } else if (auto initReason = after("init_fail:")) {
        auto r = ParseInitializationFailureReason(*initReason);
        if (!r) return std::nullopt;
        a.kind = Kind::InitializeFail;
        a.initFailure = *r;
    } else {
        return std::nullopt;
    }
    return a;
}

void DesktopStore::SetSettingsPath(std::string path) { SettingsPathStore() = std::move(path); }
const std::string& DesktopStore::SettingsPath() { return SettingsPathStore(); }

DesktopStore::DesktopStore(std::optional<DesktopStoreSettings> settings) : settings_(std::move(settings)) {}

DesktopStore::~DesktopStore() {
    // The question belongs to this store; it must not answer into a store that is gone.
    if (engine::GameObject* go = confirmation_.get()) engine::Destroy(go);
}

// Changes only who is told from now on. Purchases waiting in pending_ are not reported to the new
// listener until an initialisation succeeds.
void DesktopStore::SetListener(StoreListener* listener, engine::Component* owner) {
    listener_ = StoreListenerRef(listener, owner);
}

void DesktopStore::Initialize(StoreListener* listener, engine::Component* owner, const StoreCatalogue& catalogue) {
    listener_ = StoreListenerRef(listener, owner);
    // Settings given to the constructor, or loaded by an earlier call, are kept and the file is
    // not read again. A failed load is only logged here; the listener hears of it from
    // FinishInitialize as PurchasingUnavailable.
    if (!settings_) {
        std::string error;
        const std::string& path = SettingsPath();
        if (!path.empty()) settings_ = DesktopStoreSettings::LoadFile(path, &error);
        else error = "no settings file";
        if (!settings_) engine::LogWarning("Desktop store: " + error);
    }
    // Returns before anything is scheduled, so the listener gets neither success nor failure.
    if (answer_.kind == Answer::Kind::NeverInitialize) {
        engine::Log("Desktop store: initialisation held back (never_initialize)");
        return;
    }
    initializing_ = true;
    const float delay = settings_ ? std::max(0.f, settings_->initialize_delay_seconds) : 0.f;
    std::weak_ptr<DesktopStore> weak = Weak();
    // The catalogue is captured by value because this runs after Initialize has returned.
    auto finish = [weak, catalogue] {
        if (auto self = weak.lock()) self->FinishInitialize(catalogue);
    };
    // The answer belongs to the listener's owner: if it dies first, nobody is waiting for it.
    if (owner != nullptr) engine::Tweens::DelayedCall(owner, delay, finish);
    else engine::Engine::Post(finish);
}

// Looks the listener up again, since it may have gone during the delay. Each early return leaves
// before initialized_ is set.
void DesktopStore::FinishInitialize(StoreCatalogue catalogue) {
    initializing_ = false;
    StoreListener* listener = listener_.get();
    if (listener == nullptr) return;
    if (!settings_) {
        listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    if (answer_.kind == Answer::Kind::InitializeFail) {
        listener->OnInitializeFailed(answer_.initFailure);
        return;
    }
    // Pointers handed out by WithID point into this list, so a repeated initialisation ends their
    // validity.
    products_.clear();
    for (const ProductDefinition& def : catalogue.products()) {
        auto known = std::find_if(settings_->products.begin(), settings_->products.end(),
                                  [&](const DesktopStoreSettings::ProductEntry& e) { return e.id == def.id; });
        // Catalogue products the settings do not name are left out. One that is listed but not
        // available stays in the list, and InitiatePurchase refuses it.
        if (known == settings_->products.end()) continue;
        Product p;
        p.definition = def;
        p.storeSpecificId = "desktop." + def.id;
        p.availableToPurchase = known->available;
        p.metadata.localizedPriceString = known->price;
        p.metadata.localizedTitle = known->title.empty() ? def.id : known->title;
        products_.push_back(std::move(p));
    }
    if (products_.empty()) {
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // Set before the listener is told, so that a purchase started from inside OnInitialized is not
    // refused.
    initialized_ = true;
    listener->OnInitialized(this, this);
    // Purchases left pending earlier (in this run, or kept from an earlier one) are reported
    // again now.
    auto pending = std::move(pending_);
    // The list is moved out first because Deliver appends to pending_ again whenever a purchase
    // stays unfinished, which must not happen to the list being walked.
    pending_.clear();
    // A purchase the listener left pending in this run is both in memory and with the keeper.
    // Comparing transaction ids (`second`) lets it be reported once.
    if (Keeper().kept)
        for (auto& kept : Keeper().kept())
            if (std::none_of(pending.begin(), pending.end(), [&](const auto& p) { return p.second == kept.second; }))
                pending.push_back(std::move(kept));
    for (const auto& [productId, transaction] : pending) Deliver(productId, transaction);
}

void DesktopStore::SetPendingKeeper(PendingKeeper keeper) { Keeper() = std::move(keeper); }

const Product* DesktopStore::WithID(std::string_view id) const {
    for (const Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// Refusals go straight to Fail, not through Resolve, so a second request made while one is open
// does not clear purchasing_ for the first. The product is looked up again by id, so the store's
// own entry decides availability, not the caller's copy.
void DesktopStore::InitiatePurchase(const Product& product) {
    const std::string id = product.definition.id;
    if (!initialized_) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
    const Product* known = WithID(id);
    if (known == nullptr || !known->availableToPurchase) return Fail(id, PurchaseFailureReason::ProductUnavailable);
    if (purchasing_) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
    purchasing_ = true;
    std::weak_ptr<DesktopStore> weak = Weak();
    switch (answer_.kind) {
        case Answer::Kind::Ask: {
            StoreConfirmation* c = StoreConfirmation::Show(known->metadata.localizedTitle,
                                                           known->metadata.localizedPriceString,
                                                           [weak, id](bool bought) {
                if (auto self = weak.lock()) self->Resolve(id, bought, PurchaseFailureReason::UserCancelled);
            });
            // Remembered so that the destructor can take the question down if it is still open.
            confirmation_ = engine::Ref<engine::GameObject>(c->gameObject());
            return;
        }
        case Answer::Kind::Fail:
        case Answer::Kind::Cancel: {
            const PurchaseFailureReason reason =
                answer_.kind == Answer::Kind::Fail ? answer_.failure : PurchaseFailureReason::UserCancelled;
            // Posted instead of called here, so the answer goes through the same weak check as one
            // from the question.
            engine::Engine::Post([weak, id, reason] {
                if (auto self = weak.lock()) self->Resolve(id, false, reason);
            });
            return;
        }
        // Every kind other than Ask, Fail and Cancel counts as bought. The reason passed along is
        // not used in that case.
        default:
            engine::Engine::Post([weak, id] {
                if (auto self = weak.lock()) self->Resolve(id, true, PurchaseFailureReason::Unknown);
            });
            return;
    }
}

void DesktopStore::Resolve(const std::string& productId, bool bought, PurchaseFailureReason reason) {
    // Cleared before the listener hears the result, so it can start its next purchase from within
    // that callback.
    purchasing_ = false;
    confirmation_.reset();
    if (!bought) return Fail(productId, reason);
    // Unique across runs: the journal remembers credited transactions by their id.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // The counter separates purchases made within the same second: at second 1700000000 with the
    // counter at 3 the id is "desktop-1700000000-3".
    const std::string transaction =
        "desktop-" + std::to_string(now.count()) + "-" + std::to_string(next_transaction_++);
    // Kept before delivery: if the run ends while the listener is still handling the purchase, a
    // later initialisation finds it with the keeper and reports it again.
    if (Keeper().keep) Keeper().keep(productId, transaction);
    Deliver(productId, transaction);
}

void DesktopStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    StoreListener* listener = listener_.get();
    if (listener == nullptr) return;
    if (const Product* p = WithID(productId)) return listener->OnPurchaseFailed(*p, reason);
    // An id the store does not list still gets an answer, with a Product that carries nothing but
    // that id.
    Product unknown;
    unknown.definition.id = productId;
    unknown.storeSpecificId = productId;
    listener->OnPurchaseFailed(unknown, reason);
}

// A purchase leaves the store only when the listener answers something other than Pending.
// Otherwise it goes into pending_ under the same transaction id, so a repeated report can be
// recognised as the same purchase.
void DesktopStore::Deliver(const std::string& productId, const std::string& transactionId) {
    StoreListener* listener = listener_.get();
    const Product* product = WithID(productId);
    if (listener == nullptr || product == nullptr) {
        // Nobody to tell: the purchase stays with the store until someone initialises again.
        pending_.emplace_back(productId, transactionId);
        return;
    }
    PurchaseEventArgs args{product, transactionId};
    if (listener->ProcessPurchase(args) == PurchaseProcessingResult::Pending) {
        pending_.emplace_back(productId, transactionId);
        return;
    }
    // Reached only for a finished purchase; releasing any earlier would lose an unfinished one at
    // the end of the run.
    if (Keeper().release) Keeper().release(transactionId);
}

}  // namespace platform
