#include <string>

#include "InventoryFixture.h"
#include "engine/Text.h"
#include "engine/Random.h"
#include "services/Vector.h"
#include "texts/AppLanguages.h"

namespace {

using Tab = TabInventoryId;

class InventoryTest : public InventoryFixture {};

// Where a held item can be released, and what each place does. The weapon inventory starts
// with items [5, 5, 3] and, in some cases, a level-4 weapon equipped; item 0 is dragged.
TEST_F(InventoryTest, DropRules) {
    enum class To { EqualItem, OtherLevel, OwnBag, OtherBag, DeleteIcon, Outside, FreeSpot };
    struct Case {
        const char* name;
        To to;
        int equipped;
        std::vector<int> items;  // sorted levels afterwards
        int equipped_after;
        int count;
    };
    const Case cases[] = {
        {"merge", To::EqualItem, 0, {3, 6}, 0, 2},
        {"swap", To::OtherLevel, 0, {3, 5, 5}, 0, 3},
        {"equip", To::OwnBag, 0, {3, 5}, 5, 2},
        {"equip, the old one comes back", To::OwnBag, 4, {3, 4, 5}, 5, 3},
        {"another kind's bag", To::OtherBag, 0, {3, 5, 5}, 0, 3},
        {"delete", To::DeleteIcon, 0, {3, 5}, 0, 2},
        {"outside the region", To::Outside, 0, {3, 5, 5}, 0, 3},
        {"put down", To::FreeSpot, 0, {3, 5, 5}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Load(Tab::Weapons, {5, 5, 3}, {}, c.equipped);
        INode* held = inventory->GetEquipments(0, Tab::Weapons);
        INode* other = inventory->GetEquipments(2, Tab::Weapons);
        const engine::Vec3 held_at = held->position, other_at = other->position;
        engine::Vec2 to{};
        switch (c.to) {
            case To::EqualItem: to = ItemAt(Tab::Weapons, 1); break;
            case To::OtherLevel: to = ItemAt(Tab::Weapons, 2); break;
            case To::OwnBag: to = BagOf(Tab::Weapons); break;
            case To::OtherBag: to = BagOf(Tab::Armor); break;
            case To::DeleteIcon: to = {kDeleteX, kBagY}; break;
            case To::Outside: to = kOutside; break;
            case To::FreeSpot: to = kFreeSpot; break;
        }
        Drag(ItemAt(Tab::Weapons, 0), to);
        EXPECT_EQ(Levels(inventory->weapons), c.items);
        EXPECT_EQ(UserData::Instance->weapon_equipment_char_level, c.equipped_after);
        EXPECT_EQ(Inventory::Count(Tab::Weapons), c.count);
        ExpectConsistent(Tab::Weapons);
        EXPECT_TRUE(inventory->is_ready);
        EXPECT_FALSE(inventory->nodeHold);
        if (c.to == To::OtherLevel) {
            EXPECT_EQ(held->position, other_at);
            EXPECT_EQ(other->position, held_at);
            EXPECT_EQ(other->transform()->position(), held_at);
        }
        if (c.to == To::Outside || c.to == To::OtherBag) {
            EXPECT_EQ(held->position, held_at);
            EXPECT_EQ(held->transform()->position(), held_at);
        }
        if (c.to == To::FreeSpot) {
            const engine::Vec3 spot = camera->CanvasToWorldPoint(kFreeSpot);
            EXPECT_NEAR(held->position.x, spot.x, 1e-4f);
            EXPECT_NEAR(held->position.y, spot.y, 1e-4f);
        }
    }
}

// Dragging the equipped weapon out of its bag: wherever it ends, the item exists exactly once
// (in the slot or in the inventory) and the save agrees.
TEST_F(InventoryTest, DraggingOutOfTheBag) {
    enum class To { FreeSpot, Outside, DeleteIcon, OwnBag, OtherLevel };
    struct Case {
        const char* name;
        To to;
        std::vector<int> items;
        int equipped_after;
    };
    const Case cases[] = {
        {"into the region, a full tab takes it anyway", To::FreeSpot, {2, 2, 3, 4, 6}, 0},
        {"released outside: back into the slot", To::Outside, {2, 2, 3, 4}, 6},
        {"on the delete icon", To::DeleteIcon, {2, 2, 3, 4}, 0},
        {"back onto its bag", To::OwnBag, {2, 2, 3, 4}, 6},
        {"onto another level: the two change places", To::OtherLevel, {2, 2, 4, 6}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Load(Tab::Weapons, {2, 2, 3, 4}, {}, 6);
        ASSERT_TRUE(inventory->IsTabFullItem());
        engine::Vec2 to{};
        switch (c.to) {
            case To::FreeSpot: to = kFreeSpot; break;
            case To::Outside: to = kOutside; break;
            case To::DeleteIcon: to = {kDeleteX, kBagY}; break;
            case To::OwnBag: to = {kWeaponBagX + 30.f, kBagY}; break;
            case To::OtherLevel: to = ItemAt(Tab::Weapons, 2); break;
        }
        Drag(BagOf(Tab::Weapons), to);
        EXPECT_EQ(Levels(inventory->weapons), c.items);
        EXPECT_EQ(UserData::Instance->weapon_equipment_char_level, c.equipped_after);
        ExpectConsistent(Tab::Weapons);
        EXPECT_TRUE(inventory->is_ready);
    }
    // Taking out into a full tab goes past the capacity: 5/4.
    TearDown();
    SetUp();
    Load(Tab::Weapons, {2, 2, 3, 4}, {}, 6);
    Drag(BagOf(Tab::Weapons), kFreeSpot);
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 5);
    EXPECT_EQ(Inventory::Capacity(Tab::Weapons), 4);
}

TEST_F(InventoryTest, ADragStartingOnAnEmptyBagSwitchesTabAndTakesNothing) {
    Load(Tab::Weapons, {1});
    Drag(BagOf(Tab::Shield), kFreeSpot);
    EXPECT_EQ(inventory->GetTabId(), Tab::Shield);
    EXPECT_EQ(tabs->CurrentTab(), Tab::Shield);
    EXPECT_TRUE(inventory->shield.empty());
    EXPECT_EQ(Inventory::Count(Tab::Shield), 0);
    // A tap on a bag switches too.
    world->Tap(kArmorBagX, kBagY);
    EXPECT_EQ(inventory->GetTabId(), Tab::Armor);
}

// Objects lie at random and may overlap; the held item's own resting place must not catch the
// drop meant for the item it overlaps.
TEST_F(InventoryTest, ADropOntoAnOverlappingTwinMerges) {
    Load(Tab::Weapons, {2, 2});
    INode* first = inventory->GetEquipments(0, Tab::Weapons);
    INode* second = inventory->GetEquipments(1, Tab::Weapons);
    const engine::Vec3 near = first->position + engine::Vec3{0.4f, 0.2f, 0.f};
    second->SetPosition(near);
    second->SetRendererPosition(near);
    Drag(CanvasOf(first) - engine::Vec2{30.f, 0.f}, CanvasOf(second));
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{3}));
    EXPECT_EQ(inventory->GetEquipments(0, Tab::Weapons), second);
    ExpectConsistent(Tab::Weapons);
}

// The object drawn on top is the one a press, a drop, the delete icon and the card take. Each
// case lays item 2 over item 1 (a later object is drawn over an earlier one), half covering
// it, and uses the point where the two overlap.
TEST_F(InventoryTest, WhatIsDrawnOnTopIsWhatIsTouched) {
    enum class Gesture { PressToDelete, DropOnOverlap, TapForCard };
    struct Case {
        const char* name;
        std::vector<int> items;  // item 0 is the one dragged onto the overlap
        Gesture gesture;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"a press takes the visible item: it is deleted", {4, 1, 3}, Gesture::PressToDelete, {1, 4}},
        {"a drop merges with the visible twin", {2, 5, 2}, Gesture::DropOnOverlap, {3, 5}},
        {"a drop swaps with the visible item, not merging with the hidden twin", {2, 2, 3}, Gesture::DropOnOverlap,
         {2, 2, 3}},
        {"the card describes the visible item", {4, 1, 3}, Gesture::TapForCard, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Load(Tab::Weapons, c.items);
        INode* dragged = inventory->GetEquipments(0, Tab::Weapons);
        INode* under = inventory->GetEquipments(1, Tab::Weapons);
        INode* over = inventory->GetEquipments(2, Tab::Weapons);
        const engine::Vec2 below{360.f, 950.f};
        PlaceAt(under, below);
        PlaceAt(over, {below.x + 50.f, below.y + 40.f});
        const engine::Vec2 overlap{below.x + 30.f, below.y + 25.f};
        ASSERT_EQ(DrawnOnTop(overlap), over);
        ASSERT_EQ(inventory->GetItemWithPosition(camera->CanvasToWorldPoint(overlap), Tab::Weapons), over);
        const engine::Vec3 over_at = over->position, dragged_at = dragged->position;
        switch (c.gesture) {
            case Gesture::PressToDelete: Drag(overlap, {kDeleteX, kBagY}); break;
            case Gesture::DropOnOverlap: Drag(CanvasOf(dragged), overlap); break;
            case Gesture::TapForCard:
                world->Tap(overlap.x, overlap.y);
                world->Advance(0.3f);
                EXPECT_EQ(message->icon_item->sprite(), inventory->GetWeaponIcon(3));
                break;
        }
        EXPECT_EQ(Levels(inventory->weapons), c.after);
        ExpectConsistent(Tab::Weapons);
        if (c.gesture == Gesture::DropOnOverlap && c.after == c.items) {
            EXPECT_EQ(dragged->position, over_at);
            EXPECT_EQ(over->position, dragged_at);
        }
    }
}

// Press, drop target and drawing agree at every point of randomly piled tabs, boxes included.
TEST_F(InventoryTest, HitOrderFollowsDrawOrderEverywhere) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        engine::Random::InitState(seed);
        Load(Tab::Armor, {1, 2, 3, 4, 5}, {1, 1});
        for (const auto* list : {&inventory->armor, &inventory->armor_box})
            for (const auto& ref : *list)
                PlaceAt(ref.get(), {engine::Random::Range(250.f, 470.f), engine::Random::Range(900.f, 1000.f)});
        world->Step();
        for (float x = 200.f; x <= 520.f; x += 16.f)
            for (float y = 850.f; y <= 1050.f; y += 16.f)
                ASSERT_EQ(inventory->GetItemWithPosition(camera->CanvasToWorldPoint({x, y}), Tab::Armor),
                          DrawnOnTop({x, y}))
                    << x << "," << y;
        // A box keeps lying over the items after an item is made on top of it.
        INode* box = inventory->armor_box.back().get();
        inventory->InstanceEquipmentIcon(7, Tab::Armor, box->position, false);
        world->Step();
        EXPECT_EQ(DrawnOnTop(CanvasOf(box)), box);
        EXPECT_EQ(inventory->GetItemWithPosition(box->position, Tab::Armor), box);
    }
}

TEST_F(InventoryTest, MergingAtTheMaximumLevelIsRefused) {
    const int max = GameConfig::Instance->max_weapons_level;
    Load(Tab::Weapons, {max, max});
    INode* held = inventory->GetEquipments(0, Tab::Weapons);
    const engine::Vec3 home = held->position;
    Drag(ItemAt(Tab::Weapons, 0), ItemAt(Tab::Weapons, 1));
    EXPECT_EQ(message->text_message->text(), AppLanguages::Text_max_level_item);
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{max, max}));
    EXPECT_EQ(held->transform()->position(), home);
    ExpectConsistent(Tab::Weapons);

    // The same from the slot: the item goes back into it.
    TearDown();
    SetUp();
    Load(Tab::Weapons, {max}, {}, max);
    Drag(BagOf(Tab::Weapons), ItemAt(Tab::Weapons, 0));
    EXPECT_EQ(UserData::Instance->weapon_equipment_char_level, max);
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{max}));
    ExpectConsistent(Tab::Weapons);
}

// Two level-5 weapons become one level-6 weapon at the target's place; [5, 5, 2] saves as [6, 2].
TEST_F(InventoryTest, AMergeReplacesTwoEntriesByOneOfTheNextLevel) {
    Load(Tab::Weapons, {5, 5, 2});
    INode* target = inventory->GetEquipments(1, Tab::Weapons);
    const engine::Vec3 place = target->position;
    Drag(ItemAt(Tab::Weapons, 0), ItemAt(Tab::Weapons, 1), 0.f);
    EXPECT_FALSE(inventory->is_ready);
    world->Advance(0.6f);
    EXPECT_EQ(Sorted(UserData::Instance->weapons), (std::vector<int>{2, 6}));
    EXPECT_EQ(target->level, 6);
    EXPECT_EQ(target->position, place);
    EXPECT_EQ(target->transform()->localScale(), engine::Vec3(1.f, 1.f, 1.f));
    EXPECT_NE(target->GetIcon(), nullptr);
    EXPECT_EQ(target->GetIcon(), inventory->GetWeaponIcon(6));
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 2);
    EXPECT_TRUE(inventory->is_ready);
}

// Touches during an animation are ignored, so nothing can be taken twice; a box opened by the
// tutorial while an item is held leaves the save equal to what is on screen.
TEST_F(InventoryTest, SimultaneousSourcesNeitherDuplicateNorLose) {
    Load(Tab::Weapons, {5, 5, 2}, {1, 1});
    world->PointerDown(ItemAt(Tab::Weapons, 0).x, ItemAt(Tab::Weapons, 0).y);
    world->PointerMove(ItemAt(Tab::Weapons, 1).x, ItemAt(Tab::Weapons, 1).y);
    world->PointerUp(ItemAt(Tab::Weapons, 1).x, ItemAt(Tab::Weapons, 1).y);
    // The merge runs: a new drag of the target and a tap on a box are both ignored.
    const engine::Vec2 target = ItemAt(Tab::Weapons, 1);
    Drag(target, {kDeleteX, kBagY}, 0.f);
    world->Tap(100.f, 1040.f);
    world->Advance(0.6f);
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{2, 6}));
    EXPECT_EQ(inventory->weapons_box.size(), 2u);
    ExpectConsistent(Tab::Weapons);

    // Hold an item and force the boxes open meanwhile, then put it down.
    world->PointerDown(ItemAt(Tab::Weapons, 0).x, ItemAt(Tab::Weapons, 0).y);
    world->PointerMove(kFreeSpot.x, kFreeSpot.y);
    inventory->ForceUnboxInTab();
    world->PointerUp(kFreeSpot.x, kFreeSpot.y);
    world->Advance(0.6f);
    EXPECT_TRUE(inventory->weapons_box.empty());
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{1, 1, 2, 6}));
    ExpectConsistent(Tab::Weapons);
}

TEST_F(InventoryTest, TapsOpenBoxesAndShowTheCardUntilTheNextRelease) {
    Load(Tab::Weapons, {3}, {2});
    int taps = 0;
    Inventory::on_tap_any_where = [&taps] { ++taps; };
    const engine::Vec2 box = CanvasOf(inventory->weapons_box[0].get());
    world->PointerDown(box.x, box.y);  // the press opens it
    EXPECT_TRUE(inventory->weapons_box.empty());
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{2, 3}));
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 2);
    EXPECT_EQ(taps, 0);  // a box press is not reported
    world->PointerUp(box.x, box.y);
    ExpectConsistent(Tab::Weapons);

    // A press and a release less than 0.1 world units apart is a tap: the card shows.
    const engine::Vec2 item = ItemAt(Tab::Weapons, 0);
    const engine::Vec3 resting = inventory->GetEquipments(0, Tab::Weapons)->position;
    world->PointerDown(item.x, item.y);
    world->PointerMove(item.x + 5.f, item.y + 5.f);
    world->PointerUp(item.x + 5.f, item.y + 5.f);
    EXPECT_EQ(taps, 1);
    world->Advance(0.3f);
    EXPECT_TRUE(message->transform_ui_information->gameObject()->activeSelf());
    EXPECT_EQ(inventory->GetEquipments(0, Tab::Weapons)->position, resting);
    // The next release anywhere closes it.
    world->Tap(kOutside.x, kOutside.y);
    EXPECT_FALSE(message->transform_ui_information->gameObject()->activeSelf());

    // A quick second tap, released while the card still pops in, closes it when the pop-in ends.
    world->Tap(item.x, item.y);
    world->Tap(kFreeSpot.x, kFreeSpot.y);
    world->Advance(0.2f);
    EXPECT_FALSE(message->transform_ui_information->gameObject()->activeSelf());
}

TEST_F(InventoryTest, PressesWhileADialogIsOpenAreIgnoredButReported) {
    Load(Tab::Weapons, {3}, {2});
    int taps = 0;
    Inventory::on_tap_any_where = [&taps] { ++taps; };
    Dialog::IsEnabled = true;
    Drag(CanvasOf(inventory->weapons_box[0].get()), kFreeSpot);
    Drag(ItemAt(Tab::Weapons, 0), {kDeleteX, kBagY});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(inventory->weapons.size(), 1u);
    EXPECT_EQ(inventory->weapons_box.size(), 1u);
}

// With 4 base slots, a tab holding two items and two boxes is full: the fifth craft shows the
// no-space message and makes nothing.
TEST_F(InventoryTest, CraftingRespectsTheCapacityCountingBoxes) {
    Load(Tab::Weapons, {1, 2}, {1});
    EXPECT_FALSE(inventory->NoticeMaxEquipmentInInventory());
    EXPECT_TRUE(inventory->InstanceCraftItem());
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 4);
    EXPECT_EQ(Sorted(UserData::Instance->weapons_box), (std::vector<int>{1, 1}));
    EXPECT_TRUE(inventory->IsTabFullItem());
    EXPECT_TRUE(inventory->NoticeMaxEquipmentInInventory());
    EXPECT_EQ(message->text_message->text(), "No space for weapon!!!");
    EXPECT_FALSE(inventory->InstanceCraftItem());
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 4);
    ExpectConsistent(Tab::Weapons);
    // A slot gear's extra slot makes room.
    Contains::Inventory_weapon_quantity_added = 1;
    EXPECT_FALSE(inventory->NoticeMaxEquipmentInInventory());
    EXPECT_TRUE(inventory->InstanceCraftItem());
    // Every crafted box opens into a level-1 item of the tab shown; opening never checks room.
    inventory->ForceUnboxInTab();
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 5);
    ExpectConsistent(Tab::Weapons);
    inventory->SwitchTab(Tab::Trinket);
    EXPECT_TRUE(inventory->InstanceCraftItem());
    EXPECT_EQ(UserData::Instance->trinket_box, (std::vector<int>{1}));
}

TEST_F(InventoryTest, ACraftWithoutABoxInThePoolSpendsNothing) {
    boxes_in_pool = 1;
    SetUp();  // pools of one box, not growing
    Load(Tab::Armor, {});
    EXPECT_TRUE(inventory->InstanceCraftItem());
    EXPECT_FALSE(inventory->InstanceCraftItem());
    EXPECT_EQ(Inventory::Count(Tab::Armor), 1);
    ExpectConsistent(Tab::Armor);
}

TEST_F(InventoryTest, LoadingSkipsEmptyEntriesAndScattersInsideTheRegion) {
    UserData::Instance->shield = {3, 0, -2, 2};
    UserData::Instance->shield_box = {1};
    UserData::Instance->trinket = {6};
    BuildBags();
    BuildInventory();
    EXPECT_EQ(Levels(inventory->shield), (std::vector<int>{2, 3}));
    EXPECT_EQ(Levels(inventory->shield_box), (std::vector<int>{1}));
    EXPECT_EQ(UserData::Instance->shield, (std::vector<int>{3, 0, -2, 2}));  // left as saved
    EXPECT_EQ(Inventory::Count(Tab::Shield), 3);
    EXPECT_EQ(Inventory::Count(Tab::Trinket), 1);
    EXPECT_EQ(inventory->GetTabId(), Tab::Weapons);
    for (const auto* list : {&inventory->shield, &inventory->shield_box, &inventory->trinket}) {
        for (const auto& node : *list) {
            EXPECT_TRUE(inventory->IsPositionInRangeGrid(node->position));
            EXPECT_TRUE(node->IsBusy() == (list == &inventory->shield_box));
        }
    }
    // Only the current tab is shown.
    EXPECT_TRUE(inventory->transform_tab_weapon->gameObject()->activeSelf());
    EXPECT_FALSE(inventory->transform_tab_shield->gameObject()->activeSelf());
    inventory->SwitchTab(Tab::Shield);
    EXPECT_FALSE(inventory->transform_tab_weapon->gameObject()->activeSelf());
    EXPECT_TRUE(inventory->transform_tab_shield->gameObject()->activeSelf());
    // The region spans the visible width less the margin; y comes from the corners.
    EXPECT_NEAR(inventory->position_region_top_left.x, 0.5f - camera->aspect() * camera->orthographicSize(), 1e-4f);
    EXPECT_NEAR(inventory->position_region_top_left.y, camera->CanvasToWorldPoint({0.f, 865.f}).y, 1e-4f);
}

TEST_F(InventoryTest, QueriesTheTutorialUses) {
    Load(Tab::Weapons, {4, 2, 7, 2, 4}, {1});
    const auto pair = inventory->GetRandomPositionTwoItemInTabWithSameLevel();
    ASSERT_EQ(pair.size(), 2u);  // the first item with a later partner, and that partner
    EXPECT_EQ(pair[0], inventory->GetEquipments(0, Tab::Weapons)->position);
    EXPECT_EQ(pair[1], inventory->GetEquipments(4, Tab::Weapons)->position);
    EXPECT_TRUE(inventory->IsTabHaveItem());
    EXPECT_NE(inventory->GetPositionAnItem(), Vector::Vector3Null);
    EXPECT_EQ(inventory->GetEquipments(5, Tab::Weapons), nullptr);
    EXPECT_EQ(inventory->GetEquipments(0, Tab::None), nullptr);
    EXPECT_EQ(inventory->GetItemWithPosition(inventory->weapons[0]->position, Tab::None), nullptr);
    // Boxes lie on top of items.
    inventory->weapons_box[0]->SetPosition(inventory->weapons[0]->position);
    EXPECT_EQ(inventory->GetItemWithPosition(inventory->weapons[0]->position, Tab::Weapons),
              inventory->weapons_box[0].get());
    inventory->SwitchTab(Tab::Armor);
    EXPECT_FALSE(inventory->IsTabHaveItem());
    EXPECT_EQ(inventory->GetPositionAnItem(), Vector::Vector3Null);
    EXPECT_TRUE(inventory->GetRandomPositionTwoItemInTabWithSameLevel().empty());
}

TEST(EquipmentIconTest, NamesHaveAtLeastTwoDigits) {
    engine::testing::HeadlessWorld world;
    EquipmentIcon icons;
    icons.PrefixName = "weapon_";
    icons.iconAtlas = "items";
    ASSERT_NE(icons.GetIcon(7), nullptr);
    EXPECT_EQ(icons.GetIcon(7)->name, "weapon_07");
    EXPECT_EQ(icons.GetIcon(30)->name, "weapon_30");
    EXPECT_EQ(icons.GetIcon(123), nullptr);
    EXPECT_EQ(icons.GetIcon(0), nullptr);
}

}  // namespace
