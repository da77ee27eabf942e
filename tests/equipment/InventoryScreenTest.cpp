#include <filesystem>

#include "InventoryFixture.h"
#include "engine/Button.h"
#include "equipment/DeleteUndo.h"
#include "equipment/InventoryBulkMerge.h"
#include "engine/Random.h"
#include "equipment/InventoryLayout.h"

namespace {

using Tab = TabInventoryId;

class InventoryScreenTest : public InventoryFixture {};

// A tab at the capacity with every slot gear (14 objects), loaded from the save or filled by
// crafting and opening: no object covers another by more than the jitter allows, and a press
// on each object's centre takes that object.
TEST_F(InventoryScreenTest, AFullTabDoesNotPile) {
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
TEST_F(InventoryScreenTest, AnOverfullTabStillPlacesInsideTheRegion) {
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
TEST_F(InventoryScreenTest, TheCardClosesOnAReleaseTheInterfaceTook) {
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

// Merge all: lowest level first, the merged item pairing again, one animation after another,
// and the file written once, at the end.
TEST_F(InventoryScreenTest, MergeAllMergesTheShownTabLowestFirstAndSavesOnce) {
    Load(Tab::Weapons, {5, 1, 3, 1, 2, 5, 7});
    auto* bulk = engine::GameObject::Create("MergeAll")->AddComponent<InventoryBulkMerge>();
    auto* button = engine::GameObject::Create("button")->AddComponent<engine::Button>();
    bulk->button = engine::Ref<engine::Button>(button);
    world->Step();
    EXPECT_TRUE(button->interactable());
    INode* held = nullptr;
    INode* target = nullptr;
    ASSERT_TRUE(InventoryBulkMerge::NextPair(*inventory, Tab::Weapons, held, target));
    EXPECT_EQ(held, inventory->GetEquipments(1, Tab::Weapons));
    EXPECT_EQ(target, inventory->GetEquipments(3, Tab::Weapons));

    SaveGame::file_path = world->dataDir() + "/data.dat";
    std::filesystem::remove(SaveGame::file_path);
    bulk->InteractMergeAll();
    world->Advance(0.3f);
    EXPECT_TRUE(bulk->running());
    EXPECT_FALSE(inventory->is_ready);  // touches wait for the merges
    EXPECT_FALSE(std::filesystem::exists(SaveGame::file_path));
    world->Advance(3.f);
    SaveGame::Flush();
    EXPECT_FALSE(bulk->running());
    // 1+1 = 2, 2+2 = 3, 3+3 = 4, then 5+5 = 6; 7 stays alone.
    EXPECT_EQ(bulk->merged(), 4);
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{4, 6, 7}));
    ExpectConsistent(Tab::Weapons);
    EXPECT_TRUE(inventory->is_ready);
    EXPECT_TRUE(std::filesystem::exists(SaveGame::file_path));
    world->Step();
    EXPECT_FALSE(button->interactable());  // nothing left to merge

    // Nothing happens while a dialog is open or in a tab without pairs.
    inventory->InstanceEquipmentIcon(4, Tab::Weapons, inventory->GetFreePosition(Tab::Weapons), false);
    world->Step();
    EXPECT_TRUE(button->interactable());
    Dialog::IsEnabled = true;
    bulk->InteractMergeAll();
    world->Advance(1.f);
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{4, 4, 6, 7}));
    Dialog::IsEnabled = false;
    inventory->SwitchTab(Tab::Armor);
    world->Step();
    EXPECT_FALSE(button->interactable());
}

// A delete offers an undo for a few seconds: pressed, the item is back with its level; left
// alone, the deletion is written to the file when the offer ends, not before.
TEST_F(InventoryScreenTest, ADeleteCanBeUndoneAndIsSavedWhenTheOfferEnds) {
    Load(Tab::Weapons, {4, 7, 2});
    auto* undo = engine::GameObject::Create("DeleteUndo")->AddComponent<DeleteUndo>();
    SaveGame::file_path = world->dataDir() + "/data.dat";
    std::filesystem::remove(SaveGame::file_path);
    INode* seven = inventory->GetEquipments(1, Tab::Weapons);
    const engine::Vec3 was = seven->position;
    Drag(CanvasOf(seven), {kDeleteX, kBagY});
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{2, 4}));
    EXPECT_TRUE(undo->offered());
    undo->InteractUndo();
    EXPECT_FALSE(undo->offered());
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(inventory->weapons.back()->position, was);  // back where it lay
    EXPECT_EQ(Inventory::Count(Tab::Weapons), 3);
    ExpectConsistent(Tab::Weapons);

    Drag(ItemAt(Tab::Weapons, 0), {kDeleteX, kBagY});
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{2, 7}));
    world->Advance(undo->seconds - 1.f);
    SaveGame::Flush();
    EXPECT_TRUE(undo->offered());
    EXPECT_FALSE(std::filesystem::exists(SaveGame::file_path));
    world->Advance(1.5f);
    SaveGame::Flush();
    EXPECT_FALSE(undo->offered());
    EXPECT_TRUE(std::filesystem::exists(SaveGame::file_path));
    undo->InteractUndo();  // too late: nothing comes back
    EXPECT_EQ(Levels(inventory->weapons), (std::vector<int>{2, 7}));
    ExpectConsistent(Tab::Weapons);
}

}  // namespace
