/*
 * Covers how assets are picked and brought into the scene: the scene key table, the GameBundle
 * lookups by level or round, and the deferred instantiation in AssetBundle. A lookup can come back
 * empty, and LoadTemplate likewise accepts an empty reference and simply never calls back. For a
 * known key, the registered factory builds the object, and the caller receives its transform
 * through the callback only once the world has stepped.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/AssetBundle.h"
#include "core/GameBundle.h"
#include "core/SceneEnum.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "HeadlessWorld.h"

namespace {

// Numbers the keys from 1, so Refs("boss_", 4) gives boss_1 to boss_4. A level then matches the
// suffix of its key, although the vector itself is indexed from 0.
std::vector<AssetReference> Refs(const std::string& prefix, int n) {
    std::vector<AssetReference> out;
    for (int i = 1; i <= n; ++i) out.push_back({prefix + std::to_string(i)});
    return out;
}

TEST(SceneEnumTest, KeysFollowTheIdsNotThePrefixes) {
    EXPECT_EQ(SceneEnum::GetKey(SceneEnum::SceneId::Scene_Dev), "3.Scene-Dev");
    EXPECT_EQ(SceneEnum::GetKey(SceneEnum::SceneId::Scene_Init), "1.Scene-Init");
    EXPECT_EQ(SceneEnum::GetKey(SceneEnum::SceneId::Scene_Loading), "2.Scene-Loading");
    EXPECT_EQ(SceneEnum::GetKey(SceneEnum::SceneId::Scene_Empty), "4.Scene-Empty");
    // Index 0 holds the key that begins with 3, so the number inside a key must not be used as an
    // index.
    EXPECT_EQ(SceneEnum::SceneKey[0], "3.Scene-Dev");
}

TEST(GameBundleTest, ReferencesByLevelAndRound) {
    engine::testing::HeadlessWorld world;
    GameBundle* bundle = engine::GameObject::Create("GameBundle")->AddComponent<GameBundle>();
    bundle->weaponBundle = Refs("weapon_", 3);
    bundle->shieldBundle = Refs("shield_", 2);
    bundle->bossBundle = Refs("boss_", 4);
    bundle->normalEnemyBundle = Refs("enemy_", 3);

    EXPECT_FALSE(bundle->GetReferenceWeapon(0));
    EXPECT_FALSE(bundle->GetReferenceWeapon(-1));
    EXPECT_EQ(bundle->GetReferenceWeapon(1)->key, "weapon_1");
    EXPECT_EQ(bundle->GetReferenceWeapon(3)->key, "weapon_3");
    EXPECT_FALSE(bundle->GetReferenceWeapon(4));
    EXPECT_EQ(bundle->GetReferenceShield(2)->key, "shield_2");
    EXPECT_FALSE(bundle->GetReferenceShield(3));
    EXPECT_EQ(bundle->GetReferenceBoss(1)->key, "boss_1");

    // Outside the table a boss is drawn at random; over many draws every one shows up.
    std::set<std::string> seenLow, seenHigh, enemies;
    for (int i = 0; i < 200; ++i) {
        seenLow.insert(bundle->GetReferenceBoss(0)->key);
        seenHigh.insert(bundle->GetReferenceBoss(5)->key);
        enemies.insert(bundle->GetReferenceEnemy()->key);
    }
    // With four equally likely bosses, the chance that 200 draws miss one is about 4 * 0.75^200,
    // which is negligible.
    EXPECT_EQ(seenLow.size(), 4u);
    EXPECT_EQ(seenHigh.size(), 4u);
    EXPECT_EQ(enemies.size(), 3u);

    // An empty table must give no reference rather than attempt a draw among zero entries.
    bundle->normalEnemyBundle.clear();
    EXPECT_FALSE(bundle->GetReferenceEnemy());
}

TEST(AssetBundleTest, InstantiatesUnderTheParentOnALaterFrame) {
    engine::testing::HeadlessWorld world;
    engine::Templates::Register("enemy", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("enemy", parent);
        // Position, scale and active state all differ from what is expected after loading, so the
        // checks below prove that the loader resets the first two and switches the object on.
        go->transform()->SetLocalPosition({4.f, 5.f, 0.f});
        go->transform()->SetLocalScale({2.f, 2.f, 2.f});
        go->SetActive(false);
        return go;
    });
    engine::Transform* spawn = engine::GameObject::Create("spawn")->transform();
    // With the parent away from the origin, a local position of zero means the object sits at the
    // spawn point.
    spawn->SetPosition({10.f, 0.f, 0.f});
    engine::Transform* created = nullptr;
    AssetBundle::LoadTemplate(AssetReference{"enemy"}, spawn, [&](engine::Transform* t) { created = t; });
    EXPECT_EQ(created, nullptr);  // never within the call
    world.Step(2);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->parent(), spawn);
    EXPECT_EQ(created->localPosition(), engine::Vec3(0.f, 0.f, 0.f));
    EXPECT_EQ(created->localScale(), engine::Vec3(1.f, 1.f, 1.f));
    EXPECT_TRUE(created->gameObject()->activeSelf());

    int calls = 0;
    AssetBundle::LoadTemplate(std::nullopt, spawn, [&](engine::Transform*) { ++calls; });
    AssetBundle::LoadTemplate(AssetReference{""}, spawn, [&](engine::Transform*) { ++calls; });
    AssetBundle::LoadTemplate(AssetReference{"missing"}, spawn, [&](engine::Transform*) { ++calls; });
    // A request that cannot be met is dropped silently. Three steps are one more than the
    // successful load above was given, so a late callback would still be counted.
    world.Step(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
