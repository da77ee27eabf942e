/*
 * Runs an AppManager in a headless world and looks for data.dat to learn when its routines save
 * and when they end. The fixture loads a save, then configures the manager on an inactive object
 * before activating it; the tests move simulated time or pause the application.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "HeadlessWorld.h"

namespace {

class AppManagerRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveGame::Load();
        engine::GameObject* go = engine::GameObject::Create("AppManager");
        go->SetActive(false);
        app = go->AddComponent<AppManager>();
        app->load_default_assets = false;
        go->SetActive(true);
        file = std::filesystem::path(world.dataDir()) / "data.dat";
    }

    engine::testing::HeadlessWorld world;
    AppManager* app = nullptr;
    std::filesystem::path file;
};

TEST_F(AppManagerRoutinesTest, SavesEverySixtySeconds) {
    UserData::Instance->Coin = 41;
    world.Advance(59.f);
    // Flush lets the writer finish, so a missing file means no save was asked for in the first 59
    // seconds.
    SaveGame::Flush();
    EXPECT_FALSE(std::filesystem::exists(file));
    world.Advance(1.1f);
    SaveGame::Flush();
    ASSERT_TRUE(std::filesystem::exists(file));
    UserData::Instance->Coin = 42;
    world.Advance(60.f);
    // Memory already holds 42, so the reload shows what the second save put on disk; a file still
    // holding 41 would fail.
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->Coin, 42);
}

TEST_F(AppManagerRoutinesTest, PausingSavesAtOnceAndResumingDoesNothing) {
    UserData::Instance->Coin = 7;
    engine::Application::Pause(true);
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    engine::Application::Pause(false);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AppManagerRoutinesTest, BothRoutinesStopOnceTheBreakFlagIsSet) {
    const size_t withRoutines = engine::Routines::Count();
    EXPECT_GE(withRoutines, 2u);
    app->is_break = true;
    world.Advance(61.f);
    EXPECT_EQ(engine::Routines::Count(), withRoutines - 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
