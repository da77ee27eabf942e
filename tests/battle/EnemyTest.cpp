#include <limits>

#include "BattleFixture.h"

namespace {

class EnemyTest : public BattleFixture {};

TEST_F(EnemyTest, ScaledStatsAndGoldDrop) {
    app->enemyStatsBonus.PercentHP = 0.1f;
    GameManager* gm = MakeDirector();
    Enemy* first = WaitForEnemy(gm);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MaxHp(), 100);  // level 1: the record as it stands
    EXPECT_TRUE(first->Gold() == 1 || first->Gold() == 3);

    UserData::Instance->level_process = 3;
    first->Init(app->enemyData[0]);
    EXPECT_EQ(first->MaxHp(), 120);
    EXPECT_EQ(first->Hp(), 120);
}

TEST_F(EnemyTest, GoldUsesTheToucherCoinFactorAndBossesAlwaysDrop) {
    UserData::Instance->level_process = 1;
    GameManager* gm = MakeDirector();
    Enemy* normal = WaitForEnemy(gm);
    ASSERT_NE(normal, nullptr);
    gm->EnableBoss();
    gm->RemoveEnemy();
    Enemy* boss = WaitForEnemy(gm);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsBoss());
    Player* hero = gm->GetPlayer();
    Touch(hero, boss);
    Contains::value_boost_gold = 0.5f;  // coin factor 0.5
    const int base = boss->Gold();
    const int coins = UserData::Instance->Coin;
    boss->DoDie();
    const int expected = base + static_cast<int>(0.5f * static_cast<float>(base));
    EXPECT_EQ(UserData::Instance->Coin - coins, expected);  // 3 gives 4, 1 gives 1

    // A coin factor too large for the drop to fit an int drops the most an int holds.
    Contains::value_boost_gold = 1e30f;
    UserData::Instance->Coin = 0;
    boss->Init(app->enemyData[0]);
    boss->DoDie();
    EXPECT_EQ(UserData::Instance->Coin, std::numeric_limits<int>::max());
}

TEST_F(EnemyTest, NormalDropRateFollowsTheChance) {
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    int drops = 0;
    const int kills = 4000;
    for (int i = 0; i < kills; ++i) {
        const int before = UserData::Instance->Coin;
        enemy->Init(app->enemyData[0]);
        enemy->DoDie();
        if (UserData::Instance->Coin != before) ++drops;
    }
    EXPECT_NEAR(static_cast<double>(drops) / kills, 0.25, 0.03);
    Contains::value_boost_rate_drop_gold = 4.f;  // the lucky boost makes it certain
    const int before = UserData::Instance->Coin;
    enemy->DoDie();
    EXPECT_GT(UserData::Instance->Coin, before);

    // A balance at the top stays there instead of wrapping round to a negative one.
    UserData::Instance->Coin = std::numeric_limits<int>::max() - 1;
    enemy->Init(app->enemyData[0]);
    enemy->DoDie();
    EXPECT_EQ(UserData::Instance->Coin, std::numeric_limits<int>::max());
}

TEST_F(EnemyTest, AttackTimerDamageAndBlockText) {
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    Player* hero = gm->GetPlayer();
    Touch(hero, enemy);
    // Damage 12 against defense 10 (weight 0.7) is 5; the first attack comes after SpeedAttack.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, 100.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, 95.f);
    EXPECT_EQ(gm->LastNumberText(), "5");
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Taken);
    EXPECT_TRUE(enemy->IsAttacking());
    Seconds(kAttackClip);
    EXPECT_FALSE(enemy->IsAttacking());
    EXPECT_EQ(enemy->LastAnimation(), "");  // back to idle

    // The next attack comes SpeedAttack after the clip ended; defense 20 blocks it all.
    Player::PHYSIC_DEFENSE.BaseValue = 20.f;
    Player::PHYSIC_DEFENSE.AddModifier({0.f, StatModType::Add});
    Seconds(0.9f);
    EXPECT_EQ(gm->LastNumberText(), "5");
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, 95.f);
    EXPECT_EQ(gm->LastNumberText(), "Block");
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Block);

    Player::BLOCK_CHANGE.BaseValue = 1.f;
    Player::BLOCK_CHANGE.AddModifier({0.f, StatModType::Add});
    Seconds(kAttackClip + 1.1f);
    EXPECT_EQ(gm->LastNumberText(), "Miss");
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Miss);
}

TEST_F(EnemyTest, HeroAtZeroIsNotAttacked) {
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    Touch(gm->GetPlayer(), enemy);
    Player::CURRENT_HP = 0.f;
    Seconds(1.2f);
    EXPECT_FALSE(enemy->IsAttacking());
    EXPECT_EQ(gm->LastNumberText(), "");
}

TEST_F(EnemyTest, HitDuringAttackDoesNotInterruptTheAttackClip) {
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    enemy->DoHit(10);  // not attacking: the hit clip plays, then idle
    EXPECT_EQ(enemy->Hp(), 90);
    EXPECT_EQ(enemy->LastAnimation(), "hit");
    Seconds(kHitClip + 0.05f);
    EXPECT_EQ(enemy->LastAnimation(), "");

    Touch(gm->GetPlayer(), enemy);
    Seconds(1.05f);
    ASSERT_TRUE(enemy->IsAttacking());
    ASSERT_EQ(enemy->LastAnimation(), "attack");
    enemy->DoHit(10);
    EXPECT_EQ(enemy->Hp(), 80);
    EXPECT_EQ(enemy->LastAnimation(), "attack");  // the attack clip goes on
    Seconds(kAttackClip);
    EXPECT_FALSE(enemy->IsAttacking());
}

}  // namespace
