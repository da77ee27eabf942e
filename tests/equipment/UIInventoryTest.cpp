/*
 * Drives the inventory tab panel through its public calls and the event bus, then reads back
 * sprites, counter texts and the shared Contains counts. A counter shows the held quantity over
 * the capacity, which is 4 under the default config plus the extra slots from that tab's gear.
 * Gear and count events make the panel redraw, and the tests read the result straight after
 * posting, with no world step between. Quantities and extra slots are static values shared across
 * tests, which the base fixture resets around each one.
 */
#include <any>

#include "ScreenFixture.h"
#include "engine/Sprite.h"
#include "equipment/Inventory.h"
#include "equipment/UIInventory.h"

namespace {

using Tab = TabInventoryId;
using Gear = GearEnum::GearId;

class UIInventoryTest : public ScreenFixture {
protected:
    // The object stays inactive while its images and texts are assigned, because activating it is
    // what highlights the first tab and draws the counters. Anything startup should see, such as
    // saved gear or quantities, has to be set before this call.
    UIInventory* Make() {
        engine::GameObject* go = engine::GameObject::Create("tabs");
        go->SetActive(false);
        auto* ui = go->AddComponent<UIInventory>();
        ui->image_icon_weapons = engine::Ref<engine::Image>(ImageAt("tw", 0, 740, 160, 60));
        ui->image_icon_armor = engine::Ref<engine::Image>(ImageAt("ta", 180, 740, 160, 60));
        ui->image_icon_shield = engine::Ref<engine::Image>(ImageAt("ts", 360, 740, 160, 60));
        ui->image_icon_trinket = engine::Ref<engine::Image>(ImageAt("tt", 540, 740, 160, 60));
        ui->text_inventory_weapon_space = engine::Ref<engine::Text>(TextAt("cw"));
        ui->text_inventory_armor_space = engine::Ref<engine::Text>(TextAt("ca"));
        ui->text_inventory_shield_space = engine::Ref<engine::Text>(TextAt("cs"));
        ui->text_inventory_trinket_space = engine::Ref<engine::Text>(TextAt("ct"));
        go->SetActive(true);
        return ui;
    }
    // Yields an empty name for an image without a sprite, so a missing sprite shows up as a failed
    // comparison instead of a null dereference.
    static std::string Sprite(const engine::Ref<engine::Image>& image) {
        return image->sprite() ? image->sprite()->name : "";
    }
    // The save is written before the event because the event carries just the gear id, not the
    // value. The id is passed as int since std::any keeps the exact type it was given.
    void BuyGear(Gear gear, float value) {
        UserData::Instance->SetGear(static_cast<int>(gear), 1, value);
        bus->PostEvent(ActionEnums::ActionID::RefreshGear, std::any(static_cast<int>(gear)));
    }
};

TEST_F(UIInventoryTest, StartHighlightsWeaponsAndDrawsEveryCounterWithItsGearSlots) {
    // No event is posted for this gear, so the 0/6 below (4 + 2) shows that startup reads the save
    // itself.
    UserData::Instance->SetGear(static_cast<int>(Gear::IncreaseSlotShield), 2, 2.f);
    Contains::Inventory_armor_quantity = 3;
    UIInventory* ui = Make();
    EXPECT_EQ(ui->CurrentTab(), Tab::Weapons);
    EXPECT_EQ(Sprite(ui->image_icon_weapons), "ui_tab_active");
    EXPECT_EQ(Sprite(ui->image_icon_armor), "ui_tab_inactive");
    EXPECT_EQ(ui->text_inventory_weapon_space->text(), "0/4");
    EXPECT_EQ(ui->text_inventory_armor_space->text(), "3/4");
    EXPECT_EQ(ui->text_inventory_shield_space->text(), "0/6");
    EXPECT_EQ(Contains::Inventory_shield_quantity_added, 2);

    ui->SwitchTab(Tab::Shield);
    EXPECT_EQ(Sprite(ui->image_icon_weapons), "ui_tab_inactive");
    EXPECT_EQ(Sprite(ui->image_icon_shield), "ui_tab_active");
    ui->SwitchTab(Tab::None);  // ignored
    EXPECT_EQ(ui->CurrentTab(), Tab::Shield);
    EXPECT_EQ(Sprite(ui->image_icon_shield), "ui_tab_active");
}

TEST_F(UIInventoryTest, SlotGearsSetTheirInventorysExtraSlotsTruncated) {
    UIInventory* ui = Make();
    // Changed without an event, so the 3 in the first row's 3/5 proves that a gear event also
    // rereads the quantity.
    Contains::Inventory_weapon_quantity = 3;
    struct Case {
        Gear gear;
        float value;
        int* added;
        const engine::Ref<engine::Text>* counter;
        const char* shown;
    };
    // Rows run in order on one panel, and a new value replaces the last: weapon values 1, 1.9 and
    // 3 end at 4 + 3 = 7, not at a running total.
    const Case cases[] = {
        {Gear::IncreaseSlotWeapon, 1.f, &Contains::Inventory_weapon_quantity_added, &ui->text_inventory_weapon_space, "3/5"},
        {Gear::IncreaseSlotWeapon, 1.9f, &Contains::Inventory_weapon_quantity_added, &ui->text_inventory_weapon_space, "3/5"},
        {Gear::IncreaseSlotWeapon, 3.f, &Contains::Inventory_weapon_quantity_added, &ui->text_inventory_weapon_space, "3/7"},
        {Gear::IncreaseSlotArmor, 2.5f, &Contains::Inventory_armor_quantity_added, &ui->text_inventory_armor_space, "0/6"},
        {Gear::IncreaseSlotTrinket, 1.f, &Contains::Inventory_trinket_quantity_added, &ui->text_inventory_trinket_space, "0/5"},
        {Gear::IncreaseSlotShield, 0.5f, &Contains::Inventory_shield_quantity_added, &ui->text_inventory_shield_space, "0/4"},
    };
    for (const Case& c : cases) {
        BuyGear(c.gear, c.value);
        // The cast drops the fraction, so 1.9 gives 1 and 0.5 gives no extra slot.
        const int expected = static_cast<int>(c.value);
        EXPECT_EQ(*c.added, expected) << static_cast<int>(c.gear) << " at " << c.value;
        EXPECT_EQ((*c.counter)->text(), c.shown) << static_cast<int>(c.gear) << " at " << c.value;
    }
    // The craft gear is not a slot gear.
    BuyGear(Gear::DecreaseCraftCoolDown, 0.5f);
    // 3/7 is left over from the third row, so reordering the weapon rows would break this check.
    EXPECT_EQ(ui->text_inventory_weapon_space->text(), "3/7");
}

TEST_F(UIInventoryTest, CounterShowsMoreThanTheCapacityAfterTakingOutIntoAFullTab) {
    UIInventory* ui = Make();
    // Five items against four slots: the count is shown as it is, not clamped to the capacity.
    Contains::Inventory_weapon_quantity = 5;
    bus->PostEvent(ActionEnums::ActionID::RefreshInventoryCount, std::any(Tab::Weapons));
    EXPECT_EQ(ui->text_inventory_weapon_space->text(), "5/4");
    // A full tab's count takes the warning colour, and loses it once there is room again.
    EXPECT_EQ(ui->text_inventory_weapon_space->color(), ui->full_color);
    Contains::Inventory_weapon_quantity = 3;
    bus->PostEvent(ActionEnums::ActionID::RefreshInventoryCount, std::any(Tab::Weapons));
    EXPECT_EQ(ui->text_inventory_weapon_space->color(), ui->count_color);
    // The quantity changes first so that a redraw would be visible; the counter staying at 0/4
    // shows that Tab::None refreshes nothing here.
    Contains::Inventory_trinket_quantity = 2;
    bus->PostEvent(ActionEnums::ActionID::RefreshInventoryCount, std::any(Tab::None));  // nothing
    EXPECT_EQ(ui->text_inventory_trinket_space->text(), "0/4");
}

TEST_F(UIInventoryTest, HandlersEndWithThePanel) {
    UIInventory* ui = Make();
    EXPECT_EQ(bus->SubscriberCount(ActionEnums::ActionID::RefreshGear), 1u);
    engine::Destroy(ui->gameObject());
    // The counts are read after a step, so the handlers must be gone by then, not necessarily at
    // the Destroy call.
    world->Step();
    EXPECT_EQ(bus->SubscriberCount(ActionEnums::ActionID::RefreshGear), 0u);
    EXPECT_EQ(bus->SubscriberCount(ActionEnums::ActionID::RefreshInventoryCount), 0u);
}

TEST_F(UIInventoryTest, TabButtonsNeedAnInventory) {
    UIInventory* ui = Make();
    HearOnly({AudioEnums::SoundId::Fx_Touch_Button});
    ui->InteractTabArmor();  // no inventory in the scene: nothing, no sound
    EXPECT_EQ(ui->CurrentTab(), Tab::Weapons);
    EXPECT_EQ(LastSound(), "");

    // Added after the panel has started, so the button must work with an inventory that appears
    // later.
    engine::GameObject::Create("inventory")->AddComponent<Inventory>();
    ui->InteractTabArmor();
    EXPECT_EQ(ui->CurrentTab(), Tab::Armor);
    EXPECT_EQ(Inventory::FindInstance()->GetTabId(), Tab::Armor);
    EXPECT_EQ(LastSound(), ScreenFixture::Name(AudioEnums::SoundId::Fx_Touch_Button));
}

}  // namespace
