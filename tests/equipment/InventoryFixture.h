/*
 * Builds a playable inventory scene without a window, drives it with pointer events and checks
 * that the saved data still matches the objects. SetUp makes the world, camera, pools and message
 * panel; a test then calls Load, or fills the lists in UserData and calls BuildBags and
 * BuildInventory in that order. Gestures go in through Drag or the world's pointer calls, and
 * results come back through Levels, DrawnOnTop and ExpectConsistent. The save, the configuration
 * and several flags are statics shared with the game code, so each SetUp puts them back to a known
 * state. The raw pointers kept here refer to objects of the current world and go stale when it is
 * replaced.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "HeadlessWorld.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GfxSystems.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Renderer2D.h"
#include "equipment/EquipmentIcon.h"
#include "equipment/EquipmentTemplates.h"
#include "equipment/GiftBox.h"
#include "equipment/INode.h"
#include "equipment/Inventory.h"
#include "equipment/UIInventory.h"
#include "equipment/UIMid.h"
#include "services/ActionEventDispatcher.h"
#include "services/PoolFx.h"
#include "services/PoolFxRegister.h"
#include "services/PoolGlobal.h"
#include "services/PoolGlobalRegister.h"
#include "ui/Dialog.h"
#include "ui/UIMessage.h"

// The inventory with the game's tables and templates, its pools, the four bags and the delete
// icon laid out as on the game screen, and the message panel. Points are canvas pixels.
class InventoryFixture : public ::testing::Test {
protected:
    // Where the bags and the delete icon sit (centres, canvas pixels), as in the game.
    static constexpr float kBagY = 670.f;
    // Centres are 120 pixels apart and the images 112 wide, so neighbouring bags leave a gap of 8:
    // the weapon bag spans x 16 to 128 and the armor bag starts at 136.
    static constexpr float kWeaponBagX = 72.f, kArmorBagX = 192.f, kShieldBagX = 312.f, kTrinketBagX = 432.f;
    // Only 112 pixels from the trinket bag, so the two images meet at x = 488 with no gap.
    static constexpr float kDeleteX = 544.f;
    // A free spot of the drop region and a spot above it, in the battle.
    static constexpr engine::Vec2 kFreeSpot{600.f, 1040.f};
    // Canvas y grows downwards, so 300 is above both the bag row at 670 and the region's top
    // corner at 865.
    static constexpr engine::Vec2 kOutside{360.f, 300.f};

    // Tests also call this by hand to start over with other pool sizes. It renews camera,
    // canvas_root and message, but tabs and inventory are usable only after BuildBags and
    // BuildInventory have run again.
    void SetUp() override {
        // The explicit reset matters because make_unique would finish building the new world
        // before the assignment destroyed the old one.
        world.reset();  // one engine at a time: a case may start over inside a test
        world = std::make_unique<engine::testing::HeadlessWorld>(77u);
        engine::GfxSystems::Ensure();
        // The path is static and an earlier case may have set it. A test that checks the file sets
        // its own path after this point.
        SaveGame::file_path.clear();
        Contains::ResetRuntimeValues();
        *GameConfig::Instance = GameConfig{};
        // A fresh save replaces the old one, so saved lists must be filled after SetUp, and
        // pointers into the former lists are no longer valid.
        UserData::Instance = std::make_unique<UserData>();
        Dialog::IsEnabled = false;
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        engine::GameObject::Create("app")->AddComponent<AppManager>();  // the game's tables
        engine::GameObject::Create("PoolGlobal")->AddComponent<PoolGlobal>();
        engine::GameObject::Create("PoolFx")->AddComponent<PoolFx>();
        // The pools built next refer to these templates by id, so registration comes first.
        EquipmentTemplates::RegisterAll();
        BuildPools(items_in_pool);
        BuildMessages();
    }

    void TearDown() override {
        // Tests install lambdas that capture a local counter by reference. Left in place, the
        // callback would outlive that counter.
        Inventory::on_tap_any_where = nullptr;
        Dialog::IsEnabled = false;
    }

    // The parameter sizes each of the four item pools, while the box pool takes its size from
    // boxes_in_pool.
    void BuildPools(int items) {
        engine::GameObject* go = engine::GameObject::Create("pools");
        // Both lists are filled while the object is inactive, so nothing that runs on activation
        // can find them empty. The other builders here follow the same pattern.
        go->SetActive(false);
        using G = PoolEnums::PoolGlobalId;
        auto* reg = go->AddComponent<PoolGlobalRegister>();
        // The final false keeps a pool from growing. With boxes_in_pool = 1 the first craft
        // succeeds and the second returns false, so a test with many objects must raise the sizes
        // before SetUp.
        reg->poolData = {{G::WeaponIcon, EquipmentTemplates::kWeapon, items, false},
                         {G::ArmorIcon, EquipmentTemplates::kArmor, items, false},
                         {G::ShieldIcon, EquipmentTemplates::kShield, items, false},
                         {G::TrinketIcon, EquipmentTemplates::kTrinket, items, false},
                         {G::Box, EquipmentTemplates::kBox, boxes_in_pool, false}};
        auto* fx = go->AddComponent<PoolFxRegister>();
        // Unlike the item pools, these start with a single entry and have the last flag set to
        // true.
        fx->poolData = {{PoolEnums::PoolFxId::fx_merge, EquipmentTemplates::kFxMerge, 1, true},
                        {PoolEnums::PoolFxId::fx_unbox, EquipmentTemplates::kFxUnbox, 1, true}};
        go->SetActive(true);
    }

    void BuildMessages() {
        engine::GameObject* canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("UIMessage", canvas->transform());
        go->SetActive(false);
        message = go->AddComponent<UIMessage>();
        auto frame = [&](const char* name) {
            engine::RectTransform* rt = engine::RectTransform::Create(name, go->transform(), {100.f, 100.f});
            return rt->transform();
        };
        engine::Transform* card = frame("card");
        // The card starts hidden, so a test can read its activeSelf to tell whether a tap has
        // shown it.
        card->gameObject()->SetActive(false);
        message->transform_ui_information = engine::Ref<engine::Transform>(card);
        message->panel_information = engine::Ref<engine::Transform>(frame("card_panel"));
        engine::Transform* short_message = frame("message");
        short_message->gameObject()->SetActive(false);
        message->transform_ui_message = engine::Ref<engine::Transform>(short_message);
        message->panel_message = engine::Ref<engine::Transform>(frame("message_panel"));
        message->text_message =
            engine::Ref<engine::Text>(frame("text")->gameObject()->AddComponent<engine::Text>());
        auto* icon = frame("icon")->gameObject()->AddComponent<engine::Image>();
        icon->SetRaycastTarget(false);  // the card's picture takes no press, as in the game
        message->icon_item = engine::Ref<engine::Image>(icon);
        go->SetActive(true);
        // BuildBags parents its objects to this canvas, so it has to run after BuildMessages.
        canvas_root = canvas->transform();
    }

    // The bags and the delete icon; `half` is the half size of their hit boxes (world units).
    UIMid* BuildBags(float half = 0.5f) {
        engine::GameObject* go = engine::GameObject::Create("UIMid", canvas_root);
        go->SetActive(false);
        auto* mid = go->AddComponent<UIMid>();
        auto image = [&](float x) {
            engine::RectTransform* rt = engine::RectTransform::Create("bag", go->transform());
            // Place takes the top left corner and the size, so half of 112 is subtracted from the
            // centre. For the weapon bag at 72, 670 the corner is 16, 614.
            rt->Place(x - 56.f, kBagY - 56.f, 112.f, 112.f);
            auto* img = rt->gameObject()->AddComponent<engine::Image>();
            img->SetRaycastTarget(false);  // the inventory, not the interface, takes these presses
            return engine::Ref<engine::Image>(img);
        };
        mid->image_icon_weapons = image(kWeaponBagX);
        mid->image_icon_armor = image(kArmorBagX);
        mid->image_icon_shield = image(kShieldBagX);
        mid->image_icon_trinkets = image(kTrinketBagX);
        mid->deleteIcon = image(kDeleteX);
        mid->half_width_bag_icon = half;
        mid->half_height_bag_icon = half;
        mid->weapon_icons.PrefixName = "weapon_";
        mid->armor_icons.PrefixName = "armor_";
        mid->shield_icons.PrefixName = "shield_";
        mid->trinket_icons.PrefixName = "trinket_";
        go->SetActive(true);
        tabs = engine::GameObject::Create("UIInventory", canvas_root)->AddComponent<UIInventory>();
        return mid;
    }

    // The inventory over the saved lists as they stand; the region is the game's drop zone.
    Inventory* BuildInventory() {
        engine::GameObject* go = engine::GameObject::Create("Inventory");
        go->SetActive(false);
        auto* inv = go->AddComponent<Inventory>();
        inv->camera = engine::Ref<engine::Camera>(camera);
        auto at = [&](const char* name, float x, float y) {
            engine::GameObject* c = engine::GameObject::Create(name, go->transform());
            // The corners and tabs are given in canvas pixels but stored in world units, so the
            // camera must exist by now.
            c->transform()->SetPosition(camera->CanvasToWorldPoint({x, y}));
            return engine::Ref<engine::Transform>(c->transform());
        };
        // Only the y of these corners shapes the region: its x range comes from the camera's
        // visible width less a margin, so moving 55 or 665 does not narrow it.
        inv->transform_region_top_left = at("tl", 55.f, 865.f);
        inv->transform_region_bottom_right = at("br", 665.f, 1065.f);
        // The four tabs can share one spot because only the current one is active.
        inv->transform_tab_weapon = at("weapons", 360.f, 640.f);
        inv->transform_tab_armor = at("armor", 360.f, 640.f);
        inv->transform_tab_shield = at("shield", 360.f, 640.f);
        inv->transform_tab_trinket = at("trinket", 360.f, 640.f);
        auto icons = [](const char* prefix) {
            auto icon = std::make_shared<EquipmentIcon>();
            icon->PrefixName = prefix;
            icon->iconAtlas = "items";
            return std::shared_ptr<const EquipmentIcon>(icon);
        };
        inv->weapon_icons = icons("weapon_");
        inv->armor_icons = icons("armor_");
        inv->shield_icons = icons("shield_");
        inv->trinket_icons = icons("trinket_");
        // Activation turns the saved lists into objects. Levels written to UserData later do not
        // appear in the scene by themselves.
        go->SetActive(true);
        inventory = inv;
        return inv;
    }

    // Saved lists of one kind, then the scene (bags first), with every item at a known place:
    // item i at x = 100 + 120 i on canvas y 950, boxes on y 1040 from x = 100.
    void Load(TabInventoryId kind, std::vector<int> items, std::vector<int> boxes = {}, int equipped = 0) {
        *UserData::Instance->GetEquipmentArrayLevel(kind) = items;
        *UserData::Instance->GetBoxArrayLevel(kind) = boxes;
        // Stored before the bags are built, so the scene starts with the slot already holding this
        // level.
        SetEquipped(kind, equipped);
        BuildBags();
        BuildInventory();
        // The inventory opens on the weapons tab, so other kinds have to be switched to before
        // they can be touched.
        inventory->SwitchTab(kind);
        auto place = [&](INode* node, float x, float y) {
            const engine::Vec3 p = camera->CanvasToWorldPoint({x, y});
            node->SetPosition(p);
            node->SetRendererPosition(p);
        };
        // Replaces the random places given on loading. Item 2 lands at x = 340 and item 4 at 580;
        // a sixth would be at 700, past the 665 corner.
        for (std::size_t i = 0; i < inventory->Items(kind)->size(); ++i)
            place((*inventory->Items(kind))[i].get(), 100.f + 120.f * static_cast<float>(i), 950.f);
        // Four boxes end at x = 460. A fifth would lie at 580, only 20 pixels from kFreeSpot,
        // which would then no longer be free.
        for (std::size_t i = 0; i < inventory->Boxes(kind)->size(); ++i)
            place((*inventory->Boxes(kind))[i].get(), 100.f + 120.f * static_cast<float>(i), 1040.f);
        world->Step();
    }

    // Changes the save only and does not touch a bag already built. Level 0 means an empty slot,
    // and any kind not listed falls to the trinket.
    static void SetEquipped(TabInventoryId kind, int level) {
        UserData& u = *UserData::Instance;
        switch (kind) {
            case TabInventoryId::Weapons: u.weapon_equipment_char_level = level; break;
            case TabInventoryId::Armor: u.armor_equipment_char_level = level; break;
            case TabInventoryId::Shield: u.shield_equipment_char_level = level; break;
            default: u.trinket_equipment_char_level = level; break;
        }
    }

    // Uses the resting place, not where the icon is drawn, so the two can differ while an item is
    // held or animated.
    engine::Vec2 CanvasOf(const INode* node) const { return camera->WorldToCanvasPoint(node->position); }
    // Puts an object at a canvas point (resting place and drawing).
    void PlaceAt(INode* node, engine::Vec2 canvas) const {
        // Hit tests read the resting place and the player sees the renderer. Setting just one
        // would make touch and picture disagree.
        const engine::Vec3 p = camera->CanvasToWorldPoint(canvas);
        node->SetPosition(p);
        node->SetRendererPosition(p);
    }
    // The object whose icon is drawn last among those whose hit box holds the canvas point:
    // what the player sees on top there.
    INode* DrawnOnTop(engine::Vec2 canvas) const {
        const engine::Vec3 p = camera->CanvasToWorldPoint(canvas);
        INode* top = nullptr;
        // The order runs from back to front, so each later match overwrites the earlier one and
        // the last is the topmost. This gives tests an answer reached without GetItemWithPosition
        // to compare it with.
        for (engine::Renderer2D* r : engine::Renderer2D::DrawOrder()) {
            // An item's renderer sits on a child object, so the node is looked up on the parent.
            // Renderers of anything else yield null and are skipped.
            engine::Transform* parent = r->transform()->parent();
            INode* node = parent ? parent->gameObject()->GetComponent<INode>() : nullptr;
            // Objects in hidden tabs are left out, since the player cannot see them.
            if (node == nullptr || !node->gameObject()->activeInHierarchy()) continue;
            // The comparison is strict: a point exactly half a width or half a height away is a
            // miss.
            if (std::fabs(p.x - node->position.x) < inventory->half_width_item_grid &&
                std::fabs(p.y - node->position.y) < inventory->half_height_item_grid)
                top = node;
        }
        return top;
    }
    engine::Vec2 ItemAt(TabInventoryId kind, int i) const {
        // The index is not checked and must be below the list's size. It refers to the list as it
        // is now, so a merge or delete can make the same index mean another item.
        return CanvasOf((*inventory->Items(kind))[static_cast<std::size_t>(i)].get());
    }
    engine::Vec2 BagOf(TabInventoryId kind) const {
        switch (kind) {
            case TabInventoryId::Weapons: return {kWeaponBagX, kBagY};
            case TabInventoryId::Armor: return {kArmorBagX, kBagY};
            case TabInventoryId::Shield: return {kShieldBagX, kBagY};
            default: return {kTrinketBagX, kBagY};
        }
    }

    // Press, move in two steps (past the drag threshold), release; then let animations end.
    void Drag(engine::Vec2 from, engine::Vec2 to, float settle = 0.6f) {
        // A drag from 100, 950 to 220, 950 passes through 160, 950. The ends must be at least 0.1
        // world units apart, or the release counts as a tap. A settle of 0 leaves a merge still
        // running, for tests that look at the middle of it.
        world->PointerDown(from.x, from.y);
        world->PointerMove((from.x + to.x) / 2.f, (from.y + to.y) / 2.f);
        world->PointerMove(to.x, to.y);
        world->PointerUp(to.x, to.y);
        world->Advance(settle);
    }

    std::vector<int> Levels(const std::vector<engine::Ref<INode>>& list) const {
        std::vector<int> out;
        // References whose object is gone are skipped, so the result can be shorter than the list
        // and a comparison with the save then fails.
        for (const auto& ref : list)
            if (const INode* node = ref.get()) out.push_back(node->level);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Works on a copy, so the saved list keeps its own order.
    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // What must hold after every change: the save's lists are the objects' levels, and the
    // counter is items plus boxes.
    void ExpectConsistent(TabInventoryId kind) const {
        // Order is ignored: a save of 5, 5, 3 equals objects of 3, 5, 5. Entries of zero or below
        // stay in the save but get no object, so this check does not fit a list loaded with them.
        EXPECT_EQ(Sorted(*UserData::Instance->GetEquipmentArrayLevel(kind)), Levels(*inventory->Items(kind)));
        EXPECT_EQ(Sorted(*UserData::Instance->GetBoxArrayLevel(kind)), Levels(*inventory->Boxes(kind)));
        EXPECT_EQ(Inventory::Count(kind),
                  static_cast<int>(inventory->Items(kind)->size() + inventory->Boxes(kind)->size()));
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    engine::Camera* camera = nullptr;
    engine::Transform* canvas_root = nullptr;
    UIMessage* message = nullptr;
    UIInventory* tabs = nullptr;
    Inventory* inventory = nullptr;
    // Both sizes are read only while SetUp builds the pools, so a change takes effect at the next
    // SetUp.
    int boxes_in_pool = 8;
    int items_in_pool = 8;
};
