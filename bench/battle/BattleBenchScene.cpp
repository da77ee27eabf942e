/*
 * Builds a headless battle and steps it at a fixed 1/60 s, so a caller can measure its frames.
 * Build sets up the engine, a new player record, the scene objects and the battle, then steps
 * until an enemy stands before the hero. RunRounds alternates LaunchFlights with a batch of
 * RunFrames, and both work on the battle that Build left in the file's globals. Build must
 * therefore have returned true before any of them is called, and TearDown resets those globals so
 * that another Build can follow.
 */
#include "BattleBenchScene.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "BattlePanels.h"
#include "GameScenes.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Storage.h"
#include "engine/TextCache.h"
#include "equipment/INode.h"
#include "equipment/Inventory.h"
#include "services/ActionEventDispatcher.h"
#include "services/PoolGlobal.h"
#include "ui/UIGame.h"

namespace battlebench {

namespace {
bool g_render = false;
std::string g_dataDir;
GameManager* g_gm = nullptr;
bool g_drag = false;
int g_dragFrame = 0;
engine::Vec2 g_dragFrom{};

// The four inventories with 9 items each, and a finger holding the first weapon.
bool BuildInventory(engine::Transform* canvas) {
    // The levels go into the player record before the drop region is built below.
    for (TabInventoryId id : {TabInventoryId::Weapons, TabInventoryId::Armor, TabInventoryId::Shield,
                              TabInventoryId::Trinket}) {
        *UserData::Instance->GetEquipmentArrayLevel(id) = {1, 2, 3, 4, 5, 6, 1, 2, 3};
    }
    if (PoolGlobal::FindInstance() == nullptr) engine::GameObject::Create("PoolGlobal")->AddComponent<PoolGlobal>();
    auto* region = engine::RectTransform::Create("DropRegion", canvas, {720.f, 310.f});
    region->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    region->Place(0.f, 810.f, 720.f, 310.f);
    app::BuildDropRegion(region);
    Inventory* inventory = Inventory::Instance();
    INode* held = inventory ? inventory->GetEquipments(0, TabInventoryId::Weapons) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (held == nullptr || camera == nullptr) return false;
    g_dragFrom = camera->WorldToCanvasPoint(held->position);
    engine::Input::InjectPointerDown(g_dragFrom);
    // One step with the finger down comes before any move, so the press and the first drag
    // position fall in different frames.
    engine::Engine::Step(1.f / 60.f);
    // Set only once the press has been stepped. The wait for the fight in Build steps the engine
    // directly, so the finger rests on the item until RunFrames starts moving it.
    g_drag = true;
    return true;
}
}  // namespace

bool Build(bool render, bool inventory) {
    // Stored before the first early return, because TearDown reads it even after a failed Build.
    g_render = render;
    engine::Log::SetEchoToStderr(false);
    engine::EngineConfig config;
    // A fixed seed keeps the engine's random numbers from differing between runs.
    config.seed = 1;
    // A folder of its own: the game's timed save must not touch the user's real save.
    char folder[] = "/tmp/tessary-battle-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return false;
    g_dataDir = folder;
    config.dataDir = g_dataDir;
    engine::Engine::Init(config);
    SaveGame::file_path.clear();
    if (render && !engine::Graphics::Init({})) return false;
    Contains::ResetRuntimeValues();
    UserData::Instance = std::make_unique<UserData>();  // a new player, never saved
    UserData::Instance->weapon_equipment_char_level = 3;
    UserData::Instance->armor_equipment_char_level = 2;
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
    engine::GameObject::Create("AppManager")->AddComponent<AppManager>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* top = engine::RectTransform::Create("TopBar", canvas->transform(), {720.f, 90.f});
    top->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    top->Place(0.f, 0.f, 720.f, 90.f);
    auto* play = engine::RectTransform::Create("PlayPanel", canvas->transform(), {720.f, 100.f});
    play->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    play->Place(0.f, 100.f, 720.f, 100.f);
    app::BattleSlots slots;
    slots.topBar = top;
    slots.playPanel = play;
    g_gm = app::BuildBattle(slots);
    if (inventory && !BuildInventory(canvas->transform())) return false;
    // Into the first fight (at most 20 s).
    for (int i = 0; i < 1200 && !(g_gm->IsStopMoving() && g_gm->GetEnemy()); ++i) engine::Engine::Step(1.f / 60.f);
    // The loop above also ends when its 1200 steps (20 s at 1/60 s) run out, so the enemy is
    // checked again here.
    return g_gm->GetEnemy() != nullptr;
}

// Launches nothing when there is no enemy at that moment; RunRounds still runs the round's frames.
void LaunchFlights() {
    Enemy* enemy = g_gm->GetEnemy();
    UIGame* ui = UIGame::Instance();
    if (enemy == nullptr || ui == nullptr) return;
    const engine::Vec2 from = enemy->GetPosition();
    UserData::Instance->Coin += 16;
    g_gm->InitFxCoin(16, from, ui->GetGoldIconPosition().xy(), 16);
    // Two rows of five: i = 7 is column 2 of row 1, so it starts at x - 0.5, y + 1.7 with the text
    // "17" and, being odd, the kind Taken.
    for (int i = 0; i < 10; ++i)
        g_gm->InitDamageNumber({from.x - 1.2f + 0.35f * static_cast<float>(i % 5), from.y + 1.2f + 0.5f * static_cast<float>(i / 5)},
                               std::to_string(10 + i), i % 2 ? NumberKind::Taken : NumberKind::Dealt);
}

void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (g_drag) {
            // To and fro across the drop region: the held item follows every frame.
            const float offset = static_cast<float>(g_dragFrame++ % 40) * 12.f;
            // The offset grows by 12 a frame, from 0 to 468, then starts again at 0, so the points
            // run from (120, 960) to (588, 819.6). The counter carries on between calls: a second
            // round of 18 frames begins at offset 216.
            engine::Input::InjectPointerMove({120.f + offset, 960.f - offset * 0.3f});
        }
        engine::Engine::Step(1.f / 60.f);
    }
}

void RunRounds(int rounds) {
    for (int r = 0; r < rounds; ++r) {
        LaunchFlights();
        RunFrames(kFlightFrames);
    }
}

void TearDown() {
    if (g_render) engine::Graphics::Shutdown();
    engine::Fonts::Clear();
    engine::Sprites::Clear();
    engine::Engine::Shutdown();
    UserData::Instance.reset();
    SaveGame::file_path.clear();
    g_gm = nullptr;
    g_drag = false;
    g_dragFrame = 0;
    // Empty when Build failed before making its folder, and then nothing is removed. With the
    // error code, a failed removal is ignored instead of throwing.
    if (!g_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(g_dataDir, ec);
        g_dataDir.clear();
    }
}

}  // namespace battlebench
