/*
 * Runs the battle director through its whole cycle: loading an enemy, marching, contact, counting
 * kills, calling the boss, raising the level, changing the background and restarting after the
 * hero dies. Most tests build a director, wait for an enemy, report the contact by hand and raise
 * the hero's animation events, then look at the director and the user data. Others swap the bundle
 * keys to make a load fail and then mend them, to see how waiting ends. UIGame and BgManager
 * objects are created before the director in the tests that need them.
 */
#include "BattleFixture.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <algorithm>
#include <any>

#include "core/SaveGame.h"
#include "services/PoolFx.h"
#include "services/PoolFxComponent.h"
#include "services/PoolFxRegister.h"
#include "progression/UIPlay.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "ui/UIGame.h"
#include "ui/UIMessage.h"

namespace {

// Adds a kill that goes through the hero's own hit and a minimal play panel with a boss button.
class GameManagerTest : public BattleFixture {
protected:
    // The hero kills whatever it faces with its next hit.
    void KillCurrent(GameManager* gm) {
        Enemy* enemy = WaitForEnemy(gm);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_NE(enemy, nullptr);
        Player* hero = gm->GetPlayer();
        Touch(hero, enemy);
        // One frame between the contact and the animation events lets the hero act on the contact
        // first.
        Steps(1);
        // Far above the 100 and 300 HP of the test enemies, so one hit kills. The zero modifiers
        // below make the stats evaluate the new base.
        Player::MIN_DAMAGE.BaseValue = 100000.f;
        Player::MAX_DAMAGE.BaseValue = 100000.f;
        Player::MIN_DAMAGE.AddModifier({0.f, StatModType::Add});
        Player::MAX_DAMAGE.AddModifier({0.f, StatModType::Add});
        // The hit frame comes before the end of the swing, as in a real animation.
        hero->GetAnimationHelper()->ActionAnimation();
        hero->GetAnimationHelper()->EndAnimation();
    }

    UIPlay* MakePanel(GameManager* gm) {
        engine::GameObject* go = engine::GameObject::Create("play");
        auto* panel = go->AddComponent<UIPlay>();
        engine::GameObject* boss = engine::GameObject::Create("boss_button", go->transform());
        panel->tf_boss_notice = engine::Ref<engine::Transform>(boss->transform());
        // The director reaches the panel through this reference, so it has to be set before the
        // kills that should offer the boss.
        gm->ui_play = engine::Ref<UIPlay>(panel);
        return panel;
    }
};

TEST_F(GameManagerTest, MarchesAtThreeUnitsPerSecondUntilContact) {
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->GetPosition().x, 4.f);
    // 60 frames are one second: 4 - 3 x 1 = 1.
    Steps(60);
    EXPECT_NEAR(enemy->GetPosition().x, 1.f, 1e-3);
    // Stops the march directly, without reporting a contact; another half second then moves
    // nothing.
    gm->SetStateMove(false);
    Steps(30);
    EXPECT_NEAR(enemy->GetPosition().x, 1.f, 1e-3);
}

TEST_F(GameManagerTest, KillsCountToTheLimitAndOfferTheBoss) {
    GameManager* gm = MakeDirector();
    UIPlay* panel = MakePanel(gm);
    Steps(1);
    for (int i = 0; i < 9; ++i) gm->UpdateEnemyKilled(1);
    // The name reads the other way round here: IsBossEnabled is true while the boss is not on
    // offer and turns false with the tenth kill, when the button appears.
    EXPECT_TRUE(panel->IsBossEnabled());  // not offered yet
    gm->UpdateEnemyKilled(1);
    EXPECT_EQ(gm->NumberEnemyKilled(), 10);
    EXPECT_FALSE(panel->IsBossEnabled());
    EXPECT_TRUE(panel->tf_boss_notice->gameObject()->activeSelf());
    // Kills past the limit, like a count of zero, leave the total at 10.
    gm->UpdateEnemyKilled(1);
    EXPECT_EQ(gm->NumberEnemyKilled(), 10);
    gm->UpdateEnemyKilled(0);
    EXPECT_EQ(gm->NumberEnemyKilled(), 10);

    // A jump past the limit is clamped to it.
    gm->InitGame();
    gm->UpdateEnemyKilled(25);
    EXPECT_EQ(gm->NumberEnemyKilled(), 10);
}

TEST_F(GameManagerTest, BossCalledDuringAFightComesAfterTheKill) {
    GameManager* gm = MakeDirector();
    UIPlay* panel = MakePanel(gm);
    Enemy* first = WaitForEnemy(gm);
    ASSERT_NE(first, nullptr);
    Touch(gm->GetPlayer(), first);
    Steps(1);
    // Raises the count to the limit without killing anything, so the boss can be called while the
    // first enemy still stands.
    for (int i = 0; i < 10; ++i) gm->UpdateEnemyKilled(1);
    panel->InteractReleaseBoss();
    panel->InteractReleaseBoss();  // a second tap changes nothing
    EXPECT_TRUE(gm->IsBossCalled());
    Steps(30);
    EXPECT_EQ(gm->GetEnemy(), first);  // the fight goes on; nothing spawns
    // The call stays pending for as long as the current enemy lives.
    EXPECT_TRUE(gm->IsBossCalled());

    // KillCurrent is not used because the contact has already been reported above.
    Player::MIN_DAMAGE.BaseValue = Player::MAX_DAMAGE.BaseValue = 100000.f;
    Player::MIN_DAMAGE.AddModifier({0.f, StatModType::Add});
    Player::MAX_DAMAGE.AddModifier({0.f, StatModType::Add});
    gm->GetPlayer()->GetAnimationHelper()->ActionAnimation();
    gm->GetPlayer()->GetAnimationHelper()->EndAnimation();
    Steps(1);  // the next frame starts loading: the request is consumed there
    EXPECT_FALSE(gm->IsBossCalled());
    Enemy* boss = WaitForEnemy(gm);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_EQ(boss->MaxHp(), 300);
}

TEST_F(GameManagerTest, BossKillRaisesAndSavesTheLevel) {
    // Loading comes before the level is set, so that it cannot overwrite the 4.
    SaveGame::Load();
    UserData::Instance->level_process = 4;
    GameManager* gm = MakeDirector();
    ASSERT_NE(WaitForEnemy(gm), nullptr);
    // Called with a normal enemy in play, so the boss comes only after that one is killed.
    gm->EnableBoss();
    KillCurrent(gm);  // the normal enemy in play
    // Only the boss kill raises the level; a normal kill leaves it at 4.
    EXPECT_EQ(UserData::Instance->level_process, 4);
    Enemy* boss = WaitForEnemy(gm);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsBoss());
    KillCurrent(gm);
    EXPECT_EQ(UserData::Instance->level_process, 5);
    EXPECT_EQ(gm->NumberEnemyKilled(), 0);
    UserData saved;
    // Flush completes the write before the file is read. Parsing it into a separate UserData
    // compares the level on disk, not the one in memory.
    SaveGame::Flush();
    std::ifstream in(SaveGame::file_path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(saved.FromJson(text));
    EXPECT_EQ(saved.level_process, 5);
}

TEST_F(GameManagerTest, BackgroundChangesBehindBlackAcrossLevelTen) {
    engine::GameObject::Create("ui")->AddComponent<UIGame>();
    engine::GameObject* bgObject = engine::GameObject::Create("bg");
    auto* bg = bgObject->AddComponent<BgManager>();
    bg->bgAsset = {{"bg_a"}, {"bg_b"}, {"bg_c"}};
    int made = 0;
    for (const char* key : {"bg_a", "bg_b", "bg_c"})
        engine::Templates::Register(key, [&made](engine::Transform* parent) {
            ++made;
            return engine::GameObject::Create("background", parent);
        });
    // Level 9 is the last one before a background change, so the next level step triggers it.
    UserData::Instance->level_process = 9;
    GameManager* gm = MakeDirector();
    Steps(3);
    EXPECT_TRUE(BgManager::IsLoadedBG);
    // Asks whether a given level is due for a new background: 9 is not, 10 is.
    EXPECT_FALSE(bg->IsLoadReady(9));
    EXPECT_TRUE(bg->IsLoadReady(10));

    gm->UpdateNextLevelProcess();  // boss of level 9 killed
    EXPECT_EQ(UserData::Instance->level_process, 10);
    // The battle is held until the new background has loaded, and IsReady reports that.
    EXPECT_FALSE(gm->IsReady());
    // Without a fade image black comes at once; the routine still waits for the new background.
    EXPECT_EQ(bg->IndexBg(), 1);
    EXPECT_FALSE(BgManager::IsLoadedBG);
    Steps(3);
    EXPECT_TRUE(BgManager::IsLoadedBG);
    EXPECT_TRUE(gm->IsReady());
    EXPECT_EQ(bg->LastLevel(), 10);
    // One child means the old background was removed when the new one arrived.
    EXPECT_EQ(bgObject->transform()->childCount(), 1);

    // Successive changes walk the list and wrap.
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // The index moves at once, with no frame stepped. From 1 the levels 20, 30 and 40 give 2,
        // then 0 after the wrap, then 1.
        bg->LoadNextBg(20 + 10 * i);
        order.push_back(bg->IndexBg());
    }
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
}

TEST_F(GameManagerTest, HeroDeathKeepsTheLevelAndForgetsTheBossCall) {
    engine::GameObject::Create("ui")->AddComponent<UIGame>();
    UserData::Instance->level_process = 7;
    GameManager* gm = MakeDirector();
    Enemy* enemy = WaitForEnemy(gm);
    ASSERT_NE(enemy, nullptr);
    // A full kill count and a pending boss call give the restart something to clear.
    for (int i = 0; i < 10; ++i) gm->UpdateEnemyKilled(1);
    gm->EnableBoss();
    Touch(gm->GetPlayer(), enemy);
    Steps(1);
    Player* oldHero = gm->GetPlayer();
    // Well beyond the hero's 100 HP, so a single hit is fatal.
    oldHero->DoHit(1000);
    EXPECT_EQ(oldHero->CurrentState(), Player::PlayerState::DIE);
    // A boost clock running when the hero dies goes on through the restart to its end.
    std::vector<int> ticks;
    bool clockDone = false;
    gm->RunTime(5, [&] { clockDone = true; }, [&](int t) { ticks.push_back(t); });
    oldHero->GetAnimationHelper()->EndAnimation();    // the die animation ends
    Seconds(1.1f);
    Steps(2);
    // The old pointer is only compared, never followed, because the restart has put a new hero in
    // its place.
    EXPECT_NE(gm->GetPlayer(), oldHero);
    EXPECT_EQ(UserData::Instance->level_process, 7);
    EXPECT_EQ(gm->NumberEnemyKilled(), 0);
    EXPECT_FALSE(gm->IsBossCalled());
    EXPECT_FLOAT_EQ(Player::CURRENT_HP, Player::HP.Value());
    Enemy* next = WaitForEnemy(gm);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsBoss());
    // At most 66 + 2 + 120 = 188 frames have passed since the clock started, short of its 300. The
    // 241 frames below carry it past the end.
    EXPECT_FALSE(clockDone);
    Seconds(4.f);
    Steps(1);
    EXPECT_EQ(ticks, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(clockDone);
}

TEST_F(GameManagerTest, CoinSparksFlyAndPostTheirShares) {
    GameManager* gm = MakeDirector();
    std::vector<int> posted;
    struct Listener : engine::Component {
        std::vector<int>* out = nullptr;
        void OnCoin(const std::any& p) { out->push_back(std::any_cast<int>(p)); }
    };
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    // Set before the event is registered, because OnCoin writes through this pointer.
    listener->out = &posted;
    ActionEventDispatcher::Instance()->RegisterEvent(ActionEnums::ActionID::AddCoinUI,
                                                     ActionCallback::Bind(listener, &Listener::OnCoin));
    // No effect pool yet: the sparks are skipped and nothing is posted.
    gm->InitFxCoin(37, {0.f, 0.f}, {-2.f, 5.f}, 15);
    Seconds(2.f);
    EXPECT_TRUE(posted.empty());

    engine::GameObject::Create("pools")->AddComponent<PoolFx>();
    engine::Templates::Register("spark", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("spark", parent);
        go->AddComponent<PoolFxComponent>()->id = PoolEnums::PoolFxId::fx_gold;
        return go;
    });
    engine::GameObject* regObject = engine::GameObject::Create("register");
    // Kept inactive until poolData is filled, so the registration on activation sees the entry.
    // Its key must match the "spark" template and its id the one the template sets.
    regObject->SetActive(false);
    regObject->AddComponent<PoolFxRegister>()->poolData = {{PoolEnums::PoolFxId::fx_gold, "spark", 4, true}};
    regObject->SetActive(true);
    gm->InitFxCoin(37, {0.f, 0.f}, {-2.f, 5.f}, 15);
    Seconds(2.f);
    // 37 coins over 15 sparks are 2 each, and the remainder 37 - 30 = 7 flies as a sixteenth. The
    // shares add up to 37 again.
    ASSERT_EQ(posted.size(), 16u);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 2), 15);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 7), 1);  // flights differ in length: any order
}

TEST_F(GameManagerTest, RunTimeTicksOncePerSecond) {
    GameManager* gm = MakeDirector();
    std::vector<int> updates;
    bool done = false;
    gm->RunTime(3, [&] { done = true; }, [&](int t) { updates.push_back(t); });
    // The first update arrives inside the call, with the full time, before any frame has run.
    EXPECT_EQ(updates, (std::vector<int>{3}));
    Seconds(1.f);
    // The extra frame covers rounding in the summed frame times, which could leave the clock just
    // short of a whole second.
    Steps(1);
    EXPECT_EQ(updates, (std::vector<int>{3, 2}));
    Seconds(2.f);
    Steps(1);
    EXPECT_EQ(updates, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(done);
    bool zeroDone = false;
    gm->RunTime(0, [&] { zeroDone = true; }, nullptr);
    // A duration of zero finishes inside the call, and here no update callback is needed.
    EXPECT_TRUE(zeroDone);
}

TEST_F(GameManagerTest, ARestartDoesNotWaitForALostLoad) {
    bundle->normalEnemyBundle = {{"never_loads"}};  // an unknown key: the load never completes
    engine::GameObject::Create("ui")->AddComponent<UIGame>();
    GameManager* gm = MakeDirector();
    Steps(2);
    EXPECT_TRUE(gm->IsWaitingToFillEnemy());
    // The mended key does not help the load already under way; only a new load reads it.
    bundle->normalEnemyBundle = {{"test_enemy"}};
    gm->RefreshGame(false);
    // Well before the load timeout: the restart started a fresh load at once.
    Steps(3);
    EXPECT_NE(gm->GetEnemy(), nullptr);
}

TEST_F(GameManagerTest, ALostEnemyLoadIsRetriedAfterTheTimeout) {
    bundle->normalEnemyBundle = {{"never_loads"}};
    GameManager* gm = MakeDirector();
    // Half a second before the limit the director is still waiting on the first load.
    Seconds(GameManager::kEnemyLoadTimeout - 0.5f);
    EXPECT_TRUE(gm->IsWaitingToFillEnemy());
    EXPECT_EQ(gm->GetEnemy(), nullptr);
    bundle->normalEnemyBundle = {{"test_enemy"}};
    // Passes the limit by half a second. The key was mended before that, so the retry finds a
    // template that exists.
    Seconds(1.f);
    EXPECT_NE(gm->GetEnemy(), nullptr);
    EXPECT_FALSE(gm->IsWaitingToFillEnemy());
}

// The retries of a lost boss load are silent: the banner announced the boss once.
TEST_F(GameManagerTest, ALostBossLoadIsRetriedAsTheBoss) {
    engine::GameObject* messages = engine::GameObject::Create("UIMessage");
    // The banner and its panel are wired while the object is inactive, so activation finds them.
    messages->SetActive(false);
    auto* ui = messages->AddComponent<UIMessage>();
    engine::GameObject* banner = engine::GameObject::Create("boss", messages->transform());
    banner->SetActive(false);
    ui->transform_warning_boss = engine::Ref<engine::Transform>(banner->transform());
    ui->panel_warning_boss = engine::Ref<engine::Transform>(engine::GameObject::Create("panel", banner->transform())->transform());
    messages->SetActive(true);
    int shown = 0;
    bool wasShown = false;
    auto countBanner = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            Steps(1);
            const bool now = banner->activeSelf();
            // Counts only the change from hidden to shown, so a banner that stays up for many
            // frames counts once.
            if (now && !wasShown) ++shown;
            wasShown = now;
        }
    };

    bundle->bossBundle = {{"never_loads"}};
    GameManager* gm = MakeDirector();
    Steps(2);
    // With the normal enemy out of the way, nothing holds the boss call back and the next frame
    // takes it up.
    gm->RemoveEnemy();
    gm->EnableBoss();
    Steps(1);
    EXPECT_FALSE(gm->IsBossCalled());
    // The extra half second puts the test just inside the fourth load, which is still lost because
    // it started with the old key.
    countBanner(3 * GameManager::kEnemyLoadTimeout + 0.5f);  // three lost loads
    EXPECT_FALSE(gm->IsFillEnemy());
    bundle->bossBundle = {{"test_boss"}};
    // Long enough to run out that fourth load and let the retry find the boss.
    countBanner(GameManager::kEnemyLoadTimeout + 0.5f);
    Enemy* boss = WaitForEnemy(gm);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_EQ(shown, 1) << "the banner plays once, not at every retry";
}

TEST_F(GameManagerTest, WithoutAHeroTheBattleDoesNotStart) {
    std::vector<std::string> errors;
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    engine::GameObject* go = engine::GameObject::Create("battle");
    go->SetActive(false);
    auto* gm = go->AddComponent<GameManager>();
    // The factory returns no hero, so the director is built by hand instead of with MakeDirector.
    gm->playerTemplate = [](engine::Transform*) -> engine::GameObject* { return nullptr; };
    go->SetActive(true);
    Seconds(2.f);
    // The listener writes to the local vector by reference, so it is removed before the test ends.
    engine::Log::RemoveListener(listener);
    EXPECT_FALSE(gm->IsReady());
    EXPECT_EQ(gm->GetPlayer(), nullptr);
    EXPECT_EQ(gm->GetEnemy(), nullptr) << "no enemies march toward nobody";
    EXPECT_FALSE(gm->IsWaitingToFillEnemy());
    // Guards the access to errors[0] below.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("player"), std::string::npos) << errors[0];
}

// A background that cannot load leaves the black screen after the time limit at the latest.
TEST_F(GameManagerTest, ABackgroundThatCannotLoadDoesNotKeepTheGameBehindBlack) {
    for (const char* key : {"", "no_such_background"}) {
        SCOPED_TRACE(std::string("key '") + key + "'");
        engine::GameObject* ui = engine::GameObject::Create("ui");
        ui->AddComponent<UIGame>();
        engine::GameObject* bgObject = engine::GameObject::Create("bg");
        auto* bg = bgObject->AddComponent<BgManager>();
        engine::Templates::Register("bg_ok", [](engine::Transform* parent) { return engine::GameObject::Create("background", parent); });
        // The first entry loads at the start; the step to level 10 moves on to the second, which
        // cannot load.
        bg->bgAsset = {{"bg_ok"}, {key}};
        // Set again in each round, because the previous one raised the level to 10.
        UserData::Instance->level_process = 9;
        GameManager* gm = MakeDirector();
        Steps(3);
        gm->UpdateNextLevelProcess();
        // One second past the limit, enough for the director to give up waiting and bring the
        // battle back.
        Seconds(GameManager::kBackgroundLoadTimeout + 1.f);
        EXPECT_TRUE(gm->IsReady()) << "the battle goes on";
        EXPECT_FALSE(gm->IsChangingBackground());
        engine::Destroy(gm->gameObject());
        engine::Destroy(bgObject);
        engine::Destroy(ui);
        // A frame lets the destroyed objects go before the next round creates its own.
        Steps(1);
    }
}

}  // namespace
