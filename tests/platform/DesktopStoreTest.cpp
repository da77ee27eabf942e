/*
 * Runs the desktop store through its public calls inside a headless world whose time moves only
 * when a test advances or steps it. A recording component listens to the store. One fixture helper
 * builds a store with a scripted answer, and another also takes it past its initialisation delay.
 * Tests then start purchases, step the world and compare what the recorder gathered. World and
 * recorder are shared by the stores made within one test, so counts carry over from store to store
 * unless they are cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "platform/DesktopStore.h"
#include "support/HeadlessWorld.h"

namespace {

using platform::DesktopStore;
using platform::DesktopStoreSettings;
using platform::PurchaseFailureReason;

// Records every answer of the store.
struct Recorder : engine::Component, platform::StoreListener {
    // A count rather than a flag: Ready expects exactly 1, so a test that calls Ready again must
    // set this back to zero first.
    int initialized = 0;
    std::vector<platform::InitializationFailureReason> initFailures;
    std::vector<std::string> processed;  // product id + " " + transaction id
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    // What ProcessPurchase hands back. Complete settles a purchase; Pending leaves it open, so the
    // store reports it again at its next Initialize.
    platform::PurchaseProcessingResult answer = platform::PurchaseProcessingResult::Complete;
    platform::StoreController* controller = nullptr;

    void OnInitialized(platform::StoreController* c, platform::StoreExtensions* e) override {
        ++initialized;
        controller = c;
        EXPECT_EQ(e->GetAppleExtensions(), nullptr);
    }
    void OnInitializeFailed(platform::InitializationFailureReason r) override { initFailures.push_back(r); }
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEventArgs& a) override {
        // Product and transaction are joined, as in "ads desktop-1700000000-9", so two equal
        // entries mean the same transaction reported twice.
        processed.push_back(a.purchasedProduct->definition.id + " " + a.transactionId);
        return answer;
    }
    void OnPurchaseFailed(const platform::Product& p, PurchaseFailureReason r) override {
        failed.emplace_back(p.definition.id, r);
    }
};

// Each product covers one case: "ads" is for sale, "gems" is listed but not for sale, and "other"
// is missing from Catalogue().
DesktopStoreSettings Settings() {
    DesktopStoreSettings s;
    s.initialize_delay_seconds = 0.5f;
    s.products = {{"ads", "Remove Ads", "US$2.99", true}, {"gems", "Gems", "US$0.99", false}, {"other", "", "1 EUR", true}};
    return s;
}

// Overlaps Settings() in "ads" and "gems" only, which is why an initialised store ends up with two
// products out of three on either side.
platform::StoreCatalogue Catalogue() {
    platform::StoreCatalogue c;
    c.AddProduct("ads", platform::ProductType::Consumable);
    c.AddProduct("gems", platform::ProductType::Consumable);
    c.AddProduct("unlisted", platform::ProductType::Consumable);
    return c;
}

class DesktopStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>();
        // The game object owns the recorder, so this raw pointer is good only while that object
        // lives.
        listener = engine::GameObject::Create("listener")->AddComponent<Recorder>();
    }
    std::shared_ptr<DesktopStore> Make(std::optional<DesktopStoreSettings> settings, const std::string& answer) {
        auto store = std::make_shared<DesktopStore>(std::move(settings));
        // The parsed optional is dereferenced unchecked, so callers may pass only texts that Parse
        // accepts.
        store->SetAnswer(*DesktopStore::Answer::Parse(answer));
        return store;
    }
    std::shared_ptr<DesktopStore> Ready(const std::string& answer) {
        auto store = Make(Settings(), answer);
        store->Initialize(listener, listener, Catalogue());
        // 0.6 s clears the 0.5 s delay from Settings().
        world->Advance(0.6f);
        EXPECT_EQ(listener->initialized, 1);
        return store;
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    Recorder* listener = nullptr;
};

TEST_F(DesktopStoreTest, InitialisesAfterItsDelayWithTheCatalogueProductsItKnows) {
    auto store = Make(Settings(), "ask");
    store->Initialize(listener, listener, Catalogue());
    // The two advances straddle the 0.5 s delay: 0.4 s is still too early, and 0.4 + 0.2 = 0.6 s
    // is past it.
    world->Advance(0.4f);
    EXPECT_EQ(listener->initialized, 0);
    world->Advance(0.2f);
    ASSERT_EQ(listener->initialized, 1);
    ASSERT_EQ(store->All().size(), 2u);  // "unlisted" is unknown to the store, "other" was not asked for
    EXPECT_EQ(store->WithID("unlisted"), nullptr);
    const platform::Product* ads = store->WithID("ads");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->metadata.localizedPriceString, "US$2.99");
    EXPECT_TRUE(ads->availableToPurchase);
    // A product not for sale is still found by its id; only its availability flag differs.
    EXPECT_FALSE(store->WithID("gems")->availableToPurchase);
}

TEST_F(DesktopStoreTest, InitialisationFailuresCarryTheirReason) {
    using R = platform::InitializationFailureReason;
    // Its single product matches nothing in Catalogue(), so the store comes up with nothing to
    // offer.
    DesktopStoreSettings foreign;
    foreign.initialize_delay_seconds = 0.f;
    foreign.products = {{"somebody_else", "", "1", true}};
    struct Case {
        std::optional<DesktopStoreSettings> settings;
        const char* answer;
        // Empty means that no callback at all is expected, neither failure nor success.
        std::vector<R> expected;
    } cases[] = {
        {std::nullopt, "ask", {R::PurchasingUnavailable}},  // no settings file
        {Settings(), "init_fail:AppNotKnown", {R::AppNotKnown}},
        {foreign, "ask", {R::NoProductsAvailable}},
        {Settings(), "never_initialize", {}},
    };
    for (auto& c : cases) {
        listener->initFailures.clear();
        auto store = Make(c.settings, c.answer);
        store->Initialize(listener, listener, Catalogue());
        // Far beyond the longest delay used here, 0.5 s, so the silence of "never_initialize" is
        // not just a late answer.
        world->Advance(2.f);
        EXPECT_EQ(listener->initFailures, c.expected) << c.answer;
        EXPECT_EQ(listener->initialized, 0) << c.answer;
        EXPECT_FALSE(store->IsInitialized());
    }
}

TEST_F(DesktopStoreTest, PurchasesAnswerAsTheSettingSays) {
    struct Case {
        const char* answer;
        const char* product;
        bool processed;
        // Compared only when processed is false, so the successful row can leave it empty.
        PurchaseFailureReason reason;
    } cases[] = {
        {"succeed", "ads", true, {}},
        {"cancel", "ads", false, PurchaseFailureReason::UserCancelled},
        {"fail:PaymentDeclined", "ads", false, PurchaseFailureReason::PaymentDeclined},
        {"succeed", "gems", false, PurchaseFailureReason::ProductUnavailable},  // listed, not for sale
    };
    for (const auto& c : cases) {
        listener->processed.clear();
        listener->failed.clear();
        listener->initialized = 0;
        auto store = Ready(c.answer);
        // The lookup must succeed even for "gems", so the refusal comes from the purchase itself
        // and not from a missing product.
        store->InitiatePurchase(*store->WithID(c.product));
        world->Step(2);
        EXPECT_EQ(listener->processed.size(), c.processed ? 1u : 0u) << c.answer;
        if (!c.processed) {
            ASSERT_EQ(listener->failed.size(), 1u) << c.answer;
            EXPECT_EQ(listener->failed[0].second, c.reason) << c.answer;
        }
        EXPECT_FALSE(store->IsPurchasing());
    }
}

TEST_F(DesktopStoreTest, EachPurchaseIsItsOwnTransactionAndPendingOnesComeBackAtTheNextStart) {
    auto store = Ready("succeed");
    store->InitiatePurchase(*store->WithID("ads"));
    world->Step(2);
    // Set before the purchase starts, because the recorder returns whatever value it holds when
    // the store calls it.
    listener->answer = platform::PurchaseProcessingResult::Pending;
    store->InitiatePurchase(*store->WithID("ads"));
    world->Step(2);
    ASSERT_EQ(listener->processed.size(), 2u);
    EXPECT_NE(listener->processed[0], listener->processed[1]);

    listener->answer = platform::PurchaseProcessingResult::Complete;
    // Initialising the same store again plays the next start. Only the Pending purchase returns,
    // so the count goes from 2 to 3; the completed one would have made it 4.
    store->Initialize(listener, listener, Catalogue());
    world->Advance(0.6f);
    ASSERT_EQ(listener->processed.size(), 3u);
    EXPECT_EQ(listener->processed[2], listener->processed[1]);  // the same transaction, reported again
}

// A bought purchase is kept (the game keeps it in its journal of orders) until the listener
// has processed it, and one kept by an earlier run, which ended before it was processed, is
// reported at the next initialisation.
TEST_F(DesktopStoreTest, BoughtPurchasesAreKeptUntilProcessedAndComeBackFromAnEarlierRun) {
    // Seeded with a purchase this store never made, as if an earlier run had left it.
    std::vector<std::pair<std::string, std::string>> kept{{"ads", "desktop-1700000000-9"}};
    std::vector<std::string> released;
    // The three callbacks add a purchase, release one by transaction and list those kept. The list
    // is returned by value, so a release does not disturb a copy already handed out. The keeper
    // goes in before Ready because initialisation reports what it lists.
    DesktopStore::SetPendingKeeper({
        [&](const std::string& product, const std::string& transaction) { kept.emplace_back(product, transaction); },
        [&](const std::string& transaction) {
            released.push_back(transaction);
            std::erase_if(kept, [&](const auto& k) { return k.second == transaction; });
        },
        [&] { return kept; },
    });
    auto store = Ready("succeed");
    ASSERT_EQ(listener->processed.size(), 1u);  // the earlier run's purchase, reported at the start
    EXPECT_EQ(listener->processed[0], "ads desktop-1700000000-9");
    // Changed only after Ready, so the earlier purchase was completed and released while the new
    // one stays kept.
    listener->answer = platform::PurchaseProcessingResult::Pending;
    store->InitiatePurchase(*store->WithID("ads"));
    world->Step(2);
    ASSERT_EQ(listener->processed.size(), 2u);
    ASSERT_EQ(kept.size(), 1u);  // not processed yet: still kept
    EXPECT_EQ("ads " + kept[0].second, listener->processed[1]);
    EXPECT_EQ(released, std::vector<std::string>{"desktop-1700000000-9"});
    // The keeper belongs to the class, not to this store, and its callbacks refer to local
    // variables, so it is cleared before they go out of scope.
    DesktopStore::SetPendingKeeper({});
}

TEST_F(DesktopStoreTest, ConfirmationAsksAndAnswersOnce) {
    auto store = Ready("ask");
    // A failed ASSERT_NE leaves only this lambda, not the test that called it.
    auto press = [&](const char* name) {
        engine::GameObject* go = engine::FindGameObject(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->Click();
        world->Step();
    };
    store->InitiatePurchase(*store->WithID("ads"));
    world->Step();
    EXPECT_TRUE(store->IsPurchasing());
    // A second purchase while the first is asked is refused, the first still stands.
    store->InitiatePurchase(*store->WithID("ads"));
    // Checked without a step in between: the refusal arrives during the InitiatePurchase call
    // itself.
    ASSERT_EQ(listener->failed.size(), 1u);
    EXPECT_EQ(listener->failed[0].second, PurchaseFailureReason::ExistingPurchasePending);
    press("store_buy");
    EXPECT_EQ(listener->processed.size(), 1u);
    // Answering also removes the question, so the next purchase puts up a new one.
    EXPECT_EQ(engine::FindGameObject("store_buy"), nullptr);

    store->InitiatePurchase(*store->WithID("ads"));
    world->Step();
    press("store_cancel");
    EXPECT_EQ(listener->processed.size(), 1u);
    ASSERT_EQ(listener->failed.size(), 2u);
    EXPECT_EQ(listener->failed[1].second, PurchaseFailureReason::UserCancelled);

    // The question destroyed by something else (a scene switch) counts as cancelled.
    store->InitiatePurchase(*store->WithID("ads"));
    world->Step();
    engine::Destroy(engine::FindGameObject("StoreConfirmation"));
    world->Step();
    ASSERT_EQ(listener->failed.size(), 3u);
    EXPECT_FALSE(store->IsPurchasing());
}

TEST_F(DesktopStoreTest, AnAnswerAfterTheListenersOwnerDiedGoesNowhere) {
    auto store = Ready("ask");
    store->InitiatePurchase(*store->WithID("ads"));
    world->Step();
    // Fetched before the listener's object is destroyed and clicked afterwards, so the test relies
    // on the question outliving its owner.
    engine::GameObject* buy = engine::FindGameObject("store_buy");
    ASSERT_NE(buy, nullptr);
    engine::Destroy(listener->gameObject());
    world->Step();
    buy->GetComponent<engine::Button>()->Click();  // must not reach the dead listener
    world->Step();
    // The recorder is gone, so only the store can be asked: the purchase must end although nobody
    // hears of it.
    EXPECT_FALSE(store->IsPurchasing());
}

// Names are case-sensitive, so "Succeed" is refused, and "fail:" needs a known reason after the
// colon, so both the bare prefix and "fail:Nope" yield nothing.
TEST(DesktopStoreAnswer, ParsesEveryNamedAnswerAndRefusesOthers) {
    using K = DesktopStore::Answer::Kind;
    struct Case {
        const char* text;
        std::optional<K> kind;
    } cases[] = {
        {"ask", K::Ask}, {"succeed", K::Succeed}, {"cancel", K::Cancel}, {"never_initialize", K::NeverInitialize},
        {"fail:DuplicateTransaction", K::Fail}, {"init_fail:NoProductsAvailable", K::InitializeFail},
        {"fail:", std::nullopt}, {"fail:Nope", std::nullopt}, {"Succeed", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto a = DesktopStore::Answer::Parse(c.text);
        // Stops on a mismatch, so below this line a parsed answer guarantees that the expected
        // kind is present too.
        ASSERT_EQ(a.has_value(), c.kind.has_value()) << c.text;
        if (a) {
            EXPECT_EQ(a->kind, *c.kind) << c.text;
        }
    }
    EXPECT_EQ(DesktopStore::Answer::Parse("fail:DuplicateTransaction")->failure, PurchaseFailureReason::DuplicateTransaction);
}

}  // namespace
