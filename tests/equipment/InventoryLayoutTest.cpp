#include "InventoryFixture.h"
#include "engine/Random.h"
#include "equipment/InventoryLayout.h"

namespace {

using Tab = TabInventoryId;

class InventoryLayoutTest : public InventoryFixture {};

// A tab at the capacity with every slot gear (14 objects), loaded from the save or filled by
// crafting and opening: no object covers another by more than the jitter allows, and a press
// on each object's centre takes that object.
TEST_F(InventoryLayoutTest, AFullTabDoesNotPile) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        for (bool crafted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (crafted ? " crafted" : " loaded"));
            items_in_pool = boxes_in_pool = 16;
            TearDown();
            SetUp();
            engine::Random::InitState(seed);
            if (!crafted) {
                UserData::Instance->weapons = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
                UserData::Instance->weapons_box = {1, 1, 1, 1};
            }
            BuildBags();
            Contains::Inventory_weapon_quantity_added = 10;  // after the panel has read the (unbought) gears
            BuildInventory();
            if (crafted) {
                while (inventory->InstanceCraftItem()) {
                }
                while (inventory->weapons_box.size() > 4) inventory->weapons_box.back()->TouchBusy();
            }
            ASSERT_EQ(Inventory::Count(Tab::Weapons), 14);
            const float worst = InventoryLayout::WorstOverlap(inventory->weapons_box, inventory->weapons,
                                                              inventory->half_width_item_grid,
                                                              inventory->half_height_item_grid);
            EXPECT_LE(worst, 0.1f);
            for (const auto* list : {&inventory->weapons, &inventory->weapons_box})
                for (const auto& ref : *list) {
                    EXPECT_TRUE(inventory->IsPositionInRangeGrid(ref->position));
                    EXPECT_EQ(inventory->GetItemWithPosition(ref->position, Tab::Weapons), ref.get());
                }
            ExpectConsistent(Tab::Weapons);
        }
    }
}

// Past the free cells (more objects than the grid holds) a new object goes where the others
// leave the most room, still inside the region.
TEST_F(InventoryLayoutTest, AnOverfullTabStillPlacesInsideTheRegion) {
    items_in_pool = 30;
    TearDown();
    SetUp();
    UserData::Instance->shield = std::vector<int>(26, 1);
    BuildBags();
    BuildInventory();
    for (const auto& ref : inventory->shield) EXPECT_TRUE(inventory->IsPositionInRangeGrid(ref->position));
    EXPECT_LT(InventoryLayout::WorstOverlap({}, inventory->shield, inventory->half_width_item_grid,
                                            inventory->half_height_item_grid),
              1.f);
}

// A release on an interface control (which the inventory never sees) closes the card too.
TEST_F(InventoryLayoutTest, TheCardClosesOnAReleaseTheInterfaceTook) {
    Load(Tab::Weapons, {3});
    engine::RectTransform* control = engine::RectTransform::Create("control", canvas_root, {100.f, 60.f});
    control->Place(300.f, 760.f, 100.f, 60.f);
    control->gameObject()->AddComponent<engine::Image>();  // a raycast target, as a tab button is
    const engine::Vec2 item = ItemAt(Tab::Weapons, 0);
    world->Tap(item.x, item.y);
    world->Advance(0.3f);
    ASSERT_TRUE(message->transform_ui_information->gameObject()->activeSelf());
    world->Tap(350.f, 790.f);
    EXPECT_FALSE(message->transform_ui_information->gameObject()->activeSelf());
}

}  // namespace
