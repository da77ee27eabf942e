/*
 * Builds a small battle world for each test and gives the helpers that drive it. SetUp fills the
 * global tables and registers the enemy templates, MakeDirector wires a GameManager that draws on
 * them, and WaitForEnemy, Touch and Steps carry the fight forward frame by frame. Hero stats, user
 * data and config are global state, so tests change them directly and SetUp renews what it needs.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/AnimationHelper.h"
#include "battle/BgManager.h"
#include "battle/BossEnemies.h"
#include "battle/GameManager.h"
#include "battle/HpView.h"
#include "battle/NormalEnemies.h"
#include "battle/ParallaxManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/GameBundle.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/ClipPlayer.h"
#include "engine/Engine.h"
#include "support/HeadlessWorld.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "services/ActionEventDispatcher.h"

// A headless battle without art: the hero and enemies have no animator or sprites, so a test
// raises the hero's animation events itself (the hit frame, the end of a swing) and reports
// contacts by hand. Tables are small and fixed so the numbers are known.
class BattleFixture : public ::testing::Test {
protected:
    // Seconds converts time to frames with this value, so it has to match the time one world step
    // advances.
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>(1234u);
        SaveGame::file_path.clear();  // saves go to this world's folder
        Contains::ResetRuntimeValues();
        *GameConfig::Instance = GameConfig{};
        UserData::Instance = std::make_unique<UserData>();

        engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        engine::GameObject* appObject = engine::GameObject::Create("app");
        // The object stays inactive while default loading is switched off and data_char is
        // emptied, so activation already sees these settings. The hand-made tables are assigned
        // after activation, so nothing done there can replace them.
        appObject->SetActive(false);
        app = appObject->AddComponent<AppManager>();
        app->load_default_assets = false;
        PlayerStats hero;
        hero.id = 1;
        hero.min_dmg = 10;
        hero.max_dmg = 12;
        hero.def = 10;
        hero.hp = 100.f;
        hero.spd = 1.f;
        app->data_char.clear();
        appObject->SetActive(true);
        app->player_stats = {std::make_shared<const PlayerStats>(hero)};
        EnemyData normal;
        // Equal minimum and maximum leave no damage roll: 12 less 0.7 of the hero's defense 10
        // gives 5 for each hit.
        normal.MinPhysicalDamage = 12;
        normal.MaxPhysicalDamage = 12;
        normal.PhysicalDefense = 0;
        normal.SpeedAttack = 1.f;
        normal.HP = 100;
        app->enemyData = {normal};
        // The boss differs from the normal record only in HP, so a maximum of 300 instead of 100
        // shows which table an enemy came from.
        EnemyData boss = normal;
        boss.HP = 300;
        app->bossData = {boss};

        bundle = engine::GameObject::Create("bundle")->AddComponent<GameBundle>();
        // The keys must match the template names registered below. With one entry in each list the
        // choice of enemy is fixed.
        bundle->normalEnemyBundle = {{"test_enemy"}};
        bundle->bossBundle = {{"test_boss"}};
        engine::Templates::Register("test_enemy", [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("enemy", parent);
            go->SetTag("Enemy");
            WithClips(go->AddComponent<NormalEnemies>());
            return go;
        });
        engine::Templates::Register("test_boss", [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("boss", parent);
            go->SetTag("Enemy");
            WithClips(go->AddComponent<BossEnemies>());
            return go;
        });
    }

    void TearDown() override {
        // The world goes first, so whatever runs while it is torn down still finds
        // UserData::Instance.
        world.reset();
        UserData::Instance.reset();
    }

    // Clips without frames, only lengths: idle loops, the hit clip lasts kHitClip, the attack
    // clip kAttackClip.
    static constexpr float kHitClip = 0.2f;
    static constexpr float kAttackClip = 0.4f;
    // Tests compare LastAnimation with the names "hit" and "attack", so the clip names are part of
    // what they check.
    static void WithClips(Enemy* enemy) {
        auto* clips = enemy->gameObject()->AddComponent<engine::ClipPlayer>();
        auto clip = [](const char* name, float length, bool loop) {
            auto c = std::make_shared<engine::AnimationClip>();
            c->name = name;
            c->length = length;
            c->loop = loop;
            return c;
        };
        clips->AddClip(clip("idle", 0.5f, true));
        clips->AddClip(clip("hit", kHitClip, false));
        clips->AddClip(clip("attack", kAttackClip, false));
        enemy->animation_source = engine::Ref<engine::ClipPlayer>(clips);
    }

    static engine::GameObject* MakeHero(engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("hero", parent);
        go->SetTag("Player");
        auto* helper = go->AddComponent<AnimationHelper>();
        auto* hero = go->AddComponent<Player>();
        // Tests raise the hit frame and the end of a swing through this helper.
        hero->animation_helper = engine::Ref<AnimationHelper>(helper);
        return go;
    }

    // A director with spawn points 6 units apart and the hero factory above.
    GameManager* MakeDirector() {
        engine::GameObject* go = engine::GameObject::Create("battle");
        // Inactive until the spawn points and the hero factory are set, so activation finds them
        // in place.
        go->SetActive(false);
        auto* gm = go->AddComponent<GameManager>();
        engine::GameObject* enemySpawn = engine::GameObject::Create("spawn_enemy", go->transform());
        enemySpawn->transform()->SetPosition({4.f, 0.f, 0.f});
        engine::GameObject* heroSpawn = engine::GameObject::Create("spawn_hero", go->transform());
        heroSpawn->transform()->SetPosition({-2.f, 0.f, 0.f});
        gm->transform_spawn_enemies = engine::Ref<engine::Transform>(enemySpawn->transform());
        gm->transform_spawn_player = engine::Ref<engine::Transform>(heroSpawn->transform());
        gm->playerTemplate = &BattleFixture::MakeHero;
        go->SetActive(true);
        return gm;
    }

    void Steps(int n) { world->Step(n); }
    // Adding 0.5 rounds to the nearest frame: 0.9 s is 54 frames even if the division gives
    // 53.999, which plain truncation would turn into 53.
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    // Runs frames until the director carries an enemy (at most ~2 s).
    Enemy* WaitForEnemy(GameManager* gm) {
        // An enemy already in play is returned without stepping a frame. The result can be null
        // after 120 frames, so callers check it.
        for (int i = 0; i < 120 && !gm->IsFillEnemy(); ++i) Steps(1);
        return gm->GetEnemy();
    }

    // The contact of hero and enemy, as the trigger areas would report it.
    void Touch(Player* hero, Enemy* enemy) {
        hero->OnContact(enemy->gameObject());
        enemy->OnContact(hero->gameObject());
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    // Both pointers belong to objects in the world and must not be used after TearDown resets it.
    AppManager* app = nullptr;
    GameBundle* bundle = nullptr;
};
