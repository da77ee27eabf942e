/*
 * Checks the battle formulas of AppManager: damage after defense, criticals, enemy growth, gold
 * and blocking. Most are static functions that read shared state, namely the rates in
 * GameConfig::Instance and the boosts in Contains, so tests that change these put them back. Tests
 * that draw random numbers build a HeadlessWorld first and check ranges or generous counts instead
 * of exact sequences.
 */
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace {

TEST(FormulasTest, RealDamageAfterDefense) {
    // A new config makes the expected values independent of earlier tests. They rest on its
    // default rate, by which a point of defense takes off 0.7 damage.
    GameConfig::Instance = std::make_unique<GameConfig>();
    struct Case { int damage, def, expected; } cases[] = {
        {10, 5, 6},    // 10 - 3.5 = 6.5, truncated
        {10, 20, 0},   // negative becomes 0
        {0, 0, 0},
        {12, 10, 5},   // 12 - 7
        {7, 10, 0},    // exactly 0
        {100, 0, 100},
        {1, 1, 0},     // 0.3 truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppManager::GetRealDamage(c.damage, c.def), c.expected) << c.damage << " vs " << c.def;
    // At rate 1 defense counts in full: 10 - 5 = 5. The config is replaced afterwards because it
    // is global.
    GameConfig::Instance->rate_def_to_effect_dmg = 1.f;
    EXPECT_EQ(AppManager::GetRealDamage(10, 5), 5);
    GameConfig::Instance = std::make_unique<GameConfig>();
}

TEST(FormulasTest, CriticalDamage) {
    engine::testing::HeadlessWorld world;
    int crits = 0;
    for (int i = 0; i < 2000; ++i) {
        // The extra is truncated: 7 * 0.5 = 3.5 adds 3, which makes 10.
        int always = AppManager::GetDamageWithCritical(7, 1.f, 0.5f);
        ASSERT_TRUE(always == 10 || always == 7);  // rate 1 fails only on a draw of exactly 1
        crits += always == 10;
        ASSERT_EQ(AppManager::GetDamageWithCritical(7, 0.f, 0.5f), 7) << "rate 0 never crits";
        ASSERT_EQ(AppManager::GetDamageWithCritical(0, 1.f, 2.f), 0) << "a crit on 0 stays 0";
        int half = AppManager::GetDamageWithCritical(9, 0.5f, 0.0f);
        ASSERT_EQ(half, 9) << "an extra fraction of 0 adds nothing";
    }
    // Leaves room for a few draws of exactly 1 among the 2000.
    EXPECT_GT(crits, 1990);
    EXPECT_EQ(AppManager::GetDamageWithCritical(3, 0.f, 0.3f), 3);
}

// The kind of a hit comes with it from the helpers: the critical test (not a comparison of
// damages) makes a Critical, nothing through the defense makes a Block.
TEST(FormulasTest, HitKinds) {
    engine::testing::HeadlessWorld world;
    struct Case {
        int dmg;
        float rate, extra;
        DamageHit expected;
    };
    // Rate 2 lies above any draw, so these criticals are certain, which rate 1 cannot promise.
    // With damage 0 the kind is Block even when the critical test succeeds.
    const Case cases[] = {
        {7, 0.f, 0.5f, {7, DamageKind::Normal}},
        {7, 2.f, 0.5f, {10, DamageKind::Critical}},
        {1, 2.f, 0.5f, {1, DamageKind::Critical}},  // no extra after truncation, still a critical
        {0, 2.f, 2.f, {0, DamageKind::Block}},
        {0, 0.f, 2.f, {0, DamageKind::Block}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppManager::GetHitWithCritical(c.dmg, c.rate, c.extra), c.expected) << c.dmg << " " << c.rate;
    }
    // 12 - 7 leaves 5; 12 - 14 is negative, becomes 0 and so counts as a Block.
    EXPECT_EQ(AppManager::GetEnemyHit(12, 10), (DamageHit{5, DamageKind::Normal}));
    EXPECT_EQ(AppManager::GetEnemyHit(12, 20), (DamageHit{0, DamageKind::Block}));
}

// Only exact halves go to the even neighbour: 2.5 gives 2, while 2.5001 gives 3.
TEST(FormulasTest, RoundToIntRoundsHalvesToEven) {
    struct Case { float in; int out; } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {7.f, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(AppManager::RoundToInt(c.in), c.out) << c.in;
}

TEST(FormulasTest, EnemyScaling) {
    const EnemyData d{5, 9, 4, 0.1f, 1.5f, 100};
    const EnemyStatsBonusLevelUp b{0.25f, 0.5f, 0.1f, 0.5f};
    // Halves round to even: 0.25 * 5 * 2 = 2.5 adds 2, 0.25 * 9 * 2 = 4.5 adds 4, 0.5 * 1 adds 0.
    struct Case { int x, gold0; ScaledEnemyStats expected; } cases[] = {
        {0, 3, {100, 4, 5, 9, 3}},   // level 1: exactly the record
        {2, 3, {120, 8, 7, 13, 6}},
        {1, 1, {110, 6, 6, 11, 1}},
    };
    for (const Case& c : cases) {
        ScaledEnemyStats s = AppManager::ScaleEnemyStats(d, b, c.x, c.gold0);
        EXPECT_EQ(s.max_hp, c.expected.max_hp) << "x=" << c.x;
        EXPECT_EQ(s.def, c.expected.def) << "x=" << c.x;
        EXPECT_EQ(s.min_dmg, c.expected.min_dmg) << "x=" << c.x;
        EXPECT_EQ(s.max_dmg, c.expected.max_dmg) << "x=" << c.x;
        EXPECT_EQ(s.gold, c.expected.gold) << "x=" << c.x;
    }
    // 0.1f * 5 is 0.50000000745 exactly: a single-precision product rounds it to 0.5, which
    // rounds to 0; a double product would round it up to 1.
    const ScaledEnemyStats tenth = AppManager::ScaleEnemyStats(EnemyData{5, 5, 5, 0.f, 1.f, 5},
                                                               EnemyStatsBonusLevelUp{0.1f, 0.1f, 0.1f, 0.1f}, 1, 5);
    EXPECT_EQ(tenth.max_hp, 5);
    EXPECT_EQ(tenth.def, 5);
    EXPECT_EQ(tenth.min_dmg, 5);
    EXPECT_EQ(tenth.gold, 5);
}

TEST(FormulasTest, NormalAndBossLevelsAndGoldDraw) {
    engine::testing::HeadlessWorld world;
    GameConfig::Instance = std::make_unique<GameConfig>();
    auto* go = engine::GameObject::Create("app");
    // The object stays inactive until the flag and the tables are set, so the component is
    // activated with these values in place of the shipped ones.
    go->SetActive(false);
    AppManager* app = go->AddComponent<AppManager>();
    app->load_default_assets = false;
    app->enemyStatsBonus = {0.f, 0.f, 0.1f, 0.f};
    app->bossStatsBonus = {0.f, 0.f, 0.5f, 0.f};
    for (int r = 1; r <= 10; ++r) app->bossData.push_back(EnemyData{1, 2, 0, 0.f, 1.f, 100 * r});
    go->SetActive(true);

    const EnemyData normal{1, 2, 0, 0.f, 1.f, 100};
    EXPECT_EQ(app->ScaleNormalEnemy(normal, 1).max_hp, 100);
    // Level 3 means x = 2: 100 + 0.1 * 100 * 2 = 120.
    EXPECT_EQ(app->ScaleNormalEnemy(normal, 3).max_hp, 120);

    // Rounds outside the ten records use the nearest one.
    EXPECT_EQ(app->GetBossData(12).HP, 1000) << "round 12 uses record 10";
    EXPECT_EQ(app->GetBossData(0).HP, 100);
    EXPECT_EQ(app->ScaleBossEnemy(app->GetBossData(10), 10).max_hp, 1000) << "no growth inside the table";
    // Bosses grow only by the rounds past the last record: 1000 + 0.5 * 1000 * 2 = 2000.
    EXPECT_EQ(app->ScaleBossEnemy(app->GetBossData(12), 12).max_hp, 2000) << "x = 2 past the table";

    int ones = 0, threes = 0;
    for (int i = 0; i < 1000; ++i) {
        int gold = app->ScaleNormalEnemy(normal, 1).gold;
        ASSERT_TRUE(gold == 1 || gold == 3) << "never 2";
        (gold == 1 ? ones : threes)++;
    }
    // Both amounts must come up often; about 500 each would be an even draw.
    EXPECT_GT(ones, 400);
    EXPECT_GT(threes, 400);
}

TEST(FormulasTest, HeroAndEnemyAttackValues) {
    engine::testing::HeadlessWorld world;
    Contains::ResetRuntimeValues();
    for (int i = 0; i < 500; ++i) {
        int roll = AppManager::GetHeroDamage(16.5f, 22.9f);
        ASSERT_TRUE(roll >= 16 && roll <= 22) << roll;
        int e = AppManager::GetEnemyDamage(3, 5);
        ASSERT_TRUE(e >= 3 && e <= 5);
    }
    Contains::value_boost_dmg = 1.5f;
    EXPECT_EQ(AppManager::GetHeroDamage(5.f, 5.f), 7) << "7.5 truncated";
    Contains::value_boost_def = 2.f;
    // The boost is applied before the truncation: 3.7 * 2 = 7.4 gives 7, whereas truncating first
    // would give 6.
    EXPECT_EQ(AppManager::GetHeroDefense(3.7f), 7);
    Contains::value_boost_gold = 0.5f;
    // The gold boost is added to the hero's own share, not multiplied with it: 0.25 + 0.5.
    EXPECT_FLOAT_EQ(AppManager::GetHeroEarnCoin(0.25f), 0.75f);

    Contains::is_never_miss = true;
    // The boost overrides even a block chance of 1, which without it blocks practically every hit,
    // as the count below shows.
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(AppManager::IsHeroAttackBlocked(1.f));
    Contains::is_never_miss = false;
    int blocked = 0;
    for (int i = 0; i < 100; ++i) blocked += AppManager::IsHeroAttackBlocked(1.f);
    EXPECT_GE(blocked, 99);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(AppManager::IsEnemyAttackBlocked(0.f));
    // The boosts are static, so later tests would see them if they were left set.
    Contains::ResetRuntimeValues();
}

}  // namespace
