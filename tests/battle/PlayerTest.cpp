#include "BattleFixture.h"

#include <set>

namespace {

class PlayerTest : public BattleFixture {
protected:
    // Small tables with round numbers take the place of the equipment data, after the base SetUp
    // because app is used here. An item is found by its lvl, and an ability is a pair of stat id
    // and amount.
    void SetUp() override {
        BattleFixture::SetUp();
        Weapons a;
        a.lvl = 1;
        a.mindmg = 5;
        a.maxdmg = 8;
        a.ability = {{2, 1.f}, {1, 0.05f}};  // +1 damage, +0.05 leech
        Weapons b;
        b.lvl = 2;
        b.mindmg = 20;
        b.maxdmg = 30;
        Armor armor;
        armor.lvl = 1;
        armor.def = 4;
        armor.hp = 50;
        // Ability 3 is defense: this is the 2 in the sum 10 + 4 + 2 + 1 of the equip test.
        armor.ability = {{3, 2.f}};
        Shield shield;
        shield.lvl = 1;
        shield.def = 1;
        shield.block_change = 0.1f;
        app->weapons_data = {std::make_shared<const Weapons>(a), std::make_shared<const Weapons>(b)};
        app->armor_data = {std::make_shared<const Armor>(armor)};
        app->shield_data = {std::make_shared<const Shield>(shield)};
    }

    // Equipment levels and skills meant to count from the start must be in UserData, and the
    // tables in app, before this call. Level 1 brings 10 to 12 damage, 10 defense and 100 hit
    // points, the bases of the sums in these tests.
    Player* NewHero() {
        engine::GameObject* go = MakeHero(nullptr);
        Player* hero = go->GetComponent<Player>();
        hero->Init();
        hero->InitData(app->GetPlayerStats(1));
        hero->InitHeroSkillValue();
        hero->InitState();
        hero->Enable();
        return hero;
    }
};

TEST_F(PlayerTest, DamageRangeWithWeaponAndSkill) {
    UserData::Instance->weapon_equipment_char_level = 1;
    UserData::Instance->SetSkill(2, 1, 0.1f);
    // The same damage as weapon 1 but without its ability, so no extra +1 enters the range.
    app->weapons_data = {std::make_shared<const Weapons>(Weapons{5, 8, 1, {}})};
    Player* hero = NewHero();
    // Flat additions come before the percentage: (10 + 5) x 1.1 = 16.5 and (12 + 8) x 1.1 = 22.
    EXPECT_FLOAT_EQ(Player::MIN_DAMAGE.Value(), 16.5f);
    EXPECT_FLOAT_EQ(Player::MAX_DAMAGE.Value(), 22.f);
    std::set<int> seen;
    // Rolls are whole numbers and the lower end drops its half, so 16 to 22 gives seven values.
    // With 2000 rolls the chance that one of them never turns up is negligible.
    for (int i = 0; i < 2000; ++i) seen.insert(hero->GetDamage());
    EXPECT_EQ(*seen.begin(), 16);
    EXPECT_EQ(*seen.rbegin(), 22);
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(PlayerTest, EquipSwapRemovesOnlyTheOldWeapon) {
    UserData::Instance->weapon_equipment_char_level = 1;
    UserData::Instance->armor_equipment_char_level = 1;
    UserData::Instance->shield_equipment_char_level = 1;
    UserData::Instance->SetSkill(3, 1, 0.5f);
    Player* hero = NewHero();
    // Weapon 1 with its ability: 10 + 5 + 1 and 12 + 8 + 1; defense (10 + 4 + 2 + 1) x 1.5.
    EXPECT_FLOAT_EQ(Player::MIN_DAMAGE.Value(), 16.f);
    EXPECT_FLOAT_EQ(Player::MAX_DAMAGE.Value(), 21.f);
    EXPECT_FLOAT_EQ(Player::LEECH_LIFE.Value(), 0.05f);
    EXPECT_FLOAT_EQ(Player::PHYSIC_DEFENSE.Value(), 25.5f);
    EXPECT_FLOAT_EQ(Player::HP.Value(), 150.f);
    const float hpBefore = Player::CURRENT_HP;

    // Weapon 2 has no ability: 10 + 20 = 30 and 12 + 30 = 42. Had the ability of weapon 1 stayed
    // behind, the minimum would read 31. The unchanged defense, block and hit points show that the
    // other slots kept their modifiers.
    hero->AddData(TabInventoryId::Weapons, 2);
    EXPECT_FLOAT_EQ(Player::MIN_DAMAGE.Value(), 30.f);
    EXPECT_FLOAT_EQ(Player::MAX_DAMAGE.Value(), 42.f);
    EXPECT_FLOAT_EQ(Player::LEECH_LIFE.Value(), 0.f);  // the old weapon's ability went with it
    EXPECT_FLOAT_EQ(Player::PHYSIC_DEFENSE.Value(), 25.5f);
    EXPECT_FLOAT_EQ(Player::BLOCK_CHANGE.Value(), 0.1f);
    EXPECT_FLOAT_EQ(Player::HP.Value(), 150.f);

    hero->AddData(TabInventoryId::Armor, 0);  // unequipped: its modifiers go, nothing comes
    EXPECT_FLOAT_EQ(Player::HP.Value(), 100.f);
    // The armor takes its 4 and the 2 of its ability along; shield and skill remain: (10 + 1) x
    // 1.5 = 16.5.
    EXPECT_FLOAT_EQ(Player::PHYSIC_DEFENSE.Value(), 16.5f);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, hpBefore);  // current hit points are left alone
}

TEST_F(PlayerTest, SkillRefreshReplacesItsModifier) {
    Player* hero = NewHero();
    UserData::Instance->SetSkill(6, 1, 0.2f);
    hero->RefreshHeroSkillValue(6);
    UserData::Instance->SetSkill(2, 1, 0.5f);
    hero->RefreshHeroSkillValue(2);
    // A second refresh has to replace the first modifier: 10 x 1.5 = 15, where two of them would
    // give at least 20.
    hero->RefreshHeroSkillValue(2);
    EXPECT_FLOAT_EQ(Player::MIN_DAMAGE.Value(), 15.f);
    EXPECT_FLOAT_EQ(Player::MAX_DAMAGE.Value(), 18.f);
    EXPECT_EQ(Player::MIN_DAMAGE.Modifiers().size(), 1u);
    // Coin earning starts at 0, so a percentage skill leaves it at 0; the gold boost adds on top.
    EXPECT_FLOAT_EQ(hero->GetValueEarnCoin(), 0.f);
    Contains::value_boost_gold = 0.5f;
    EXPECT_FLOAT_EQ(hero->GetValueEarnCoin(), 0.5f);
    hero->RefreshHeroSkillValue(9);  // unknown id: nothing
    EXPECT_EQ(Player::EARN_COIN.Modifiers().size(), 1u);
}

TEST_F(PlayerTest, HealTextAndCap) {
    GameManager* gm = MakeDirector();
    Steps(1);
    Player* hero = gm->GetPlayer();
    ASSERT_NE(hero, nullptr);
    Player::CURRENT_HP = 98.f;
    // 98 + 3.5 stops at the maximum of 100, yet the text shows the full 3.50 asked for and not the
    // 2 gained.
    hero->DoRecoverHp(3.5f);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, 100.f);
    EXPECT_EQ(gm->LastNumberText(), "+ 3.50");
    // The float nearest to 12.345 lies slightly above it, so two decimals round up.
    EXPECT_EQ(Player::FormatHeal(12.345f), "+ 12.35");
    Player::CURRENT_HP = 100.f;
    hero->DoRecoverHp(5.f);  // already full: no text
    EXPECT_EQ(gm->LastNumberText(), "+ 3.50");
}

TEST_F(PlayerTest, HitRulesMissBlockCriticalAndKill) {
    app->enemyData[0].BlockChance = 1.f;  // every hit is blocked until never-miss runs
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    Player* hero = gm->GetPlayer();
    Touch(hero, enemy);
    Steps(1);
    ASSERT_EQ(hero->CurrentState(), Player::PlayerState::ATTACK);
    EXPECT_TRUE(gm->IsStopMoving());
    AnimationHelper* helper = hero->GetAnimationHelper();

    // A block: "Miss", no damage, no heal.
    Player::LEECH_LIFE.BaseValue = 1.f;
    Player::LEECH_LIFE.AddModifier({0.f, StatModType::Add});
    Player::CURRENT_HP = 50.f;
    helper->ActionAnimation();
    EXPECT_EQ(gm->LastNumberText(), "Miss");
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Miss);
    EXPECT_EQ(enemy->Hp(), 100);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, 50.f);

    // Never-miss ignores the block; a certain critical is a critical even with no extra damage
    // (the kind comes from the test, not from comparing the damage).
    Contains::is_never_miss = true;
    Player::CRITICAL_CHANGE.BaseValue = 1.f;
    Player::CRITICAL_CHANGE.AddModifier({0.f, StatModType::Add});
    helper->ActionAnimation();
    const int dealt = 100 - enemy->Hp();
    EXPECT_GE(dealt, 10);
    EXPECT_LE(dealt, 12);
    EXPECT_EQ(gm->LastNumberText(), "<color=#FF001F>Critical!</color>\n" + std::to_string(dealt));
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Critical);
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, 50.f + static_cast<float>(dealt));  // leech of the damage

    // With extra critical damage the text is the critical one.
    Player::CRITICAL_DAMAGE.BaseValue = 1.f;
    Player::CRITICAL_DAMAGE.AddModifier({0.f, StatModType::Add});
    const int before = enemy->Hp();
    helper->ActionAnimation();
    const int crit = before - enemy->Hp();
    EXPECT_EQ(gm->LastNumberText(), "<color=#FF001F>Critical!</color>\n" + std::to_string(crit));
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Critical);
    EXPECT_GT(crit, dealt);

    // Without the critical chance the hit is a plain one, dealt by the hero.
    Player::CRITICAL_CHANGE.BaseValue = 0.f;
    Player::CRITICAL_CHANGE.AddModifier({0.f, StatModType::Add});
    const int plainBefore = enemy->Hp();
    helper->ActionAnimation();
    EXPECT_EQ(gm->LastNumberText(), std::to_string(plainBefore - enemy->Hp()));
    EXPECT_EQ(gm->LastNumberKind(), NumberKind::Dealt);

    // Hits until it dies: the kill is counted, the enemy removed, the march resumes at the end
    // of the swing.
    for (int i = 0; i < 20 && gm->GetEnemy(); ++i) helper->ActionAnimation();
    EXPECT_EQ(gm->GetEnemy(), nullptr);
    EXPECT_EQ(gm->NumberEnemyKilled(), 1);
    EXPECT_EQ(hero->GetTargetEnemy(), nullptr);
    helper->EndAnimation();
    EXPECT_FALSE(gm->IsStopMoving());
    EXPECT_EQ(hero->CurrentState(), Player::PlayerState::WALK);
}

// A request for the running state must be ignored: the same state object stays current and no
// change is reported. With the target alive, the end of the swing does not lead back to WALK as it
// does after a kill.
TEST_F(PlayerTest, AttackRequestWhileAttackingKeepsTheState) {
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    Player* hero = gm->GetPlayer();
    Touch(hero, enemy);
    Steps(1);
    auto* state = hero->Machine()->GetCurrentState();
    int changes = 0;
    hero->Machine()->OnStateChanged.push_back([&] { ++changes; });
    hero->SwitchState(Player::PlayerState::ATTACK);
    EXPECT_EQ(hero->Machine()->GetCurrentState(), state);
    EXPECT_EQ(changes, 0);
    // The swing ends while the target lives: the hero keeps attacking it.
    hero->GetAnimationHelper()->EndAnimation();
    EXPECT_EQ(hero->CurrentState(), Player::PlayerState::ATTACK);
}

}  // namespace
