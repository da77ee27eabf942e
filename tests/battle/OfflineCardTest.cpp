/*
 * Drives the offline reward from offer to collection in a headless world whose save clock is
 * pinned. SetUp builds the card and two panels but no battle, so a test decides with StartBattle
 * when an offer can be answered with coins. A paid offer goes straight into UserData, and the
 * tests then compare the card, the counter on screen and the written save with that balance. The
 * save settings, the clock and UserData are static, so they are set up afresh around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "BattlePanels.h"
#include "GameScenes.h"
#include "OfflineCard.h"
#include "battle/GameManager.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "services/ActionEventDispatcher.h"
#include "support/HeadlessWorld.h"
#include "ui/UITop.h"

namespace {

// Serves both as the save clock and as the present of the offers, so the stamp a payout writes can
// be compared exactly.
constexpr std::int64_t kNow = 1'800'000'000;

// The card over the real battle with the shipped tables: what an offer stores, what the card
// and the counter show, and what Collect does.
class OfflineCardTest : public ::testing::Test {
protected:
    // The world comes first because the objects below are created in it. TearDown leaves
    // UserData::Instance null, so the balance can be set only once the steps before it have made a
    // new one.
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>(777u);
        SaveGame::file_path.clear();
        Contains::ResetRuntimeValues();
        SaveGame::Load();
        SaveGame::SetClock([] { return kNow; });
        UserData::Instance->Coin = 100;
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        engine::GameObject::Create("AppManager")->AddComponent<AppManager>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* overlays = engine::RectTransform::Create("Overlays", canvas->transform());
        overlays->Stretch();
        app::BuildOfflineCard(overlays);
        card = OfflineCard::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use card without
        // a null check of their own.
        ASSERT_NE(card, nullptr);
        top = engine::RectTransform::Create("TopBar", canvas->transform(), {720.f, 90.f});
        top->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        top->Place(0.f, 0.f, 720.f, 90.f);
        play = engine::RectTransform::Create("PlayPanel", canvas->transform(), {720.f, 100.f});
        play->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        play->Place(0.f, 100.f, 720.f, 100.f);
    }
    // The world goes while UserData still exists, so a component that touches it on the way out
    // finds it there.
    void TearDown() override {
        SaveGame::SetClock(nullptr);
        world.reset();
        UserData::Instance.reset();
    }
    void StartBattle() {
        app::BattleSlots slots;
        slots.topBar = top;
        slots.playPanel = play;
        app::BuildBattle(slots);
        world->Step(2);
    }
    // Puts the save stamp the given seconds before kNow: Away(7200) stamps 1,799,992,800. The two
    // empty fields are server time and monotonic time, so the wall clock alone decides the
    // absence.
    static OfflineEarnings::Clock Away(double seconds) {
        return {kNow - static_cast<std::int64_t>(seconds), kNow, {}, {}};
    }
    // What the asked-for saves wrote, once the writer is done.
    static std::string SavedText() {
        SaveGame::Flush();
        std::ifstream in(SaveGame::file_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Owns the objects behind the raw pointers below, which are valid from SetUp until the world
    // is reset.
    std::unique_ptr<engine::testing::HeadlessWorld> world;
    OfflineCard* card = nullptr;
    engine::RectTransform* top = nullptr;
    engine::RectTransform* play = nullptr;
};

// The first three offers must leave no trace, because the balance check after the fourth expects
// exactly 100 plus its coins.
TEST_F(OfflineCardTest, AnAbsencePaysIntoTheSaveAndCollectCountsTheCounterUp) {
    EXPECT_EQ(card->Offer(Away(7200)), OfflineCard::Offered::NotReady) << "no battle yet: asked again later";
    StartBattle();
    EXPECT_EQ(card->Offer(Away(60)), OfflineCard::Offered::Nothing);
    EXPECT_EQ(card->Offer({kNow + 600, kNow, {}, {}}), OfflineCard::Offered::Nothing) << "a clock set back";
    EXPECT_EQ(UserData::Instance->Coin, 100);
    EXPECT_FALSE(card->IsShown());

    ASSERT_EQ(card->Offer(Away(7200)), OfflineCard::Offered::Shown);
    // The amount follows from the shipped tables, so the card's own figure is kept and the rest is
    // checked against it instead of a literal.
    const int coins = card->CoinsShown();
    EXPECT_GT(coins, 0);
    EXPECT_DOUBLE_EQ(card->SecondsShown(), 7200);
    EXPECT_TRUE(card->IsShown());
    // Stored first, with the new stamp: a quit with the card open loses nothing, and the same
    // absence is not paid twice.
    EXPECT_EQ(UserData::Instance->Coin, 100 + coins);
    EXPECT_EQ(UserData::Instance->last_save_time, kNow);
    // Checked before Collect is pressed, so it is the offer itself that has to have asked for the
    // save.
    EXPECT_EQ(SavedText(), UserData::Instance->ToJson());

    auto* counter = engine::FindObjectOfType<UITop>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->ShownCoin(), 100) << "the counter waits for the sparks";
    // Real pointer input instead of InteractCollect: this also covers where the button sits and
    // that nothing above it takes the press.
    world->PointerDown(360.f, 784.f);  // the Collect button
    world->PointerUp(360.f, 784.f);
    EXPECT_FALSE(card->IsShown());
    EXPECT_EQ(card->CoinsCollected(), coins);
    EXPECT_TRUE(world->StepUntil([&] { return counter->ShownCoin() == UserData::Instance->Coin; }, 600))
        << "shown " << counter->ShownCoin() << " of " << UserData::Instance->Coin;
}

// The eight-hour offer sets the yardstick, and the longer one must show the same coins. Collecting
// in between closes the first card before the second offer is made.
TEST_F(OfflineCardTest, TwentyHoursPayTheEightHourCap) {
    StartBattle();
    ASSERT_EQ(card->Offer(Away(8 * 3600)), OfflineCard::Offered::Shown);
    const int eight = card->CoinsShown();
    card->InteractCollect();
    ASSERT_EQ(card->Offer(Away(20 * 3600)), OfflineCard::Offered::Shown);
    EXPECT_EQ(card->CoinsShown(), eight);
    EXPECT_DOUBLE_EQ(card->SecondsShown(), OfflineEarnings::kCapSeconds);
}

}  // namespace
