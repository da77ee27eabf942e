// The game scene "3.Scene-Dev": its services and the frames of the game screen. Each zone is
// filled by its own builder, so the parts of the game add their content zone by zone.
#include <string>

#include "BattlePanels.h"
#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/GameBundle.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/PoolFx.h"
#include "services/PoolGlobal.h"
#include "services/SoundRegister.h"
#include "engine/Automation.h"
#include "ui/Dialog.h"
#include "ui/DialogExtension.h"
#include "ui/UIHelper.h"
#include "ui/UIMessage.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

// Canvas y of the battle zone's top and bottom edges.
constexpr float kBattleTop = 90.f;
constexpr float kBattleBottom = 600.f;

engine::GameObject* Service(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    return go;
}

// Every effect clip of the game and the background music, brought in by this scene.
void AddSounds() {
    using Sound = AudioEnums::SoundId;
    const std::pair<Sound, const char*> effects[] = {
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
    };
    engine::GameObject* go = Service("SoundRegister");
    auto* reg = go->AddComponent<SoundRegister>();
    for (const auto& [id, file] : effects) reg->soundItems.push_back({id, engine::Audio::Load(file)});
    reg->musicItems.push_back({AudioEnums::MusicId::Background, engine::Audio::LoadMusic("music_background")});
    reg->IsAutomaticClear = true;
    go->SetActive(true);
}

void AddServices() {
    Service("ActionEventDispatcher")->AddComponent<ActionEventDispatcher>()->gameObject()->SetActive(true);
    Service("Dialog")->AddComponent<Dialog>()->gameObject()->SetActive(true);
    Service("PoolFx")->AddComponent<PoolFx>()->gameObject()->SetActive(true);
    Service("PoolGlobal")->AddComponent<PoolGlobal>()->gameObject()->SetActive(true);
    Service("GameBundle")->AddComponent<GameBundle>()->gameObject()->SetActive(true);
    AddSounds();
}

}  // namespace

GameScreenSlots BuildGameScreen() {
    GameScreenSlots s;
    engine::GameObject* canvasGo = engine::GameObject::Create("UICanvas");
    canvasGo->SetActive(false);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    engine::RectTransform* safe = build::Fill("SafeZone", canvasGo->transform());
    auto* helper = canvasGo->AddComponent<UIHelper>();
    helper->transform_for_zone_safe = engine::Ref<engine::RectTransform>(safe);
    helper->canvas = engine::Ref<engine::Canvas>(canvas);

    engine::Transform* root = safe->transform();
    s.topBar = build::Frame("TopBar", root, {0, 0, 720, 90});
    s.battleArea = build::Frame("BattleArea", root, {0, kBattleTop, 720, kBattleBottom - kBattleTop});
    s.playPanel = build::Frame("PlayPanel", root, {0, 100, 720, 100});
    s.middlePanel = build::Frame("MiddlePanel", root, {0, 600, 720, 140});
    s.inventoryTabs = build::Frame("InventoryTabs", root, {0, 740, 720, 70});
    s.dropRegion = build::Frame("DropRegion", root, {0, 810, 720, 310});
    s.bottomBar = build::Frame("BottomBar", root, {0, 1120, 720, 160});
    s.overlays = build::Fill("Overlays", root);
    canvasGo->SetActive(true);

    // The battle is seen through the camera: its world root sits where the zone's centre is.
    s.battleWorld = engine::GameObject::Create("BattleWorld")->transform();
    if (engine::Camera* camera = engine::Camera::main()) {
        s.battleWorld->SetPosition(camera->CanvasToWorldPoint({360.f, (kBattleTop + kBattleBottom) / 2.f}));
    }
    return s;
}

void BuildMiddlePanel(engine::RectTransform* slot) {
    engine::Transform* t = slot->transform();
    build::Panel("Panel", t, "ui_panel", {0, 0, 720, 140});
    const char* bags[] = {"ui_bag_weapon", "ui_bag_armor", "ui_bag_shield", "ui_bag_trinket"};
    float x = 16.f;
    for (const char* bag : bags) {
        build::Panel(bag, t, bag, {x, 14, 112, 112}, false);
        x += 120.f;
    }
    build::Panel("Delete", t, "ui_delete", {500, 26, 88, 88}, false);
    build::IconButton("HeroSheet", t, "ui_icon_hero", {600, 6, 64, 64});
    engine::Button* settings = build::IconButton("Settings", t, "ui_icon_settings", {600, 72, 64, 64});
    settings->onClick().AddListener([] { DialogExtension::ToggleDialog(DialogEnum::DialogId::Setting); });
    engine::Automation::NameObject("settings_button", settings->gameObject());
}

void BuildInventoryTabs(engine::RectTransform* slot) {
    engine::Transform* t = slot->transform();
    build::Tint("Strip", t, {0, 0, 720, 70}, Color::FromHex("#3B2A1E"));
    const char* names[] = {"TabWeapons", "TabArmor", "TabShields", "TabTrinkets"};
    for (int i = 0; i < 4; ++i) {
        engine::Image* tab = build::Panel(names[i], t, i == 0 ? "ui_tab_active" : "ui_tab_inactive",
                                          {8.f + 178.f * i, 4, 168, 62});
        tab->gameObject()->AddComponent<engine::Button>();
        build::Label("Count", tab->transform(), "0/4", {0, 0, 168, 62}, 26);
    }
}

void BuildDropRegion(engine::RectTransform* slot) {
    build::Tint("Board", slot->transform(), {0, 0, 720, 310}, Color::FromHex("#5A4030E6"));
}

void BuildBottomBar(engine::RectTransform* slot) {
    engine::Transform* t = slot->transform();
    build::Panel("Strip", t, "ui_bottombar", {0, 0, 720, 160});
    build::IconButton("Shop", t, "ui_icon_shop", {24, 32, 96, 96});
    build::IconButton("Gears", t, "ui_icon_gears", {140, 32, 96, 96});
    engine::Image* ring = build::Panel("CraftRing", t, "ui_craft_ring_bg", {280, 10, 160, 140}, false);
    ring->SetPreserveAspect(true);
    engine::Image* craft = build::Panel("Craft", ring->transform(), "ui_craft_button", {10, 0, 140, 140}, false);
    craft->SetPreserveAspect(true);
    craft->gameObject()->AddComponent<engine::Button>();
    build::Label("CraftCount", craft->transform(), "0/5", {0, 96, 140, 40}, 26);
    build::IconButton("Skills", t, "ui_icon_skills", {484, 32, 96, 96});
    build::IconButton("Boost", t, "ui_icon_boost", {600, 32, 96, 96});
}

void BuildMessages(engine::RectTransform* slot) {
    engine::GameObject* go = engine::GameObject::Create("UIMessage", slot->transform());
    go->SetActive(false);
    auto* ui = go->AddComponent<UIMessage>();
    auto hidden = [&](const char* name, Rect at, const char* sprite) {
        engine::RectTransform* root = build::Fill(name, go->transform());
        root->gameObject()->SetActive(false);
        engine::Image* panel = build::Panel("Panel", root->transform(), sprite, at);
        return std::pair{root->transform(), panel};
    };
    auto [messageRoot, messagePanel] = hidden("Message", {110, 540, 500, 110}, "ui_card");
    ui->transform_ui_message = engine::Ref<engine::Transform>(messageRoot);
    ui->panel_message = engine::Ref<engine::Transform>(messagePanel->transform());
    ui->text_message = engine::Ref<engine::Text>(
        build::Label("Text", messagePanel->transform(), "", {20, 10, 460, 90}, 30, TextAnchor::MiddleCenter, "OpenSans-Bold"));

    auto [cardRoot, cardPanel] = hidden("Information", {160, 420, 400, 300}, "ui_card");
    engine::Transform* card = cardPanel->transform();
    ui->transform_ui_information = engine::Ref<engine::Transform>(cardRoot);
    ui->panel_information = engine::Ref<engine::Transform>(card);
    ui->icon_item = engine::Ref<engine::Image>(build::Panel("Icon", card, "ui_white", {24, 24, 96, 96}, false));
    auto line = [&](const char* name, Rect at, int size) {
        return engine::Ref<engine::Text>(build::Label(name, card, "", at, size, TextAnchor::MiddleLeft, "OpenSans-Bold"));
    };
    ui->text_level = line("Level", {136, 24, 240, 40}, 30);
    ui->text_damage = line("Damage", {136, 66, 240, 30}, 24);
    ui->text_def = line("Defense", {136, 98, 240, 30}, 24);
    ui->text_hp = line("Hp", {24, 132, 170, 30}, 24);
    ui->text_block_change = line("Block", {210, 132, 170, 30}, 24);
    ui->text_ability_message = line("Abilities", {24, 170, 352, 110}, 22);

    auto [bossRoot, bossPanel] = hidden("WarningBoss", {104, 330, 512, 128}, "ui_banner_boss");
    bossPanel->SetType(engine::ImageType::Simple);
    ui->transform_warning_boss = engine::Ref<engine::Transform>(bossRoot);
    ui->panel_warning_boss = engine::Ref<engine::Transform>(bossPanel->transform());
    go->SetActive(true);
}

void BuildDevScene() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Color::FromHex("#1B2432"));
    AddServices();
    GameScreenSlots s = BuildGameScreen();
    // The battle brings its world objects, the top bar's counters and the play panel.
    BuildBattle({s.battleWorld, s.topBar, s.playPanel});
    BuildMiddlePanel(s.middlePanel);
    BuildInventoryTabs(s.inventoryTabs);
    BuildDropRegion(s.dropRegion);
    BuildBottomBar(s.bottomBar);
    BuildSettingsDialog(s.overlays);
    BuildMessages(s.overlays);
}

}  // namespace app
