#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "BattlePanels.h"
#include "GameSceneCanvas.h"
#include "battle/BossForecast.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "progression/UIPlay.h"
#include "services/ActionEventDispatcher.h"
#include "services/PoolGlobal.h"
#include "support/HeadlessWorld.h"
#include "ui/Dialog.h"

namespace {

ForecastHero Hero(float lo, float hi, float def, float hp) {
    ForecastHero h;
    h.min_damage = lo;
    h.max_damage = hi;
    h.defense = def;
    h.max_hp = h.current_hp = hp;
    return h;
}

ForecastEnemy Foe(int hp, int def, int lo, int hi, float wait) {
    ForecastEnemy e;
    e.hp = hp;
    e.defense = def;
    e.min_damage = lo;
    e.max_damage = hi;
    e.attack_wait = wait;
    return e;
}

// Fights whose outcome is known without any statistics.
TEST(BossForecast, ClearCasesAndTheLabel) {
    // 10 a swing against 100 HP: ten swings, the tenth lands at 0.5 + 9 s; the foe cannot hurt.
    ForecastResult sure = ForecastFight(Hero(10, 10, 50, 100), Foe(100, 0, 5, 5, 1.f));
    EXPECT_FLOAT_EQ(sure.win_chance, 1.f);
    EXPECT_NEAR(sure.seconds, 9.5f, 1e-4f);
    EXPECT_EQ(ForecastLabel(sure), "Win ~100% \xC2\xB7 10 s");
    // Twice the speed halves the time; a double-damage boost halves the swings.
    ForecastHero fast = Hero(10, 10, 50, 100);
    fast.speed = 2.f;
    EXPECT_NEAR(ForecastFight(fast, Foe(100, 0, 5, 5, 1.f)).seconds, 4.75f, 1e-4f);
    fast.speed = 1.f;
    fast.damage_boost = 2.f;
    EXPECT_NEAR(ForecastFight(fast, Foe(100, 0, 5, 5, 1.f)).seconds, 4.5f, 1e-4f);

    // Defense eats every hit (10 - 0.7 * 15 < 0): no win, and the label has no time.
    ForecastResult hopeless = ForecastFight(Hero(10, 10, 0, 100), Foe(100, 15, 5, 5, 1.f));
    EXPECT_FALSE(hopeless.can_kill);
    EXPECT_EQ(hopeless.win_chance, 0.f);
    EXPECT_EQ(ForecastLabel(hopeless), "Win ~0%");

    // The foe's fixed 30 a hit kills a 100-HP hero with its 4th attack at 1 + 3 * 1.5 = 5.5 s;
    // the hero's 10th swing comes at 9.5 s.
    EXPECT_LT(ForecastFight(Hero(10, 10, 0, 100), Foe(100, 0, 30, 30, 1.f)).win_chance, 0.01f);
    // Enough leech outheals the same foe: 10 a swing heals 10, the foe deals 30 per 1.5 s.
    ForecastHero leech = Hero(10, 10, 0, 100);
    leech.leech = 1.f;
    EXPECT_GT(ForecastFight(leech, Foe(100, 0, 30, 30, 1.f)).win_chance,
              ForecastFight(Hero(10, 10, 0, 100), Foe(100, 0, 30, 30, 1.f)).win_chance);
    // A 50 % miss chance doubles the expected swings; never-miss takes it away.
    ForecastEnemy dodgy = Foe(100, 0, 0, 0, 1.f);
    dodgy.block = 0.5f;
    EXPECT_NEAR(ForecastFight(Hero(10, 10, 0, 100), dodgy).seconds, 19.5f, 1.5f);
    ForecastHero sure_hit = Hero(10, 10, 0, 100);
    sure_hit.never_miss = true;
    EXPECT_NEAR(ForecastFight(sure_hit, dodgy).seconds, 9.5f, 1e-4f);
    // Long fights read in minutes.
    EXPECT_EQ(ForecastLabel(ForecastFight(Hero(1, 1, 50, 100), Foe(300, 0, 1, 1, 1.f))), "Win ~100% \xC2\xB7 5 min");
}

// The battle as the game scene builds it, with the shipped tables: boss fights from a full
// hero, fought out by the real hero and boss, against the forecast for the same pair.
class BossForecastBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>(7u);
        SaveGame::file_path.clear();
        Contains::ResetRuntimeValues();
        SaveGame::Load();
        for (int id = 1; id <= 5; ++id) UserData::Instance->SaveTutorial(id, true);
        const GameSceneCanvas scene;
        play_rect = scene.Frame("PlayPanel", 100.f, 100.f);
        gm = app::BuildBattle({nullptr, scene.Frame("TopBar", 0.f, 90.f), play_rect});
        world->Step(2);
    }
    void TearDown() override {
        world.reset();
        UserData::Instance.reset();
    }

    struct Outcome {
        bool won = false;
        double seconds = 0.0;  // from the boss's first contact to its death
        ForecastResult forecast;
    };

    // One boss fight at `level` from a fresh, full hero.
    Outcome FightBoss(int level) {
        UserData::Instance->level_process = level;
        const Player* before = gm->GetPlayer();
        gm->RefreshGame(false);
        // The restart builds a new hero once the transition covers the screen.
        EXPECT_TRUE(world->StepUntil([&] { return gm->GetPlayer() != before && gm->GetPlayer() != nullptr; }, 600));
        // The battle starts with a normal enemy on its way: called off, the boss comes instead.
        gm->EnableBoss();
        EXPECT_TRUE(world->StepUntil([&] { return gm->IsFillEnemy(); }, 600));
        gm->RemoveEnemy();
        EXPECT_TRUE(world->StepUntil([&] { return gm->GetEnemy() && gm->GetEnemy()->IsBoss(); }, 600));
        Outcome out;
        out.forecast = ForecastFight(CurrentForecastHero(), BossForecastEnemy(level), GameForecastTiming());
        EXPECT_TRUE(world->StepUntil([&] { return gm->GetEnemy() && gm->GetEnemy()->IsTouchPlayer(); }, 600));
        int frames = 0;
        const int restarts = gm->RestartCount();
        while (frames < 60 * 600) {
            world->Step();
            ++frames;
            if (UserData::Instance->level_process > level) {
                out.won = true;
                break;
            }
            if (Player::CURRENT_HP <= 0.f || gm->RestartCount() != restarts) break;
        }
        out.seconds = frames * static_cast<double>(engine::testing::HeadlessWorld::kStep);
        return out;
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    GameManager* gm = nullptr;
    engine::RectTransform* play_rect = nullptr;
};

// The win chance of the forecast against the share of fights the real battle wins, over a
// table of heroes (equipment levels) and bosses (levels): within 0.15 on the chance, and the
// time of the won fights within 20 % of the forecast.
TEST_F(BossForecastBattleTest, ForecastAgreesWithTheBattle) {
    struct Case {
        int weapon, armor, shield, trinket, level;
    };
    // Sure wins, even fights, long odds; the last ones with the critical damage, leech and
    // attack speed that bigger items bring.
    const Case cases[] = {
        {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}, {3, 2, 0, 0, 2},  {5, 4, 3, 0, 5},   {6, 5, 3, 0, 6},
        {8, 6, 4, 0, 8}, {9, 7, 5, 3, 10}, {10, 8, 6, 4, 11}, {11, 8, 7, 5, 12}, {12, 9, 8, 6, 13},
    };
    constexpr int kFights = 40;
    for (const Case& c : cases) {
        UserData::Instance->weapon_equipment_char_level = c.weapon;
        UserData::Instance->armor_equipment_char_level = c.armor;
        UserData::Instance->shield_equipment_char_level = c.shield;
        UserData::Instance->trinket_equipment_char_level = c.trinket;
        int wins = 0;
        double predicted = 0.0, wonSeconds = 0.0, predictedSeconds = 0.0;
        for (int i = 0; i < kFights; ++i) {
            const Outcome o = FightBoss(c.level);
            predicted += o.forecast.win_chance;
            predictedSeconds += o.forecast.seconds;
            if (o.won) {
                ++wins;
                wonSeconds += o.seconds;
            }
        }
        const double observed = static_cast<double>(wins) / kFights;
        predicted /= kFights;
        predictedSeconds /= kFights;
        std::printf("weapon %d armor %d shield %d trinket %d, boss level %d: forecast %.2f, battle %.2f; %.1f s forecast, %.1f s won\n",
                    c.weapon, c.armor, c.shield, c.trinket, c.level, predicted, observed, predictedSeconds,
                    wins > 0 ? wonSeconds / wins : 0.0);
        EXPECT_NEAR(predicted, observed, 0.15) << "weapon " << c.weapon << " boss level " << c.level;
        if (wins >= kFights / 2) {
            EXPECT_NEAR(wonSeconds / wins, predictedSeconds, 0.2 * predictedSeconds);
        }
    }
}

// The label under the boss button: shown when the boss is offered, hidden by the setting and
// when the boss is called.
TEST_F(BossForecastBattleTest, LabelFollowsTheButtonAndTheSetting) {
    UIPlay* play = play_rect->gameObject()->GetComponent<UIPlay>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->tf_boss_forecast);
    EXPECT_FALSE(play->IsForecastShown());
    gm->UpdateEnemyKilled(gm->MaxEnemyEachLevel());
    EXPECT_TRUE(play->IsForecastShown());
    EXPECT_TRUE(play->tf_boss_forecast->gameObject()->activeInHierarchy());
    EXPECT_EQ(play->txt_boss_forecast->text().rfind("Win ~", 0), 0u) << play->txt_boss_forecast->text();
    // A better weapon changes the forecast without any other call.
    const float chanceBefore = play->Forecast().win_chance;
    const float secondsBefore = play->Forecast().seconds;
    gm->GetPlayer()->AddData(TabInventoryId::Weapons, 8);
    world->Step();
    EXPECT_LT(play->Forecast().seconds, secondsBefore);
    EXPECT_GE(play->Forecast().win_chance, chanceBefore);

    play->SetForecastOn(false);
    EXPECT_FALSE(play->IsForecastShown());
    EXPECT_FALSE(play->tf_boss_forecast->gameObject()->activeInHierarchy());
    play->SetForecastOn(true);
    EXPECT_TRUE(play->IsForecastShown());
    play->InteractReleaseBoss();
    EXPECT_FALSE(play->IsForecastShown());
}

}  // namespace
