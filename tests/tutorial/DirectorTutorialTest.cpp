/*
 * Runs the battle and the tutorial together and checks which tutorial the battle starts by itself.
 * Build creates the world, the save data, the shared services and then both systems; the flag it
 * takes decides whether the first-start tutorial already counts as done. The tests then fill the
 * level bar through the GameManager and read the tutorial's running id.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BattlePanels.h"
#include "GameScenes.h"
#include "battle/GameManager.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "services/ActionEventDispatcher.h"
#include "support/HeadlessWorld.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialTargets.h"

namespace {

using Id = TutorialEnums::TutorialId;

// The battle director and the tutorial as the game scene builds them.
class DirectorTutorialTest : public ::testing::Test {
protected:
    // The order matters: the engine exists before any object, and the completed flag is saved
    // before the battle and tutorial are built, so they start with it in place. Clearing file_path
    // drops the path left by an earlier world.
    void Build(bool first_start_done) {
        world = std::make_unique<engine::testing::HeadlessWorld>(5u);
        SaveGame::file_path.clear();
        Contains::ResetRuntimeValues();
        SaveGame::Load();
        if (first_start_done) UserData::Instance->SaveTutorial(static_cast<int>(Id::HowToPlayGame), true);
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        engine::GameObject::Create("AppManager")->AddComponent<AppManager>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        app::BattleSlots slots;
        slots.topBar = engine::RectTransform::Create("TopBar", canvas->transform(), {720.f, 90.f});
        slots.playPanel = engine::RectTransform::Create("PlayPanel", canvas->transform(), {720.f, 100.f});
        gm = app::BuildBattle(slots);
        app::BuildTutorial(nullptr);
        // This may be null, so the tests that use the pointer assert it first.
        tutorial = Tutorial::FindInstance();
        world->Step(2);
    }
    void TearDown() override {
        // The world goes first, so objects being destroyed with it can still reach UserData.
        world.reset();
        UserData::Instance.reset();
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    GameManager* gm = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(DirectorTutorialTest, AFreshStartRunsTheFirstStartSequence) {
    Build(false);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->RunningId(), Id::HowToPlayGame);
}

TEST_F(DirectorTutorialTest, AFullLevelBarAsksForTheBossHintOnlyUntilItIsDone) {
    Build(true);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->RunningId(), Id::None);
    // Reporting a whole level's worth of kills fills the bar in one call, and the hint is running
    // before another frame passes. Its message may take up to 120 frames, about two seconds.
    gm->UpdateEnemyKilled(gm->MaxEnemyEachLevel());
    EXPECT_EQ(tutorial->RunningId(), Id::HowToCallBoss);
    EXPECT_TRUE(world->StepUntil([&] { return tutorial->IsShowingMessage(); }, 120));
}

TEST_F(DirectorTutorialTest, ACompletedBossHintIsNotAskedForAgain) {
    Build(true);
    UserData::Instance->SaveTutorial(static_cast<int>(Id::HowToCallBoss), true);
    gm->UpdateEnemyKilled(gm->MaxEnemyEachLevel());
    EXPECT_EQ(tutorial->RunningId(), Id::None);
    // Waits as long as the test above allows for the message, so a hint that merely starts late
    // would be noticed.
    world->Advance(2.f);
    EXPECT_FALSE(tutorial->IsShowingMessage());
}

}  // namespace
