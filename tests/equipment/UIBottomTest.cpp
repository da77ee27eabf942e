/*
 * Checks a bar that counts down to ready crafts, spends them on boxes and opens dialogs. Time is
 * moved by hand, so a cooldown is probed a little before and a little after the moment it ends. A
 * craft press goes from the bar to the inventory, which needs a box from the pool; the tests then
 * compare the waiting crafts, the box lists, the message and the sound. Gear values sit in the
 * save record and reach a running bar through an event on the bus. Configuration and starting
 * gears are set before the bar is built, and the inventory and pool exist before a press that
 * should make a box.
 */
#include <any>

#include "ScreenFixture.h"
#include "equipment/EquipmentTemplates.h"
#include "equipment/Inventory.h"
#include "equipment/UIBottom.h"
#include "services/PoolGlobal.h"
#include "services/PoolGlobalRegister.h"
#include "ui/DialogBase.h"
#include "ui/DialogExtension.h"
#include "ui/UIGame.h"
#include "ui/UIMessage.h"

namespace {

using Gear = GearEnum::GearId;

class UIBottomTest : public ScreenFixture {
protected:
    // Builds the bar on an inactive object, so the image and text are assigned before activation;
    // the label is already written when this returns. Set the craft maximum and any starting gear
    // before calling it.
    UIBottom* Make() {
        engine::GameObject* go = engine::GameObject::Create("bottom");
        go->SetActive(false);
        auto* ui = go->AddComponent<UIBottom>();
        fill = ImageAt("craft", 280, 1130, 160, 140);
        ui->image_craft_process = engine::Ref<engine::Image>(fill);
        ui->text_number_craft_item = engine::Ref<engine::Text>(TextAt("count"));
        go->SetActive(true);
        return ui;
    }
    std::string Label(UIBottom* ui) const { return ui->text_number_craft_item->text(); }

    // Image of the latest bar made; each Make() replaces it, so it must not be used across a
    // TearDown().
    engine::Image* fill = nullptr;
};

TEST_F(UIBottomTest, CountdownFillsCraftsUpToTheMaximumAndRestartsWhenOneIsTaken) {
    GameConfig::Instance->maximum_item_craft = 3;
    UIBottom* ui = Make();
    EXPECT_EQ(Label(ui), "0/3");
    EXPECT_FLOAT_EQ(ui->MaxTimeCraft(), 6.f);
    world->Advance(3.f);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);  // the remaining fraction
    // 6.1 s in total, just past the first 6 s cooldown.
    world->Advance(3.1f);
    EXPECT_EQ(ui->NumberItemCraft(), 1);
    EXPECT_EQ(Label(ui), "1/3");
    EXPECT_TRUE(ui->IsHaveItemCraftAvailable());
    // 18.1 s in total: crafts finish at 6, 12 and 18 s, and the third reaches the maximum and
    // stops the countdown.
    world->Advance(12.f);
    EXPECT_EQ(ui->NumberItemCraft(), 3);
    EXPECT_FALSE(ui->IsCountdownRunning());
    world->Advance(20.f);  // stopped at full
    EXPECT_EQ(ui->NumberItemCraft(), 3);
    EXPECT_FLOAT_EQ(ui->TimeCraft(), 6.f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
}

TEST_F(UIBottomTest, CraftGearShortensTheCooldownAndCutsTheTimeLeft) {
    // The last argument is the fraction taken off the base cooldown: 6 * 0.25 = 1.5 s less,
    // leaving 4.5 s.
    UserData::Instance->SetGear(static_cast<int>(Gear::DecreaseCraftCoolDown), 1, 0.25f);
    UIBottom* ui = Make();
    EXPECT_FLOAT_EQ(ui->MaxTimeCraft(), 4.5f);
    EXPECT_FLOAT_EQ(Contains::time_craft_reduced, 1.5f);
    world->Advance(4.4f);
    EXPECT_EQ(ui->NumberItemCraft(), 0);
    world->Advance(0.2f);
    EXPECT_EQ(ui->NumberItemCraft(), 1);

    // Raised while running: the time left (about 4.3 s) is cut to the new 3 s cooldown; a
    // shorter time left would stay as it is.
    world->Advance(0.2f);
    UserData::Instance->SetGear(static_cast<int>(Gear::DecreaseCraftCoolDown), 2, 0.5f);
    // The save is changed first because the event carries only the gear's id. The id is wrapped as
    // an int, and std::any gives a value back only for the exact type stored.
    bus->PostEvent(ActionEnums::ActionID::RefreshGear, std::any(static_cast<int>(Gear::DecreaseCraftCoolDown)));
    EXPECT_FLOAT_EQ(ui->MaxTimeCraft(), 3.f);
    EXPECT_FLOAT_EQ(ui->TimeCraft(), 3.f);
    world->Advance(1.f);
    // The new fraction replaces the old one and applies to the base: 6 * (1 - 0.4) = 3.6 s. The 2
    // s left after the previous step are below that, so they stay.
    UserData::Instance->SetGear(static_cast<int>(Gear::DecreaseCraftCoolDown), 3, 0.4f);
    bus->PostEvent(ActionEnums::ActionID::RefreshGear, std::any(static_cast<int>(Gear::DecreaseCraftCoolDown)));
    EXPECT_FLOAT_EQ(ui->MaxTimeCraft(), 3.6f);
    EXPECT_NEAR(ui->TimeCraft(), 2.f, 0.02f);
    // Slot gears leave the cooldown alone.
    bus->PostEvent(ActionEnums::ActionID::RefreshGear, std::any(static_cast<int>(Gear::IncreaseSlotWeapon)));
    EXPECT_FLOAT_EQ(ui->MaxTimeCraft(), 3.6f);
}

TEST_F(UIBottomTest, CraftSpendsAWaitingCraftOnlyWhenABoxWasMade) {
    struct Case {
        const char* what;
        int waiting;       // crafts ready before the press
        bool box_pool;     // whether the scene has boxes to give
        int held;          // objects already in the weapon inventory (capacity 4)
        int waiting_after;
        int boxes_after;
        const char* shown;
        bool craft_sound;
    };
    const Case cases[] = {
        {"nothing waiting", 0, true, 0, 0, 0, "Not Have Item!!!", false},
        {"full inventory", 2, true, 4, 2, 0, "No space for weapon!!!", false},
        {"no box in the pool", 2, false, 0, 2, 0, "", false},
        {"a box is made", 2, true, 2, 1, 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case.
        TearDown();
        // The first pass also discards the scene that the test framework had already set up.
        SetUp();
        auto* message = engine::GameObject::Create("message")->AddComponent<UIMessage>();
        message->text_message = engine::Ref<engine::Text>(TextAt("message"));
        if (c.box_pool) {
            EquipmentTemplates::RegisterAll();
            engine::GameObject::Create("PoolGlobal")->AddComponent<PoolGlobal>();
            engine::GameObject* pools = engine::GameObject::Create("pools");
            // Kept inactive until poolData is filled, so the register has its data when it is
            // activated.
            pools->SetActive(false);
            pools->AddComponent<PoolGlobalRegister>()->poolData = {
                {PoolEnums::PoolGlobalId::Box, EquipmentTemplates::kBox, 2, true}};
            pools->SetActive(true);
        }
        engine::GameObject* tabs = engine::GameObject::Create("tab_weapon");
        engine::GameObject* go = engine::GameObject::Create("inventory");
        go->SetActive(false);
        auto* inventory = go->AddComponent<Inventory>();
        inventory->transform_tab_weapon = engine::Ref<engine::Transform>(tabs->transform());
        go->SetActive(true);
        // Only the counter is raised, with no items behind it. A count of 4 meets the base
        // capacity and refuses the craft, while 2 leaves room for the box.
        Contains::Inventory_weapon_quantity = c.held;
        // Needed in every case: TearDown() does not clear the fixture's sound pointer, which would
        // still refer to the previous scene's manager.
        HearOnly({AudioEnums::SoundId::Fx_Craft_item});
        UIBottom* ui = Make();
        // The extra 0.1 s carries the clock past the last cooldown: two waiting crafts take 12.1
        // s, and none takes 0.1 s.
        world->Advance(6.f * static_cast<float>(c.waiting) + 0.1f);
        ASSERT_EQ(ui->NumberItemCraft(), c.waiting);

        ui->InteractCraftItem();
        EXPECT_EQ(ui->NumberItemCraft(), c.waiting_after);
        EXPECT_EQ(Label(ui), std::to_string(c.waiting_after) + "/5");
        EXPECT_EQ(inventory->weapons_box.size(), static_cast<std::size_t>(c.boxes_after));
        // The saved list must match the inventory's own list, both after a refusal and after a box
        // is made.
        EXPECT_EQ(UserData::Instance->weapons_box.size(), static_cast<std::size_t>(c.boxes_after));
        EXPECT_EQ(message->text_message->text(), c.shown);
        EXPECT_EQ(LastSound(), c.craft_sound ? Name(AudioEnums::SoundId::Fx_Craft_item) : "");
    }
}

TEST_F(UIBottomTest, TakingACraftFromTheFullBarRestartsTheCountdown) {
    GameConfig::Instance->maximum_item_craft = 2;
    engine::GameObject::Create("inventory")->AddComponent<Inventory>();
    // The pool is needed even though only the countdown is tested: without a box the press would
    // spend nothing and the bar would stay full.
    EquipmentTemplates::RegisterAll();
    engine::GameObject::Create("PoolGlobal")->AddComponent<PoolGlobal>();
    engine::GameObject* pools = engine::GameObject::Create("pools");
    pools->SetActive(false);
    pools->AddComponent<PoolGlobalRegister>()->poolData = {
        {PoolEnums::PoolGlobalId::Box, EquipmentTemplates::kBox, 2, true}};
    pools->SetActive(true);
    UIBottom* ui = Make();
    world->Advance(12.5f);
    ASSERT_FALSE(ui->IsCountdownRunning());
    ui->InteractCraftItem();
    EXPECT_EQ(ui->NumberItemCraft(), 1);
    EXPECT_TRUE(ui->IsCountdownRunning());
    // The 0.5 s spent waiting at full earns nothing. Had it counted, 0.5 + 5.9 = 6.4 s would
    // already have given a craft.
    world->Advance(5.9f);  // from the full cooldown it stopped at
    EXPECT_EQ(ui->NumberItemCraft(), 1);
    world->Advance(0.2f);
    EXPECT_EQ(ui->NumberItemCraft(), 2);
}

// Adds nothing to DialogBase, so the toggling seen below is the base class's own behaviour.
class PlainDialog : public DialogBase {};

TEST_F(UIBottomTest, DialogButtonsToggleTheirDialogAndUnregisteredOnesOnlyClick) {
    UIBottom* ui = Make();
    engine::GameObject* go = engine::GameObject::Create("gears");
    go->SetActive(false);
    auto* gears = go->AddComponent<PlainDialog>();
    // Set before activation, so the dialog is known under this id once it becomes active.
    gears->dialog_id = DialogEnum::DialogId::Gears;
    go->SetActive(true);
    HearOnly({AudioEnums::SoundId::Fx_Touch_Button});

    // No dialog with these buttons' ids exists in the scene, so a press must click without opening
    // anything.
    for (auto press : {&UIBottom::InteractShop, &UIBottom::InteractSkills, &UIBottom::InteractBoost}) {
        (ui->*press)();
        EXPECT_FALSE(DialogExtension::IsDialogEnabled());
        EXPECT_EQ(LastSound(), Name(AudioEnums::SoundId::Fx_Touch_Button));
    }
    ui->InteractGears();
    EXPECT_TRUE(gears->IsEnabled());
    ui->InteractGears();
    EXPECT_FALSE(gears->IsEnabled());
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
}

TEST_F(UIBottomTest, TheRootAnswersForTheBarWhileItLives) {
    auto* root = engine::GameObject::Create("ui")->AddComponent<UIGame>();
    EXPECT_FALSE(root->IsHaveCraftItemAvailable());
    UIBottom* ui = Make();
    root->SetBottom(ui);
    const engine::Vec3 p = root->GetPositionCraftBox();
    EXPECT_NEAR(p.x, 0.f, 1e-4f);  // canvas centre x 360
    // The image's centre is y = 1130 + 140 / 2 = 1200 on the canvas; at 100 pixels per world unit
    // from the middle at 640 that is -5.6.
    EXPECT_NEAR(p.y, (640.f - 1200.f) / 100.f, 1e-4f);
    world->Advance(6.1f);
    EXPECT_TRUE(root->IsHaveCraftItemAvailable());
    engine::Destroy(ui->gameObject());
    // A step lets the destruction take effect before the root is asked again; it must then answer
    // without the bar it was given.
    world->Step();
    EXPECT_FALSE(root->IsHaveCraftItemAvailable());
    EXPECT_EQ(root->GetPositionCraftBox().y, 0.f);
}

}  // namespace
