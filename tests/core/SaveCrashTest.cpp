#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HeadlessWorld.h"
#include "core/SaveGame.h"
#include "core/SaveRules.h"
#include "core/UserData.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A record as large as a save can be: every inventory full, every skill and gear at its
// highest level.
UserData LargeRecord() {
    const SaveRules& rules = SaveRules::Current();
    UserData user;
    user.Coin = 987654;
    user.Diamond = 4321;
    user.level_process = 500;
    user.statistics.highest_level = 500;  // as the game keeps it: a load raises it to the level
    for (int i = 0; i < rules.weapons.max_objects; ++i) user.weapons.push_back(1 + i % rules.weapons.max_level);
    for (const auto& skill : rules.skills)
        user.SetSkill(skill.id, static_cast<int>(skill.values.size()), skill.values.back());
    for (const auto& gear : rules.gears) user.SetGear(gear.id, static_cast<int>(gear.values.size()), gear.values.back());
    for (int id = 1; id <= 5; ++id) user.SaveTutorial(id, true);
    return user;
}

// Where the child's save stood when it was killed, in memory shared with the parent: the hooks
// of SaveGame mark the start of the write and the moment between the synced write and the
// rename (both called on its writer thread), and the child clears the mark when a save and its
// wait have returned.
enum Phase : int { Idle = 0, Writing = 1, BeforeRename = 2, NotStarted = 3 };
volatile int* g_phase = nullptr;

void MarkBeforeRename() { *g_phase = BeforeRename; }

// A child process saves two different records in turn and is killed at random moments. After
// every kill the save file must hold one of the two records in full: never a torn or empty file.
// The kills are counted by where they landed; at least 1000 must land while the temporary file
// is being written and synced (after the rename, the folder sync is not counted).
TEST(SaveCrashTest, KilledSavesLeaveTheOldOrTheNewRecord) {
    // The test counts kills that land inside a write, which depends on how fast the child saves
    // against a timer. Under an emulator the child spends nearly all its time translating code
    // outside the write, so whether enough kills land there (and enough saves complete for every
    // backup generation to fill) depends on the machine's load, not on the save code: there it
    // would pass or fail by chance. The save code is the same on every processor and this test
    // runs natively in the same CI run (default and sanitizer builds).
    if (std::getenv("TESSARY_TEST_EMULATOR") != nullptr)
        GTEST_SKIP() << "kill timing under an emulator says nothing about the save code; runs natively";
    engine::testing::HeadlessWorld world;
    SaveGame::Load();
    UserData small;
    small.Coin = 1;
    const UserData large = LargeRecord();
    const std::string smallText = small.ToJson();
    const std::string largeText = large.ToJson();

    *UserData::Instance = small;
    SaveGame::Save();
    ASSERT_TRUE(SaveGame::Flush());  // and no writer thread is left to fork with

    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    g_phase = static_cast<volatile int*>(shared);

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int sawSmall = 0, sawLarge = 0, midSave = 0, betweenWriteAndRename = 0, rounds = 0, tornBackups = 0;
    constexpr int kMidSaveKills = 1000;
    constexpr int kMaxRounds = 6 * kMidSaveKills;
    for (int round = 0; midSave < kMidSaveKills && round < kMaxRounds; ++round) {
        ++rounds;
        *g_phase = NotStarted;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveGame::inject_fault = [](SaveGame::Step step) {
                if (step == SaveGame::Step::OpenWrite) *g_phase = Writing;
                return 0;
            };
            SaveGame::before_rename = &MarkBeforeRename;
            // Two days pass between saves, so that every save moves every backup generation
            // (and each small record replacing the large one keeps the large one aside): the
            // kills land in the middle of those moves too.
            SaveGame::file_clock = [] {
                static std::int64_t t = 1'800'000'000;
                return t += 2 * SaveGame::kDay;
            };
            *g_phase = Idle;
            for (unsigned i = static_cast<unsigned>(round);; ++i) {
                *UserData::Instance = (i % 2 == 0) ? large : small;
                SaveGame::Save();
                SaveGame::Flush();
                *g_phase = Idle;
            }
        }
        // The delay counts from the child's first save, not from the fork: on a busy machine a
        // child may wait for a processor for longer than the whole delay.
        for (int waited = 0; *g_phase == NotStarted && waited < 200000; ++waited) usleep(10);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int phase = *g_phase;
        if (phase == Writing) ++midSave;  // the temporary file open, the rename not reached
        if (phase == BeforeRename) ++betweenWriteAndRename;

        // Every backup left is one of the records in full, or absent.
        for (const std::string& backup : {SaveGame::BackupPath(1), SaveGame::BackupPath(2), SaveGame::BackupPath(3),
                                          SaveGame::KeepPath()}) {
            const std::string kept = Read(backup);
            if (!kept.empty() && kept != smallText && kept != largeText) ++tornBackups;
        }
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
    EXPECT_GE(midSave, kMidSaveKills) << "of " << rounds << " kills";
    RecordProperty("kills", rounds);
    RecordProperty("kills_mid_save", midSave);
    RecordProperty("kills_between_write_and_rename", betweenWriteAndRename);
    std::printf("kills %d, during the write %d, after the synced write before the rename returned %d\n", rounds, midSave,
                betweenWriteAndRename);
    munmap(shared, sizeof(int));

    // A backup is copied to a temporary name and renamed into its slot, so no kill cuts one.
    EXPECT_EQ(tornBackups, 0);
    EXPECT_TRUE(std::filesystem::exists(SaveGame::BackupPath(3))) << "the generations rotated";
    EXPECT_TRUE(std::filesystem::exists(SaveGame::KeepPath())) << "the large record was kept aside";

    SaveGame::Load();  // also removes a temporary file left by the last kill
    const std::string loaded = UserData::Instance->ToJson();
    EXPECT_TRUE(loaded == smallText || loaded == largeText) << loaded.substr(0, 400);
}

}  // namespace
