/*
 * Plays the game scene's upgrade dialogs through simulated presses and checks what a purchase
 * changes: the saved level, the value that play reads from it, and the look of the button. The
 * fixture builds a seeded headless world, loads the user record, sets the funds and assembles the
 * battle and dialogs on one canvas. A press is found by control name and lands on the centre of
 * its rectangle, so a dialog has to be enabled before its buttons can buy. The user record and the
 * runtime values are static and shared with the game code, so they are set up anew for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BattlePanels.h"
#include "GameSceneCanvas.h"
#include "GameScenes.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "progression/SkillProperty.h"
#include "progression/UIPlay.h"
#include "services/ActionEventDispatcher.h"
#include "services/PoolGlobal.h"
#include "support/HeadlessWorld.h"
#include "ui/Dialog.h"
#include "ui/DialogExtension.h"

namespace {

// The dialogs as the game scene assembles them, with the shipped tables and art: presses on
// the named buttons buy through the real boards.
class ProgressionSceneTest : public ::testing::Test {
protected:
    // The funds are written after the load, which would otherwise be free to replace them. Load
    // also has to leave a user record behind, because the next lines dereference it.
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>(99u);
        SaveGame::file_path.clear();
        Contains::ResetRuntimeValues();
        SaveGame::Load();
        UserData::Instance->Coin = 1000;
        UserData::Instance->Diamond = 100;
        // This object is gone when SetUp returns, but it holds only a plain pointer and destroys
        // nothing, so the frames and the game manager stay usable in the tests.
        const GameSceneCanvas scene;
        play = scene.Frame("PlayPanel", 100.f, 100.f);
        // The same play frame goes to the battle builder and to the dialog builder, and a test
        // later reads the UIPlay component from it.
        gm = app::BuildBattle({nullptr, scene.Frame("TopBar", 0.f, 90.f), play});
        app::BuildProgressionDialogs(scene.Frame("Overlays", 0.f, 1280.f), play);
        world->Step(2);
    }
    void TearDown() override {
        world.reset();
        UserData::Instance.reset();
    }

    // A press and release on the centre of a named control.
    void TapNamed(const char* name) {
        // A fatal assertion in a helper leaves only the helper. A missing name is reported as a
        // failure, but the calling test carries on with its next line.
        engine::GameObject* go = engine::Automation::FindNamed(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->canvasRect();
        world->Tap(r.x + r.width / 2.f, r.y + r.height / 2.f);
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    GameManager* gm = nullptr;
    engine::RectTransform* play = nullptr;
};

// The number in a button name counts boards from 0 while the ids in the user record count from 1:
// skill_buy:1 raises skill 2, gear_buy:4 raises gear 5 and boost_buy:0 starts boost 1.
TEST_F(ProgressionSceneTest, NamedButtonsBuySkillsGearsAndBoosts) {
    ASSERT_NE(gm->GetPlayer(), nullptr);
    const float damageBefore = Player::MIN_DAMAGE.Value();
    // Closed, the dialog takes no press.
    TapNamed("skill_buy:1");
    // The closed dialog's button is still found by name, otherwise the helper would have failed.
    // The level stays 0 because the press does not reach it.
    EXPECT_EQ(UserData::Instance->GetLevelSkill(2), 0);

    DialogExtension::EnableDialog(DialogEnum::DialogId::Skills);
    TapNamed("skill_buy:1");  // the damage skill
    EXPECT_EQ(UserData::Instance->GetLevelSkill(2), 1);
    EXPECT_GT(Player::MIN_DAMAGE.Value(), damageBefore);
    TapNamed("skills_close");
    EXPECT_FALSE(DialogExtension::IsDialogEnabled(DialogEnum::DialogId::Skills));

    DialogExtension::EnableDialog(DialogEnum::DialogId::Gears);
    TapNamed("gear_buy:4");  // the weapon slots
    EXPECT_EQ(UserData::Instance->GetLevelGear(5), 1);
    // The level and the value derived from it are checked separately: a purchase that only raised
    // the level would give the player no extra slot.
    EXPECT_EQ(Contains::Inventory_weapon_quantity_added, 1);
    TapNamed("gears_close");

    DialogExtension::EnableDialog(DialogEnum::DialogId::Boost);
    TapNamed("boost_buy:0");
    EXPECT_FLOAT_EQ(Contains::value_boost_dmg, 2.f);
    auto* panel = play->gameObject()->GetComponent<UIPlay>();
    ASSERT_EQ(panel->BoostDisplays().size(), 1u);
    EXPECT_EQ(panel->BoostDisplays()[0].id, 1);
    // The last board lies below the visible part of the list: a press there is not a buy.
    TapNamed("boost_buy:4");
    // The helper computes a centre even for a board scrolled out of view, so the press really is
    // sent, and the list has to keep it from reaching the button.
    EXPECT_FALSE(Contains::is_never_miss);
    // Errors logged while building or buying fail the test even when the levels and values came
    // out right.
    EXPECT_EQ(world->CountLog(engine::LogLevel::Error), 0);
}

TEST_F(ProgressionSceneTest, PriceButtonsGreyWhileUnaffordableAndAPurchaseAnswers) {
    DialogExtension::EnableDialog(DialogEnum::DialogId::Skills);
    // The button gets two frames to settle while 1000 coins are held, so the sprite remembered
    // below is the one for a price that can be paid.
    world->Step(2);
    engine::GameObject* buy = engine::Automation::FindNamed("skill_buy:0");
    ASSERT_NE(buy, nullptr);
    auto* plate = buy->GetComponent<engine::Image>();
    ASSERT_NE(plate, nullptr);
    const engine::Sprite* own = plate->sprite();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->name, "ui_button_grey");

    // The board is found by walking two parents up from the button. Another level of nesting in
    // the dialog's layout would break this lookup.
    auto* board = buy->transform()->parent()->parent()->gameObject()->GetComponent<SkillProperty>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->CurrencyId(), Currency::CurrencyId::Coins);
    ASSERT_GT(board->Price(), 0);
    const int coins = UserData::Instance->Coin;
    // The two sides of the limit are tried: with a price of 50, a purse of 49 turns the button
    // grey and one of 50 brings its own sprite back. The price was checked to be above 0, so this
    // amount is never negative.
    UserData::Instance->Coin = board->Price() - 1;
    // The coins are written straight into the record, so a frame has to run before the button
    // shows the change.
    world->Step(1);
    EXPECT_EQ(plate->sprite()->name, "ui_button_grey") << "one coin short: the price cannot be paid";
    TapNamed("skill_buy:0");
    EXPECT_EQ(UserData::Instance->GetLevelSkill(1), 0) << "a grey button still answers, with the message";
    UserData::Instance->Coin = board->Price();
    (void)coins;
    world->Step(1);
    EXPECT_EQ(plate->sprite(), own) << "the counter reached the price";

    TapNamed("skill_buy:0");
    ASSERT_EQ(UserData::Instance->GetLevelSkill(1), 1);
    // Three frames land in the middle of the pop, when the scale is above 1. Waiting much longer
    // would miss it, since the scale is back at 1 by the end of the test.
    world->Step(3);
    EXPECT_GT(buy->transform()->localScale().x, 1.f) << "the button pops";
    // The floating text is a sibling of the button, not its child, so the button's own scaling
    // does not stretch it.
    engine::Transform* cost = buy->transform()->parent()->Find("FloatingCost");
    ASSERT_NE(cost, nullptr) << "the cost floats up from the button";
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the text begins with the minus sign.
    EXPECT_EQ(cost->gameObject()->GetComponent<engine::Text>()->text().rfind("-", 0), 0u);
    world->Advance(1.5f);
    EXPECT_EQ(buy->transform()->parent()->Find("FloatingCost"), nullptr) << "and is gone after it faded";
    EXPECT_FLOAT_EQ(buy->transform()->localScale().x, 1.f);
}

}  // namespace
