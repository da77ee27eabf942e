#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "HeadlessWorld.h"
#include "core/SaveGame.h"
#include "core/UserData.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

UserData LargeRecord() {
    UserData user;
    user.Coin = 987654;
    user.Diamond = 4321;
    for (int i = 0; i < 200; ++i) user.weapons.push_back(1 + i % 30);
    for (int id = 1; id <= 7; ++id) user.SetSkill(id, 12, 0.05f * static_cast<float>(id));
    for (int id = 1; id <= 5; ++id) user.SetGear(id, 8, static_cast<float>(id));
    for (int id = 0; id < 12; ++id) user.SaveTutorial(id, true);
    return user;
}

// A child process saves two different records in turn and is killed at random moments. After
// every kill the save file must hold one of the two records in full: never a torn or empty file.
TEST(SaveCrashTest, KilledSavesLeaveTheOldOrTheNewRecord) {
    engine::testing::HeadlessWorld world;
    SaveGame::Load();
    UserData small;
    small.Coin = 1;
    const UserData large = LargeRecord();
    const std::string smallText = small.ToJson();
    const std::string largeText = large.ToJson();

    *UserData::Instance = small;
    ASSERT_TRUE(SaveGame::Save());

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int sawSmall = 0, sawLarge = 0;
    const int kills = 240;
    for (int round = 0; round < kills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = static_cast<unsigned>(round);; ++i) {
                *UserData::Instance = (i % 2 == 0) ? large : small;
                SaveGame::Save();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = Read(SaveGame::file_path);
        if (text == smallText) {
            ++sawSmall;
        } else if (text == largeText) {
            ++sawLarge;
        } else {
            FAIL() << "round " << round << ": torn save file of " << text.size() << " bytes";
        }
    }
    // Both records made it to disk at some point, so kills did land between and during saves.
    EXPECT_GT(sawSmall, 0);
    EXPECT_GT(sawLarge, 0);

    SaveGame::Load();  // also removes a temporary file left by the last kill
    const std::string loaded = UserData::Instance->ToJson();
    EXPECT_TRUE(loaded == smallText || loaded == largeText);
}

}  // namespace
