/*
 * Builds the battle's part of the scene in code, under a transform given by the caller. BuildWorld
 * registers the templates, then creates the asset bundle, the effect pools, the background and the
 * parallax. BuildDirector adds the GameManager with its two spawn points and returns it; the hero
 * it later creates comes from a template that BuildWorld registered. RegisterSummary publishes the
 * "save" and "battle" entries, whose callbacks read the live singletons when they run.
 */
#include "battle/BattleScene.h"

#include <nlohmann/json.hpp>

#include "battle/BattleTemplates.h"
#include "battle/BgManager.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/ParallaxManager.h"
#include "battle/Player.h"
#include "core/GameBundle.h"
#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "services/PoolFx.h"
#include "services/PoolFxRegister.h"
#include "ui/PlayPanel.h"

using engine::GameObject;
using engine::Transform;

namespace {

// The battle's effect pools, sized for its peak: 16 sparks of one kill, a few numbers in flight.
void BuildPools(Transform* parent) {
    // A PoolFx that already exists is reused, whereas the BattleFxPools object below is created on
    // each call.
    if (PoolFx::FindInstance() == nullptr) GameObject::Create("PoolFx", parent)->AddComponent<PoolFx>();
    using Id = PoolEnums::PoolFxId;
    GameObject::Create("BattleFxPools", parent)->AddComponent<PoolFxRegister>([](PoolFxRegister& reg) {
        // The string in each row must be a key registered by BattleTemplates::RegisterAll, and the
        // id must be the one that template writes into its pooled component. Coins and diamonds
        // get 20 each, 4 more than the 16 sparks of one kill.
        reg.poolData = {
            {Id::fx_hit, "fx_hit", 4, true},
            {Id::fx_hit_critical, "fx_hit_critical", 2, true},
            {Id::fx_smoke, "fx_smoke", 2, true},
            {Id::fx_recover_hp, "fx_recover_hp", 2, true},
            {Id::fx_gold, "fx_gold", 20, true},
            {Id::fx_diamond, "fx_diamond", 20, true},
            {Id::fx_hit_damage_number, "fx_hit_damage_number", 10, true},
            {Id::fx_number_hp, "fx_number_hp", 6, true},
        };
    });
}

// Fills only the lists that are still empty, each judged on its own, so a bundle that came with
// some content keeps it and a second call adds no duplicates.
void FillBundle(Transform* parent) {
    GameBundle* bundle = GameBundle::FindInstance();
    if (bundle == nullptr) bundle = GameObject::Create("GameBundle", parent)->AddComponent<GameBundle>();
    auto refs = [](const std::vector<std::string>& keys) {
        std::vector<AssetReference> out;
        for (const auto& k : keys) out.push_back({k});
        return out;
    };
    if (bundle->normalEnemyBundle.empty()) bundle->normalEnemyBundle = refs(BattleTemplates::NormalEnemyKeys());
    if (bundle->bossBundle.empty()) bundle->bossBundle = refs(BattleTemplates::BossKeys());
    if (bundle->weaponBundle.empty()) bundle->weaponBundle = refs(BattleTemplates::WeaponKeys());
    if (bundle->shieldBundle.empty()) bundle->shieldBundle = refs(BattleTemplates::ShieldKeys());
}

}  // namespace

void BattleScene::BuildWorld(engine::Transform* world) {
    // Comes first because the bundle and the pools below refer to templates by key.
    BattleTemplates::RegisterAll();
    FillBundle(world);
    BuildPools(world);

    // The battle's coordinates are world coordinates (the camera's), whatever the parent.
    GameObject* bgRoot = GameObject::Create("Background", world);
    bgRoot->transform()->SetPosition({0.f, 0.f, 0.f});
    auto* bg = bgRoot->AddComponent<BgManager>();
    for (const auto& key : BattleTemplates::BackgroundKeys()) bg->bgAsset.push_back({key});
    GameObject::Create("Parallax", world)->AddComponent<ParallaxManager>()->referenceSpeed = 1.f;
}

GameManager* BattleScene::BuildDirector(engine::Transform* world, PlayPanel* playPanel) {
    GameObject* battle = GameObject::Create("Battle", world);
    // Inactive while the spawn points, hero template and panel are set, so the GameManager does
    // not come alive with empty references. Activation has to stay after the last assignment.
    battle->SetActive(false);
    auto* gm = battle->AddComponent<GameManager>();
    GameObject* enemySpawn = GameObject::Create("spawn_enemies", battle->transform());
    enemySpawn->transform()->SetPosition({BattleTemplates::kEnemySpawnX, BattleTemplates::kGroundY, 0.f});
    GameObject* heroSpawn = GameObject::Create("spawn_player", battle->transform());
    heroSpawn->transform()->SetPosition({BattleTemplates::kHeroX, BattleTemplates::kGroundY, 0.f});
    gm->transform_spawn_enemies = engine::Ref<Transform>(enemySpawn->transform());
    gm->transform_spawn_player = engine::Ref<Transform>(heroSpawn->transform());
    // Only stores the recipe: the hero is made when the GameManager calls it, and kHero must be
    // registered by then.
    gm->playerTemplate = [](Transform* parent) { return engine::Templates::Create(BattleTemplates::kHero, parent); };
    gm->ui_play = engine::Ref<PlayPanel>(playPanel);
    battle->SetActive(true);
    RegisterSummary();
    return gm;
}

// The callbacks capture nothing and look up their objects on each run, so they hold no pointer to
// a battle that has since been destroyed.
void BattleScene::RegisterSummary() {
    engine::Automation::RegisterSummary("save", [] {
        if (!UserData::Instance) return nlohmann::json();
        // With exceptions turned off, malformed text yields a discarded JSON value instead of a
        // throw.
        return nlohmann::json::parse(UserData::Instance->ToJson(), nullptr, false);
    });
    engine::Automation::RegisterSummary("battle", [] {
        nlohmann::json j;
        GameManager* gm = GameManager::Instance();
        // Without a GameManager the entry is a JSON null, not an object with zeros.
        if (gm == nullptr) return j;
        j["level"] = UserData::Instance ? UserData::Instance->level_process : 0;
        j["kills"] = gm->NumberEnemyKilled();
        j["kills_needed"] = gm->MaxEnemyEachLevel();
        j["boss_called"] = gm->IsBossCalled();
        j["ready"] = gm->IsReady();
        j["restarts"] = gm->RestartCount();
        j["kills_total"] = gm->KillsThisRun();
        if (Enemy* e = gm->GetEnemy()) {
            j["enemy"] = {{"boss", e->IsBoss()}, {"hp", e->Hp()}, {"max_hp", e->MaxHp()}, {"x", e->GetPosition().x}};
        } else {
            // The key is written even with no enemy present, so a reader finds null rather than a
            // missing field.
            j["enemy"] = nullptr;
        }
        j["hero_hp"] = Player::CURRENT_HP;
        j["hero_max_hp"] = Player::HP.Value();
        j["hero_damage"] = {Player::MIN_DAMAGE.Value(), Player::MAX_DAMAGE.Value()};
        return j;
    });
}
