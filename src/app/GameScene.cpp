// The game scene "3.Scene-Dev": its services and the frames of the game screen. Each zone is
// filled by its own builder, so the parts of the game add their content zone by zone.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "BattlePanels.h"
#include "GameScenes.h"
#include "tutorial/GameTutorialTargets.h"
#include "SceneBuild.h"

#include "battle/BattleTemplates.h"
#include "core/GameBundle.h"
#include "core/UserData.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Storage.h"
#include "equipment/CharInformation.h"
#include "equipment/DeleteUndo.h"
#include "equipment/EquipmentIcon.h"
#include "equipment/EquipmentTemplates.h"
#include "equipment/INode.h"
#include "equipment/InventoryLayout.h"
#include "equipment/Inventory.h"
#include "equipment/InventoryBulkMerge.h"
#include "equipment/UIBottom.h"
#include "equipment/UIInventory.h"
#include "equipment/UIMid.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/FitImageRender.h"
#include "services/PoolFx.h"
#include "services/PoolFxRegister.h"
#include "services/PoolGlobal.h"
#include "services/PoolGlobalRegister.h"
#include "services/SoundRegister.h"
#include "shop/IapData.h"
#include "ui/Dialog.h"
#include "ui/DialogExtension.h"
#include "ui/UIGame.h"
#include "ui/UIHelper.h"
#include "ui/UIMessage.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

// Canvas y of the battle zone's top and bottom edges.
constexpr float kBattleTop = 90.f;
// This is also the top of MiddlePanel, whose rectangle in BuildGameScreen has 600 as a literal.
// Change both together, or the zones overlap or leave a gap.
constexpr float kBattleBottom = 600.f;
// Half the side of an inventory object's hit box, in world units (items are drawn 100 px wide).
constexpr float kItemHalfSize = 0.5f;

using Sound = AudioEnums::SoundId;
// Every effect clip of the game.
const std::pair<Sound, const char*> kEffects[] = {
    {Sound::Fx_Touch_Button, "fx_touch_button"},
    {Sound::Fx_UnBox, "fx_unbox"},
    {Sound::Fx_Purchase_Coin_Completed, "fx_purchase_coin_completed"},
    {Sound::Fx_Sword_Woosh, "fx_sword_woosh_1"},
    {Sound::Fx_Sword_Woosh, "fx_sword_woosh_2"},
    {Sound::Fx_Hit_Body, "fx_hit_body_1"},
    {Sound::Fx_Hit_Body, "fx_hit_body_2"},
    {Sound::Fx_Hit_Body, "fx_hit_body_3"},
    {Sound::Fx_Dead, "fx_dead"},
    {Sound::Fx_Wear_Equipment, "fx_wear_equipment"},
    {Sound::Fx_Craft_item, "fx_craft_item"},
    {Sound::Fx_Merge, "fx_merge"},
    {Sound::Fx_Coin, "fx_coin_1"},
    {Sound::Fx_Coin, "fx_coin_2"},
    {Sound::Fx_Coin, "fx_coin_3"},
    {Sound::Fx_Diamond, "fx_diamond"},
    {Sound::Fx_Notice_Boss, "fx_notice_boss"},
    {Sound::Fx_Monster_Attack, "fx_monster_attack"},
    {Sound::Fx_Level_Up, "fx_level_up"},
};

// The shop's tables as the preparation read them; taken by the next build.
struct PreparedShop {
    // Empty when ShopAssets::Load failed; `error` is then the text that BuildDevScene logs.
    std::optional<ShopAssets> assets;
    std::string error;
};
// BuildDevScene tells three states apart: empty means no preparation has finished, so it loads the
// tables itself; filled with assets means they are used as they are; filled without assets means
// the load failed, and it is not tried again.
std::optional<PreparedShop> g_preparedShop;

// The effect clips and the background music, brought in by this scene.
void AddSounds() {
    engine::GameObject::Create("SoundRegister")->AddComponent<SoundRegister>([&](SoundRegister& reg) {
        // The table repeats some ids: its 19 clips cover 14 ids. Each clip becomes an entry of its
        // own, so Fx_Hit_Body is registered three times with different files.
        for (const auto& [id, file] : kEffects) reg.soundItems.push_back({id, engine::Audio::Load(file)});
        reg.musicItems.push_back({AudioEnums::MusicId::Background, engine::Audio::LoadMusic("music_background")});
        reg.IsAutomaticClear = true;
    });
}

// BuildDevScene calls this before it builds any panel, so these components exist by the time
// BuildDropRegion switches on the pool registers and the inventory.
void AddServices() {
    engine::GameObject::Create("ActionEventDispatcher")->AddComponent<ActionEventDispatcher>();
    engine::GameObject::Create("Dialog")->AddComponent<Dialog>();
    engine::GameObject::Create("PoolFx")->AddComponent<PoolFx>();
    engine::GameObject::Create("PoolGlobal")->AddComponent<PoolGlobal>();
    engine::GameObject::Create("GameBundle")->AddComponent<GameBundle>();
    AddSounds();
}

}  // namespace

// Makes the zones but leaves them empty; the later builders receive them as their slots. The
// interface zones hang under SafeZone, so they follow that rectangle, while battleWorld is a
// separate object outside the canvas.
GameScreenSlots BuildGameScreen() {
    GameScreenSlots s;
    engine::GameObject* canvasGo = engine::GameObject::Create("UICanvas");
    // Off until UIHelper has its references and the zones exist, then on again below. The panel
    // builders follow the same pattern, so that a component becomes active with its fields already
    // filled; set new fields before the SetActive(true).
    canvasGo->SetActive(false);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    engine::RectTransform* safe = build::Fill("SafeZone", canvasGo->transform());
    auto* helper = canvasGo->AddComponent<UIHelper>();
    helper->transform_for_zone_safe = engine::Ref<engine::RectTransform>(safe);
    helper->canvas = engine::Ref<engine::Canvas>(canvas);

    engine::Transform* root = safe->transform();
    // Rectangles are {x, y, width, height} with y growing downwards. From the middle panel down
    // they join without gaps: 600 + 140 = 740, 740 + 70 = 810, 810 + 310 = 1120, 1120 + 160 =
    // 1280. PlayPanel (100..200) lies inside BattleArea (90..600) and is created after it.
    s.topBar = build::Frame("TopBar", root, {0, 0, 720, 90});
    s.battleArea = build::Frame("BattleArea", root, {0, kBattleTop, 720, kBattleBottom - kBattleTop});
    s.playPanel = build::Frame("PlayPanel", root, {0, 100, 720, 100});
    s.middlePanel = build::Frame("MiddlePanel", root, {0, 600, 720, 140});
    s.inventoryTabs = build::Frame("InventoryTabs", root, {0, 740, 720, 70});
    s.dropRegion = build::Frame("DropRegion", root, {0, 810, 720, 310});
    s.bottomBar = build::Frame("BottomBar", root, {0, 1120, 720, 160});
    // Created after the other zones, so that the dialogs and messages put here show over them.
    s.overlays = build::Fill("Overlays", root);
    canvasGo->SetActive(true);

    // The battle is seen through the camera: its world root sits where the zone's centre is.
    s.battleWorld = engine::GameObject::Create("BattleWorld")->transform();
    if (engine::Camera* camera = engine::Camera::main()) {
        // The y is (90 + 600) / 2 = 345, so the root goes to the world point under canvas (360,
        // 345). Without a main camera it stays where it was created, so the camera has to be made
        // before this function runs.
        s.battleWorld->SetPosition(camera->CanvasToWorldPoint({360.f, (kBattleTop + kBattleBottom) / 2.f}));
    }
    return s;
}

namespace {

// The icon sprites of each kind of equipment, found by name (the item atlases are split by
// level range).
EquipmentIcon Icons(const char* prefix) {
    EquipmentIcon icons;
    icons.PrefixName = prefix;
    return icons;
}

// An item image centred in its parent's rectangle, popping about its centre and fitted into
// `box` pixels whatever the sprite's size; hidden until it is given an item.
engine::Image* ItemImage(const char* name, engine::Transform* parent, float box) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent, {box, box});
    // Both anchors meet at the parent's centre, so the size set below is the real size in pixels
    // and not a difference from the parent's. A 96 px box in a 112 px bag leaves 8 px on each
    // side.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({box, box});
    rt->SetAnchoredPosition({0.f, 0.f});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    // Hides the picture by disabling the image alone; the object stays active, and with it the
    // FitImageRender added next.
    image->SetEnabled(false);
    rt->gameObject()->AddComponent<FitImageRender>()->size = {box, box};
    return image;
}

using build::OnClick;

}  // namespace

// Returns the UIMid with its image references filled. BuildDevScene hands it to UIGame and to
// BuildDeleteUndo, which reads its deleteIcon.
UIMid* BuildMiddlePanel(engine::RectTransform* slot) {
    engine::Transform* t = slot->transform();
    // Presses on the bags and the delete icon belong to the inventory (drags out of a bag, drops
    // on a bag or the delete icon), so only the two buttons take the pointer here.
    build::Panel("Panel", t, "ui_panel", {0, 0, 720, 140})->SetRaycastTarget(false);
    engine::GameObject* go = engine::GameObject::Create("UIMid", t);
    go->SetActive(false);
    auto* mid = go->AddComponent<UIMid>();
    struct Bag {
        const char* sprite;
        const char* script_name;
        // Address of the UIMid field the loop writes through, so the component must be added
        // before the table is set up.
        engine::Ref<engine::Image>* image;
    };
    const Bag bags[] = {
        {"ui_bag_weapon", "bag:weapon", &mid->image_icon_weapons},
        {"ui_bag_armor", "bag:armor", &mid->image_icon_armor},
        {"ui_bag_shield", "bag:shield", &mid->image_icon_shield},
        {"ui_bag_trinket", "bag:trinket", &mid->image_icon_trinkets},
    };
    // The bags land at x 16, 136, 256 and 376, the last one ending at 488, 12 px before the delete
    // icon. BuildInventoryTabs repeats this start, step and order to keep each tab under its bag,
    // so change both together.
    float x = 16.f;
    for (const Bag& bag : bags) {
        engine::Image* frame = build::Panel(bag.sprite, t, bag.sprite, {x, 14, 112, 112}, false);
        frame->SetRaycastTarget(false);
        *bag.image = engine::Ref<engine::Image>(ItemImage("Item", frame->transform(), 96.f));
        engine::Automation::NameObject(bag.script_name, frame->gameObject());
        x += 120.f;
    }
    engine::Image* trash = build::Panel("Delete", t, "ui_delete", {500, 26, 88, 88}, false);
    trash->SetRaycastTarget(false);
    mid->deleteIcon = engine::Ref<engine::Image>(trash);
    engine::Automation::NameObject("delete_icon", trash->gameObject());
    // Half of a bag's 112 px, in world units (100 px each).
    mid->half_width_bag_icon = 0.56f;
    mid->half_height_bag_icon = 0.56f;
    // AddItemAtlases joins these same prefixes to a level to find an item's picture, so a renamed
    // prefix has to change there and in the other builders too.
    mid->weapon_icons = Icons("weapon_");
    mid->armor_icons = Icons("armor_");
    mid->shield_icons = Icons("shield_");
    mid->trinket_icons = Icons("trinket_");

    // The two buttons share one column of the 140 px strip: this one takes y 6..70 and the
    // settings button 72..136, so a larger size for either makes them overlap.
    engine::Button* sheet = build::IconButton("HeroSheet", t, "ui_icon_hero", {600, 6, 64, 64});
    OnClick(sheet, mid, &UIMid::InteractCharInformation);
    engine::Automation::NameObject("hero_sheet_button", sheet->gameObject());
    engine::Button* settings = build::IconButton("Settings", t, "ui_icon_settings", {600, 72, 64, 64});
    OnClick(settings, mid, &UIMid::InteractSetting);
    engine::Automation::NameObject("settings_button", settings->gameObject());
    go->SetActive(true);
    return mid;
}

// Sets up two separate components: UIInventory for the four tabs, which is returned, and
// InventoryBulkMerge for the merge button, which lives on its own MergeAll object.
UIInventory* BuildInventoryTabs(engine::RectTransform* slot) {
    engine::Transform* t = slot->transform();
    build::Tint("Strip", t, {0, 0, 720, 70}, Color::FromHex("#3B2A1E"));
    engine::GameObject* go = engine::GameObject::Create("UIInventory", t);
    go->SetActive(false);
    auto* tabs = go->AddComponent<UIInventory>();
    struct Tab {
        const char* name;
        const char* script_name;
        const char* kind_icon;
        engine::Ref<engine::Image>* image;
        engine::Ref<engine::Text>* counter;
        // The method a press on this tab calls; OnClick binds it to `tabs` in the loop below.
        void (UIInventory::*press)();
    };
    const Tab list[] = {
        {"TabWeapons", "tab:weapon", "emblem_weapon", &tabs->image_icon_weapons, &tabs->text_inventory_weapon_space,
         &UIInventory::InteractTabWeapons},
        {"TabArmor", "tab:armor", "emblem_armor", &tabs->image_icon_armor, &tabs->text_inventory_armor_space,
         &UIInventory::InteractTabArmor},
        {"TabShields", "tab:shield", "emblem_shield", &tabs->image_icon_shield, &tabs->text_inventory_shield_space,
         &UIInventory::InteractTabShield},
        {"TabTrinkets", "tab:trinket", "emblem_trinket", &tabs->image_icon_trinket, &tabs->text_inventory_trinket_space,
         &UIInventory::InteractTabTrinket},
    };
    // Each tab sits under its bag of the middle panel (112 px wide, every 120 px from x 16) and
    // shows the kind's icon beside its count.
    for (int i = 0; i < 4; ++i) {
        const Tab& tab = list[i];
        engine::Image* button = build::Panel(tab.name, t, "ui_tab_inactive", {16.f + 120.f * i, 4, 112, 62});
        OnClick(button->gameObject()->AddComponent<engine::Button>(), tabs, tab.press);
        *tab.image = engine::Ref<engine::Image>(button);
        engine::Image* kind = build::Panel("Kind", button->transform(), tab.kind_icon, {4, 11, 40, 40}, false);
        kind->SetPreserveAspect(true);
        // The icon lies on top of the tab's button, so it lets the pointer through; a press on the
        // icon still reaches the tab.
        kind->SetRaycastTarget(false);
        *tab.counter = engine::Ref<engine::Text>(build::Label("Count", button->transform(), "", {42, 0, 68, 62}, 24));
        engine::Automation::NameObject(tab.script_name, button->gameObject());
    }
    go->SetActive(true);

    // Merge all, right of the tabs (under the delete icon and the two round buttons).
    engine::GameObject* bulkGo = engine::GameObject::Create("MergeAll", t);
    bulkGo->SetActive(false);
    auto* bulk = bulkGo->AddComponent<InventoryBulkMerge>();
    // The plate starts with the sprite InventoryBulkMerge names for its disabled state, so the
    // component has to exist first. It hangs under the strip and not under MergeAll, and spans x
    // 500..704, clear of the last tab's end at 488.
    engine::Image* plate = build::Panel("MergeAllButton", t, bulk->sprite_disabled.c_str(), {500, 6, 204, 58});
    auto* press = plate->gameObject()->AddComponent<engine::Button>();
    OnClick(press, bulk, &InventoryBulkMerge::InteractMergeAll);
    build::Label("Text", plate->transform(), "Merge all", {0, 0, 204, 58}, 26);
    bulk->button = engine::Ref<engine::Button>(press);
    bulk->plate = engine::Ref<engine::Image>(plate);
    engine::Automation::NameObject("merge_all", plate->gameObject());
    bulkGo->SetActive(true);
    return tabs;
}

// Reads the slot's canvas rectangle once and turns it into world positions. The slot must
// therefore have its final place before the call: nothing here moves the board or the item limits
// if the rectangle changes later.
void BuildDropRegion(engine::RectTransform* slot) {
    // The pool rows below refer to these templates by name, so they are registered before the
    // pools are switched on.
    EquipmentTemplates::RegisterAll();
    engine::Camera* camera = engine::Camera::main();
    const engine::Rect zone = slot->canvasRect();
    // Without a camera the canvas coordinates are passed on unchanged with z 0, so the objects
    // still get built, though not at true world positions.
    auto world = [camera](float x, float y) {
        return camera ? camera->CanvasToWorldPoint({x, y}) : engine::Vec3{x, y, 0.f};
    };

    // The pools first: the inventory fills its tabs from them as it is created.
    engine::GameObject* pools = engine::GameObject::Create("InventoryPools");
    pools->SetActive(false);
    using G = PoolEnums::PoolGlobalId;
    auto* global = pools->AddComponent<PoolGlobalRegister>();
    global->poolData = {
        {G::WeaponIcon, EquipmentTemplates::kWeapon, 8, true},   {G::ArmorIcon, EquipmentTemplates::kArmor, 8, true},
        {G::ShieldIcon, EquipmentTemplates::kShield, 8, true},   {G::TrinketIcon, EquipmentTemplates::kTrinket, 8, true},
        {G::Box, EquipmentTemplates::kBox, 8, true},
    };
    auto* effects = pools->AddComponent<PoolFxRegister>();
    effects->poolData = {
        {PoolEnums::PoolFxId::fx_merge, EquipmentTemplates::kFxMerge, 2, true},
        {PoolEnums::PoolFxId::fx_unbox, EquipmentTemplates::kFxUnbox, 2, true},
    };
    pools->SetActive(true);

    // The board is drawn in the world, under the items (the interface would cover them).
    engine::GameObject* board = engine::GameObject::Create("InventoryBoard");
    // For the zone {0, 810, 720, 310} the centre is canvas (360, 965).
    const engine::Vec3 centre = world(zone.x + zone.width / 2.f, zone.y + zone.height / 2.f);
    board->transform()->SetPosition(centre);
    auto* boardRenderer = board->AddComponent<engine::SpriteRenderer>();
    const engine::Sprite* white = engine::Sprites::Find("ui_white");
    boardRenderer->SetSprite(white);
    boardRenderer->SetColor(Color::FromHex("#5A4030FF"));
    boardRenderer->SetOpaque(true);
    boardRenderer->SetSortingLayer(INode::kLayer);
    boardRenderer->SetSortingOrder(InventoryLayout::kBoardOrder);
    if (white != nullptr && camera != nullptr) {
        const float ppu = camera->pixelsPerUnit();
        const engine::Vec2 size = white->worldSize();
        // The zone's size in pixels becomes world units, and dividing by the sprite's own size
        // gives the scale. At 100 pixels per unit a 720 x 310 zone is 7.2 x 3.1 units, so a sprite
        // 0.5 units wide would need an x scale of 14.4. With no sprite or no camera the scale is
        // left alone.
        board->transform()->SetLocalScale({zone.width / ppu / size.x, zone.height / ppu / size.y, 1.f});
    }

    engine::GameObject* go = engine::GameObject::Create("Inventory");
    go->SetActive(false);
    auto* inventory = go->AddComponent<Inventory>();
    inventory->half_width_item_grid = kItemHalfSize;
    inventory->half_height_item_grid = kItemHalfSize;
    inventory->camera = engine::Ref<engine::Camera>(camera);
    // Items stay wholly inside the zone: the corners keep half an item (and a little) from its edges.
    const float inset = kItemHalfSize * (camera ? camera->pixelsPerUnit() : 100.f) + 5.f;
    // The inventory takes its limits as Transforms, so each corner is an empty object under it,
    // placed by world position.
    auto corner = [&](const char* name, float x, float y) {
        engine::GameObject* c = engine::GameObject::Create(name, go->transform());
        c->transform()->SetPosition(world(x, y));
        return engine::Ref<engine::Transform>(c->transform());
    };
    // At 100 pixels per unit the inset is 0.5 * 100 + 5 = 55 px, so for the zone {0, 810, 720,
    // 310} the corners are canvas (55, 865) and (665, 1065). They limit item centres, not item
    // edges.
    inventory->transform_region_top_left = corner("region_top_left", zone.x + inset, zone.y + inset);
    inventory->transform_region_bottom_right =
        corner("region_bottom_right", zone.x + zone.width - inset, zone.y + zone.height - inset);
    // Each tab is an empty parent at the world origin, so a position relative to a tab is the same
    // as the world position, whichever tab holds the item.
    auto tab = [&](const char* name) {
        engine::GameObject* t = engine::GameObject::Create(name, go->transform());
        t->transform()->SetPosition({0.f, 0.f, 0.f});
        return engine::Ref<engine::Transform>(t->transform());
    };
    inventory->transform_tab_weapon = tab("tab_weapon");
    inventory->transform_tab_armor = tab("tab_armor");
    inventory->transform_tab_shield = tab("tab_shield");
    inventory->transform_tab_trinket = tab("tab_trinket");
    // The inventory holds its icon sets through shared pointers to const, so the value returned by
    // Icons, which the panels use, doesn't fit here.
    auto icons = [](const char* prefix) {
        auto icon = std::make_shared<EquipmentIcon>();
        icon->PrefixName = prefix;
        return std::shared_ptr<const EquipmentIcon>(std::move(icon));
    };
    inventory->weapon_icons = icons("weapon_");
    inventory->armor_icons = icons("armor_");
    inventory->shield_icons = icons("shield_");
    inventory->trinket_icons = icons("trinket_");
    // Must stay last: the inventory fills its tabs as it comes alive, and needs the pools, the
    // region corners, the tab parents and the icons in place by then.
    go->SetActive(true);
}

UIBottom* BuildBottomBar(engine::RectTransform* slot) {
    engine::Transform* t = slot->transform();
    build::Panel("Strip", t, "ui_bottombar", {0, 0, 720, 160});
    engine::GameObject* go = engine::GameObject::Create("UIBottom", t);
    go->SetActive(false);
    auto* bottom = go->AddComponent<UIBottom>();
    struct Round {
        const char* name;
        const char* icon;
        float x;
        const char* script_name;
        void (UIBottom::*press)();
    };
    // The positions mirror each other about the centre at x 360: 24 and 600 leave 24 px to the
    // edges, 140 and 484 leave 236 px. The craft ring at 280..440 fits between the inner two.
    const Round buttons[] = {
        {"Shop", "ui_icon_shop", 24, "shop_button", &UIBottom::InteractShop},
        {"Gears", "ui_icon_gears", 140, "gears_button", &UIBottom::InteractGears},
        {"Skills", "ui_icon_skills", 484, "skills_button", &UIBottom::InteractSkills},
        {"Boost", "ui_icon_boost", 600, "boosts_button", &UIBottom::InteractBoost},
    };
    for (const Round& r : buttons) {
        engine::Button* button = build::IconButton(r.name, t, r.icon, {r.x, 32, 96, 96});
        OnClick(button, bottom, r.press);
        engine::Automation::NameObject(r.script_name, button->gameObject());
    }
    engine::Image* ring = build::Panel("CraftRing", t, "ui_craft_ring_bg", {280, 10, 160, 140}, false);
    ring->SetPreserveAspect(true);
    // The countdown: the ring fills clockwise with the time left to the next craft.
    engine::Image* fill = build::Panel("CraftFill", ring->transform(), "ui_craft_ring_fill", {0, 0, 160, 140}, false);
    fill->SetPreserveAspect(true);
    fill->SetFillMethod(engine::FillMethod::Radial360);
    fill->SetFillOrigin(engine::FillOrigin::Top);
    // The fill covers the whole 160 x 140 ring, so it must leave the pointer alone. Presses are
    // meant for the craft button, made after it as another child of the ring.
    fill->SetRaycastTarget(false);
    bottom->image_craft_process = engine::Ref<engine::Image>(fill);
    // Centred in the ring, with 10 px on each side of its 140 px. Being the later child, it is
    // drawn over the fill, of which the part around the button's picture stays in view.
    engine::Image* craft = build::Panel("Craft", ring->transform(), "ui_craft_button", {10, 0, 140, 140}, false);
    craft->SetPreserveAspect(true);
    OnClick(craft->gameObject()->AddComponent<engine::Button>(), bottom, &UIBottom::InteractCraftItem);
    engine::Automation::NameObject("craft_button", craft->gameObject());
    bottom->text_number_craft_item =
        engine::Ref<engine::Text>(build::Label("CraftCount", craft->transform(), "", {0, 96, 140, 40}, 26));
    go->SetActive(true);
    return bottom;
}

// The "Undo" offered for a few seconds after a delete, on the ground above the delete icon.
void BuildDeleteUndo(engine::RectTransform* slot, UIMid* mid) {
    // The component sits on its own object, which stays on, while the button plate starts off. If
    // it sat on the plate, hiding the button would switch the component off as well.
    engine::GameObject* go = engine::GameObject::Create("DeleteUndo", slot->transform());
    go->SetActive(false);
    auto* undo = go->AddComponent<DeleteUndo>();
    // The plate takes y 526..592, ending 8 px above the middle panel, and x 470..670, which spans
    // the delete icon at 500..588.
    engine::Image* plate = build::Panel("UndoButton", slot->transform(), "ui_button_orange", {470, 526, 200, 66});
    OnClick(plate->gameObject()->AddComponent<engine::Button>(), undo, &DeleteUndo::InteractUndo);
    build::Label("Text", plate->transform(), "Undo", {0, 0, 200, 62}, 32);
    plate->gameObject()->SetActive(false);
    undo->button_root = engine::Ref<engine::Transform>(plate->transform());
    // `mid` may be null and its icon reference may be empty; `trash` then stays unset and the
    // button is built all the same.
    if (engine::Image* trash = mid ? mid->deleteIcon.get() : nullptr)
        undo->trash = engine::Ref<engine::Transform>(trash->transform());
    engine::Automation::NameObject("undo_delete", plate->gameObject());
    go->SetActive(true);
}

void BuildHeroSheet(engine::RectTransform* slot) {
    engine::GameObject* go = engine::GameObject::Create("HeroSheet", slot->transform());
    go->SetActive(false);
    auto* sheet = go->AddComponent<CharInformation>();
    // The visible dialog is a child that starts hidden, while the HeroSheet object carrying the
    // component is switched on at the end. The component is thus active even when the sheet is
    // closed; opening it means showing `transform_ui`.
    engine::RectTransform* root = build::Fill("Content", go->transform());
    root->gameObject()->SetActive(false);
    sheet->transform_ui = engine::Ref<engine::Transform>(root->transform());
    engine::Transform* r = root->transform();
    const build::DialogParts dialog = build::Dialog(r, {60, 220, 600, 820}, "HERO", "Close");
    engine::Transform* p = dialog.frame->transform();
    engine::Button* close = dialog.close;
    OnClick(close, sheet, &CharInformation::InteractClose);
    engine::Automation::NameObject("hero_sheet_close", close->gameObject());
    sheet->button_close = engine::Ref<engine::GameObject>(close->gameObject());

    struct Slot {
        const char* bag;
        engine::Ref<engine::Image>* image;
    };
    const Slot slots[] = {
        {"ui_bag_weapon", &sheet->weapon},
        {"ui_bag_armor", &sheet->armor},
        {"ui_bag_shield", &sheet->shield},
        {"ui_bag_trinket", &sheet->trinket},
    };
    // Four frames at x 60, 182, 304 and 426, the last ending at 538, which leaves 62 px to the
    // right edge of the 600 px dialog.
    float x = 60.f;
    for (const Slot& s : slots) {
        engine::Image* frame = build::Panel(s.bag, p, s.bag, {x, 80, 112, 112}, false);
        engine::Image* item = ItemImage("Item", frame->transform(), 96.f);
        *s.image = engine::Ref<engine::Image>(item);
        x += 122.f;
    }
    struct Line {
        const char* label;
        engine::Ref<engine::Text>* value;
    };
    const Line lines[] = {
        {"Damage", &sheet->txt_dmg},           {"Hit points", &sheet->txt_hp},
        {"Defense", &sheet->txt_def},          {"Block chance", &sheet->txt_block_change},
        {"Attack speed", &sheet->txt_spd},     {"Life leech", &sheet->txt_leech_life},
        {"Critical rate", &sheet->txt_crit_rate}, {"Critical damage", &sheet->txt_crit_damage},
    };
    // Eight rows at a 64 px step start at 226 and end at 674, whose row reaches 730, just above
    // the Statistics button at 744. A ninth row would start at 738 and run into that button, so
    // the dialog has to grow with the list.
    float y = 226.f;
    for (const Line& line : lines) {
        engine::Image* row = build::Panel("Row", p, "ui_row", {64, y, 472, 56});
        build::Label("Label", row->transform(), line.label, {22, 0, 240, 56}, 25, TextAnchor::MiddleLeft,
                     "Comfortaa-Bold", Color::FromHex("#5A3A1E"));
        *line.value = engine::Ref<engine::Text>(build::Label("Value", row->transform(), "", {230, 0, 220, 56}, 27,
                                                             TextAnchor::MiddleRight, "Comfortaa-Bold",
                                                             Color::FromHex("#2E6B1F")));
        y += 64.f;
    }
    // The page that explains these numbers.
    engine::Button* stats = build::TextButton("Statistics", p, "ui_button_blue", "Statistics", {170, 744, 260, 64}, 26);
    // The listener captures nothing, so it doesn't depend on the sheet's lifetime. It only asks
    // for the Statistics dialog and leaves this sheet as it is.
    stats->onClick().AddListener([] { DialogExtension::EnableDialog(DialogEnum::DialogId::Statistics); });
    engine::Automation::NameObject("hero_statistics", stats->gameObject());
    sheet->weapon_icon = Icons("weapon_");
    sheet->armor_icon = Icons("armor_");
    sheet->shield_icon = Icons("shield_");
    sheet->trinket_icon = Icons("trinket_");
    go->SetActive(true);
}

// One UIMessage drives three separate overlays: the short message, the item card and the boss
// warning. Each has a root to show or hide and a panel inside it, and they are created in that
// order, so a later one lies over an earlier one.
void BuildMessages(engine::RectTransform* slot) {
    engine::GameObject* go = engine::GameObject::Create("UIMessage", slot->transform());
    go->SetActive(false);
    auto* ui = go->AddComponent<UIMessage>();
    // Returns the full-size root, already hidden, together with the panel drawn inside it.
    // UIMessage gets both, so it can show the whole through the root and work on the panel by
    // itself.
    auto hidden = [&](const char* name, Rect at, const char* sprite) {
        engine::RectTransform* root = build::Fill(name, go->transform());
        root->gameObject()->SetActive(false);
        engine::Image* panel = build::Panel("Panel", root->transform(), sprite, at);
        return std::pair{root->transform(), panel};
    };
    auto [messageRoot, messagePanel] = hidden("Message", {110, 540, 500, 110}, "ui_card");
    ui->transform_ui_message = engine::Ref<engine::Transform>(messageRoot);
    ui->panel_message = engine::Ref<engine::Transform>(messagePanel->transform());
    engine::Text* messageText =
        build::Label("Text", messagePanel->transform(), "", {20, 10, 460, 90}, 30, TextAnchor::MiddleCenter, "OpenSans-Bold");
    messageText->SetMinFontSize(build::kMinBodyFontSize);
    ui->text_message = engine::Ref<engine::Text>(messageText);

    // The item card: picture, name and level, how it compares with the equipped item, then a
    // captioned row per value (the panel ends under the last row the item uses).
    // At its tallest (seven rows) it fills the battle above the bags; shorter cards keep the
    // bottom edge, over the ground, clear of the bags and tabs.
    const engine::Rect cardAt{110, 156, 500, 434};
    auto [cardRoot, cardPanel] = hidden("Information", cardAt, "ui_card");
    engine::Transform* card = cardPanel->transform();
    ui->transform_ui_information = engine::Ref<engine::Transform>(cardRoot);
    ui->panel_information = engine::Ref<engine::Transform>(card);
    // The rectangle of the tallest card, kept so that shorter cards can be worked out from it; the
    // panel's current rectangle would not do once it has been shortened.
    ui->card_at = cardAt;
    ui->icon_item = engine::Ref<engine::Image>(build::Panel("Icon", card, "ui_white", {24, 20, 100, 100}, false));
    // Light ink on the card's dark plate; gold for the level, a softer tone for the captions.
    const Color ink = Color::White();
    const Color gold = Color::FromHex("#FFD54A");
    const Color soft = Color::FromHex("#C9D3FF");
    auto text = [&](const char* name, engine::Transform* parent, Rect at, int size, TextAnchor anchor, Color color) {
        return engine::Ref<engine::Text>(build::Label(name, parent, "", at, size, anchor, "Comfortaa-Bold", color));
    };
    ui->text_title = text("Title", card, {140, 22, 336, 40}, 32, TextAnchor::MiddleLeft, ink);
    ui->text_level = text("Level", card, {140, 62, 336, 32}, 25, TextAnchor::MiddleLeft, gold);
    ui->text_comparison = text("Comparison", card, {140, 94, 336, 30}, 20, TextAnchor::MiddleLeft, ink);
    // These heights have to add up to the tallest card with its seven rows: 138 + 7 * 38 + 30 =
    // 434, the height of cardAt. Its bottom edge is then 156 + 434 = 590, 10 px above the middle
    // panel.
    ui->card_top_height = 138.f;
    ui->card_row_height = 38.f;
    ui->card_bottom_margin = 30.f;
    ui->better_color = Color::FromHex("#7CE07C");
    ui->worse_color = Color::FromHex("#FF7A6A");
    ui->neutral_color = ink;
    // The rows are created once for the fullest item and listed from top to bottom. Their y
    // repeats card_top_height and card_row_height as literals, so change both places together; the
    // last row starts at 138 + 38 * 6 = 366 and ends at 402.
    for (int i = 0; i < 7; ++i) {
        engine::RectTransform* row = build::Frame("Row", card, {24, 138.f + 38.f * static_cast<float>(i), 452, 36});
        UIMessage::CardRow r;
        r.root = engine::Ref<engine::Transform>(row->transform());
        r.caption = text("Caption", row->transform(), {0, 0, 200, 36}, 22, TextAnchor::MiddleLeft, soft);
        r.value = text("Value", row->transform(), {190, 0, 130, 36}, 22, TextAnchor::MiddleRight, ink);
        // Value and difference are right-aligned columns ending at 320 and 452, so numbers line up
        // from row to row. The caption's box (0..200) overlaps the value's (190..320) by 10 px,
        // but their texts start from opposite sides.
        r.difference = text("Difference", row->transform(), {322, 0, 130, 36}, 22, TextAnchor::MiddleRight, ink);
        ui->card_rows.push_back(r);
    }

    // Centred across the canvas: 104 + 512 + 104 = 720. At y 330..458 it lies within the battle
    // zone.
    auto [bossRoot, bossPanel] = hidden("WarningBoss", {104, 330, 512, 128}, "ui_banner_boss");
    bossPanel->SetType(engine::ImageType::Simple);
    ui->transform_warning_boss = engine::Ref<engine::Transform>(bossRoot);
    ui->panel_warning_boss = engine::Ref<engine::Transform>(bossPanel->transform());
    go->SetActive(true);
}

// The order matters. The camera comes first because BuildGameScreen and BuildDropRegion convert
// canvas points through it, then the services, then the zones that the builders fill. Builders
// that share the overlays slot stack in call order, a later one over an earlier one.
void BuildDevScene() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Color::FromHex("#1B2432"));
    AddServices();
    GameScreenSlots s = BuildGameScreen();
    // The battle brings its world objects, the top bar's counters and the play panel.
    BuildBattle({s.battleWorld, s.topBar, s.playPanel});
    UIMid* mid = BuildMiddlePanel(s.middlePanel);
    BuildInventoryTabs(s.inventoryTabs);
    BuildDropRegion(s.dropRegion);
    UIBottom* bottom = BuildBottomBar(s.bottomBar);
    // UIGame is made inside BuildBattle, before these two panels exist, so they are handed over
    // afterwards. Without an instance they are still built but not connected to it.
    if (UIGame* ui = UIGame::Instance()) {
        ui->SetMid(mid);
        ui->SetBottom(bottom);
    }
    BuildDeleteUndo(s.overlays, mid);
    BuildHeroSheet(s.overlays);
    BuildProgressionDialogs(s.overlays, s.playPanel);
    BuildSettingsDialog(s.overlays);
    std::optional<ShopAssets> shop;
    std::string shopError;
    // Takes over the prepared tables, or the error of a failed preparation. The reset matters
    // because a moved-from holder still counts as filled: without it the next build would take the
    // emptied leftovers for prepared tables and skip its own load.
    if (g_preparedShop) {
        shop = std::move(g_preparedShop->assets);
        shopError = std::move(g_preparedShop->error);
        g_preparedShop.reset();
    } else {
        shop = ShopAssets::Load({}, &shopError);
    }
    if (shop) {
        BuildShopServices(*shop);
        BuildShop(s.overlays, *shop);  // under the messages, which show over the dialog
    } else {
        // A missing shop doesn't stop the scene: its services and dialog are left out, the reason
        // is logged, and the remaining overlays are built as usual.
        engine::LogError("Shop: " + shopError);
    }
    BuildRewards(s.overlays, s.battleArea);
    BuildOfflineCard(s.overlays);
    BuildMessages(s.overlays);
    // The last overlay added to this slot here, so that the question shows over the shop and the
    // messages.
    BuildConfirmSpend(s.overlays);
    // Comes after the other builders, so the objects they create exist by now. The targets object
    // is handed over with its ownership.
    BuildTutorial(std::make_unique<GameTutorialTargets>());
}

namespace {
// The atlases that hold the pictures of the save's items (a hero's hold sprite shares its item's
// level, so its atlas too), each named once.
void AddItemAtlases(const UserData& save, std::vector<std::string>& atlases) {
    // Turns a picture into its atlas and appends that atlas once. Pictures that aren't found are
    // skipped, and the check also covers names the caller had already put in the list, so two
    // items from one atlas cost a single entry.
    auto add = [&atlases](const char* picture) {
        const engine::Sprite* sprite = engine::Sprites::Find(picture);
        if (sprite == nullptr) return;
        const std::string& atlas = sprite->atlas->name();
        if (std::find(atlases.begin(), atlases.end(), atlas) == atlases.end()) atlases.push_back(atlas);
    };
    auto addLevel = [&add](const char* prefix, int level) {
        // Levels of zero or below name no picture here, so they add no atlas.
        if (level <= 0) return;
        char name[32];
        // The level is padded to two digits: 3 gives "weapon_03" and 12 gives "weapon_12". The
        // longest prefix used here has 8 characters, so even a ten-digit level fits in the 32
        // bytes.
        std::snprintf(name, sizeof name, "%s%02d", prefix, level);
        add(name);
    };
    for (int level : save.weapons) addLevel("weapon_", level);
    for (int level : save.armor) addLevel("armor_", level);
    for (int level : save.shield) addLevel("shield_", level);
    for (int level : save.trinket) addLevel("trinket_", level);
    // Equipped items are read from fields of their own, apart from the lists above; a level that
    // appears in both adds nothing the second time.
    addLevel("weapon_", save.weapon_equipment_char_level);
    addLevel("armor_", save.armor_equipment_char_level);
    addLevel("shield_", save.shield_equipment_char_level);
    addLevel("trinket_", save.trinket_equipment_char_level);
    // One closed-box picture serves the four kinds, so it is enough that one of the lists has an
    // entry; the levels inside the boxes are not looked at.
    if (!save.weapons_box.empty() || !save.armor_box.empty() || !save.shield_box.empty() || !save.trinket_box.empty())
        add("box_closed");
}
}  // namespace

// Queues work on `jobs` so that BuildDevScene finds its sounds, shop tables and atlases ready. The
// build doesn't depend on it for the shop, which it loads itself when nothing was prepared.
void PrepareDevScene(engine::JobGroup& jobs) {
    // Goes through the same table as AddSounds, so a clip added there is prefetched as well.
    for (const auto& [id, file] : kEffects) engine::Audio::Prefetch(jobs, file);

    auto shop = std::make_shared<PreparedShop>();
    // Drops the tables of an earlier preparation, so a build that starts before this job has
    // finished loads its own instead of using old ones.
    g_preparedShop.reset();
    // The first callback fills only the holder shared by the two, and the second moves it into the
    // global, so g_preparedShop never shows a half-loaded state. The asset path is worked out
    // here, when the job is added, and not inside it.
    jobs.Add([shop, dir = engine::Storage::AssetPath("data")] { shop->assets = ShopAssets::Load(dir, &shop->error); },
             [shop] { g_preparedShop = std::move(*shop); }, 100.0);

    // Past this point there are only pictures to prepare. When frames aren't all drawn the atlases
    // are skipped, while the sounds and the shop tables above stay queued.
    if (!engine::Graphics::drawsEveryFrame()) return;
    // The units flash when hit: their white silhouettes are baked from the same decode.
    // Normal enemies of every kind come at random, so both of their atlases are needed.
    for (const char* units : {"hero", "enemies_1", "enemies_2"})
        if (engine::Atlas* atlas = engine::Sprites::LoadAtlas(units)) atlas->SetFlashes();
    const std::vector<std::string> backgrounds = BattleTemplates::BackgroundKeys();
    // The base set needed with any save. AddItemAtlases appends to this same list and checks
    // against it, so an item picture that lives in one of these atlases doesn't queue it twice.
    std::vector<std::string> atlases = {"hero", "enemies_1", "enemies_2", "fx", "ui"};
    if (!backgrounds.empty()) atlases.push_back(backgrounds.front());  // the battle starts on the first
    // Items show from the first frame only when the save holds some (in the inventory, in boxes
    // or in the hero's hands), each from the atlas of its level range; the others come with the
    // first item of their levels, decoded then. The "icons" atlas belongs to dialogs and the shop.
    if (const UserData* save = UserData::Instance.get()) AddItemAtlases(*save, atlases);
    // Has to follow the SetFlashes calls above, because the silhouettes are baked during the
    // decode that is queued here.
    for (const std::string& name : atlases) engine::Sprites::Prefetch(jobs, name);
}

}  // namespace app
