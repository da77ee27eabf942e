#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "BattlePanels.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "progression/UIPlay.h"
#include "services/ActionEventDispatcher.h"
#include "support/HeadlessWorld.h"
#include "ui/UITop.h"

namespace {

// The whole battle with the shipped tables and art, headless: the hero fights on its own and
// the test taps the boss button whenever it is offered.
class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>(777u);
        SaveGame::file_path.clear();  // saves go to this world's folder
        Contains::ResetRuntimeValues();
        SaveGame::Load();
        // A hero with the items a minute of crafting gives (a level-3 weapon and level-2 armor):
        // an unequipped hero is not meant to beat the first boss.
        UserData::Instance->weapon_equipment_char_level = 3;
        UserData::Instance->armor_equipment_char_level = 2;
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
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
        gm = app::BuildBattle(slots);
    }
    void TearDown() override {
        world.reset();
        UserData::Instance.reset();
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    GameManager* gm = nullptr;
};

TEST_F(BattleSceneTest, FightsKillsCallsTheBossAndLevelsUp) {
    ASSERT_NE(gm, nullptr);
    const int startLevel = UserData::Instance->level_process;
    bool sawFight = false;
    bool sawCoins = false;
    for (int second = 0; second < 240; ++second) {
        world->Advance(1.f);
        if (gm->IsStopMoving() && gm->GetEnemy() != nullptr) sawFight = true;
        if (UserData::Instance->Coin > 0) sawCoins = true;
        engine::GameObject* boss = engine::Automation::FindNamed(app::kBossButton);
        ASSERT_NE(boss, nullptr);
        if (boss->activeInHierarchy()) engine::FindObjectOfType<UIPlay>()->InteractReleaseBoss();
        if (UserData::Instance->level_process > startLevel) break;
    }
    EXPECT_TRUE(sawFight);
    EXPECT_TRUE(sawCoins);
    ASSERT_GT(UserData::Instance->level_process, startLevel);
    // The boss kill saved the new level.
    UserData saved;
    SaveGame::Flush();
    std::ifstream in(SaveGame::file_path);
    ASSERT_TRUE(saved.FromJson(std::string(std::istreambuf_iterator<char>(in), {})));
    EXPECT_EQ(saved.level_process, UserData::Instance->level_process);
    EXPECT_EQ(world->CountLog(engine::LogLevel::Error), 0);
    // The counter shows what was saved once the sparks have landed.
    world->Advance(3.f);
    auto* top = engine::FindObjectOfType<UITop>();
    ASSERT_NE(top, nullptr);
    EXPECT_LE(top->ShownCoin(), UserData::Instance->Coin);
}

}  // namespace
