// The level-up banner, the word after a defeat and the boss bar, in the headless battle.
#include <string>

#include "BattleFixture.h"
#include "battle/BossHpBar.h"
#include "battle/DefeatNotice.h"
#include "battle/LevelUpBanner.h"
#include "core/TutorialManagerExtension.h"
#include "ui/Dialog.h"
#include "ui/PlayPanel.h"
#include "ui/UIGame.h"

namespace {

class BattleMomentsTest : public BattleFixture {
protected:
    void TearDown() override {
        Dialog::IsEnabled = false;
        TutorialManagerExtension::SetFinder(nullptr);
        BattleFixture::TearDown();
    }

    GameManager* DirectorWithMoments() {
        GameManager* gm = MakeDirector();
        banner = engine::GameObject::Create("banner")->AddComponent<LevelUpBanner>();
        notice = engine::GameObject::Create("notice")->AddComponent<DefeatNotice>();
        gm->level_up_banner = engine::Ref<LevelUpBanner>(banner);
        gm->defeat_notice = engine::Ref<DefeatNotice>(notice);
        return gm;
    }

    // Fills the bar, calls the boss and removes the enemy in play, so the boss comes next.
    Enemy* BringTheBoss(GameManager* gm) {
        for (int i = 0; i < 10; ++i) gm->UpdateEnemyKilled(1);
        gm->EnableBoss();
        gm->RemoveEnemy();
        return WaitForEnemy(gm);
    }

    void KillHero(GameManager* gm, Enemy* by) {
        Touch(gm->GetPlayer(), by);
        Steps(1);
        gm->GetPlayer()->DoHit(100000);
        gm->GetPlayer()->GetAnimationHelper()->EndAnimation();  // the die animation ends
    }

    LevelUpBanner* banner = nullptr;
    DefeatNotice* notice = nullptr;
};

// A tutorial that only answers whether its message box is up.
struct MessageUp : TutorialHandler {
    bool up = true;
    void ExecuteTutorial(TutorialEnums::TutorialId) override {}
    void PostTapAnyWhere() override {}
    bool IsShowingMessage() const override { return up; }
};
MessageUp g_message;

TEST_F(BattleMomentsTest, TheBannerWaitsForDialogsAndTutorialMessagesAndLeavesForADialog) {
    GameManager* gm = DirectorWithMoments();
    UserData::Instance->level_process = 6;

    // Killed behind an open dialog: the banner waits, and shows the level once it closes.
    Dialog::IsEnabled = true;
    gm->UpdateNextLevelProcess();
    Steps(5);
    EXPECT_FALSE(banner->IsShown());
    EXPECT_TRUE(banner->IsWaiting());
    Dialog::IsEnabled = false;
    Steps(1);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->TitleText(), "Level 7");
    EXPECT_EQ(banner->StatText(), LevelUpBanner::GrownStat(7));

    // A dialog opened over it sends it away.
    Dialog::IsEnabled = true;
    Steps(1);
    EXPECT_FALSE(banner->IsShown());
    Dialog::IsEnabled = false;

    // The same for a tutorial message; a newer level replaces the waiting one.
    TutorialManagerExtension::SetFinder([]() -> TutorialHandler* { return &g_message; });
    g_message.up = true;
    gm->UpdateNextLevelProcess();
    gm->UpdateNextLevelProcess();
    Steps(3);
    EXPECT_FALSE(banner->IsShown());
    g_message.up = false;
    Steps(1);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->TitleText(), "Level 9");

    // It leaves on its own.
    Seconds(LevelUpBanner::kPopSeconds * 2 + LevelUpBanner::kHoldSeconds + 0.1f);
    EXPECT_FALSE(banner->IsShown());
}

TEST_F(BattleMomentsTest, TheGrownStatIsTheLargestGoldDropBeforeAndNow) {
    app->enemyStatsBonus.PercentGoldDrop = 0.5f;
    GameConfig::Instance->max_gold_drop = 4;
    // Level 2: 4 -> 4 + round(0.5 * 4 * 1) = 6; level 5: 4 + 6 = 10 -> 4 + 8 = 12.
    EXPECT_EQ(LevelUpBanner::GrownStat(2), "Gold per kill 4 \u2192 6");
    EXPECT_EQ(LevelUpBanner::GrownStat(5), "Gold per kill 10 \u2192 12");
    EXPECT_EQ(LevelUpBanner::GrownStat(1), "");
    app->enemyStatsBonus.PercentGoldDrop = 0.f;
    EXPECT_EQ(LevelUpBanner::GrownStat(5), "") << "nothing grew, nothing to say";
}

TEST_F(BattleMomentsTest, TheDefeatWordNamesWhatBeatTheHero) {
    engine::GameObject::Create("ui")->AddComponent<UIGame>();
    GameManager* gm = DirectorWithMoments();
    Enemy* normal = WaitForEnemy(gm);
    ASSERT_NE(normal, nullptr);
    ASSERT_FALSE(normal->IsBoss());
    // A boss called but not yet spawned does not make a normal enemy's win the boss's.
    gm->EnableBoss();
    KillHero(gm, normal);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->WordText(), DefeatNotice::Word(false, 10));
    EXPECT_EQ(notice->HintText(), "");

    Seconds(DefeatNotice::kHoldSeconds + DefeatNotice::kFadeSeconds + 0.2f);
    EXPECT_FALSE(notice->IsShown());
    Enemy* boss = BringTheBoss(gm);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsBoss());
    KillHero(gm, boss);
    EXPECT_EQ(notice->WordText(), "The boss won \u2014 10 kills to try again");
}

TEST(DefeatNoticeText, WordAndHintByCauseAndForecast) {
    struct Case {
        bool boss;
        float called;  // win chance shown at the call, negative: forecast off
        const char* word;
        const char* hint;
    };
    const Case cases[] = {
        {true, 0.3f, "The boss won \u2014 10 kills to try again", "Win chance was 30% \u2014 grow stronger first"},
        {true, 0.f, "The boss won \u2014 10 kills to try again", "Win chance was 0% \u2014 grow stronger first"},
        {true, 0.5f, "The boss won \u2014 10 kills to try again", ""},  // a fair chance: no lesson
        {true, -1.f, "The boss won \u2014 10 kills to try again", ""},  // forecast off
        {false, 0.1f, "Defeated \u2014 10 kills to fill the bar again", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefeatNotice::Word(c.boss, 10), c.word);
        EXPECT_EQ(DefeatNotice::Hint(c.boss, c.called), c.hint) << c.boss << " " << c.called;
    }
}

TEST_F(BattleMomentsTest, TheBossBarShowsOnlyWhileABossLives) {
    GameManager* gm = MakeDirector();
    auto* bar = engine::GameObject::Create("bar")->AddComponent<BossHpBar>();
    Enemy* normal = WaitForEnemy(gm);
    ASSERT_NE(normal, nullptr);
    Steps(1);
    EXPECT_FALSE(bar->IsShown());
    Enemy* boss = BringTheBoss(gm);
    ASSERT_NE(boss, nullptr);
    Steps(1);
    EXPECT_TRUE(bar->IsShown());
    boss->DoHit(boss->MaxHp());
    Steps(1);
    EXPECT_FALSE(bar->IsShown());
}

}  // namespace
