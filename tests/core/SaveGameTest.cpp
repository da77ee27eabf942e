#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessWorld.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;

// A save and the wait for its write: the outcome as a frame after it would see it.
bool SaveAndWait() {
    SaveGame::Save();
    return SaveGame::Flush();
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fault seam that holds the first write at its first block of data until released (and then
// fails it with `error`, when set), and counts the writes (each opens its temporary file once)
// and how many ran at the same time.
class HeldWrite {
public:
    int error = 0;

    std::function<int(SaveGame::Step)> Fault() {
        return [this](SaveGame::Step step) {
            std::unique_lock lock(mutex_);
            if (step == SaveGame::Step::OpenWrite) {
                ++opened_;
                mostAtOnce_ = std::max(mostAtOnce_, ++running_);
            }
            if (step == SaveGame::Step::Write && !held_) {
                held_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
                if (error != 0) {
                    --running_;
                    return error;
                }
            }
            if (step == SaveGame::Step::Rename) --running_;
            return 0;
        };
    }
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int opened() {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    int mostAtOnce() {
        std::lock_guard lock(mutex_);
        return mostAtOnce_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, released_ = false;
    int opened_ = 0, running_ = 0, mostAtOnce_ = 0;
};

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        path = engine::Storage::PrivateDir() + "/data.dat";
    }
    void TearDown() override {
        SaveGame::Flush();
        SaveGame::inject_fault = nullptr;
        SaveGame::SetProblemHook(nullptr);
        engine::Log::RemoveListener(listener);
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    engine::testing::HeadlessWorld world;
    std::vector<std::string> lines;
    int listener = 0;
    std::string path;
};

TEST_F(SaveGameTest, FirstStartMakesANewPlayerAndWritesNothing) {
    SaveGame::Load();
    ASSERT_TRUE(UserData::Instance);
    EXPECT_EQ(UserData::Instance->Coin, 0);
    EXPECT_EQ(UserData::Instance->level_process, 1);
    EXPECT_EQ(SaveGame::file_path, path);
    EXPECT_FALSE(fs::exists(path));

    ASSERT_TRUE(SaveAndWait());
    EXPECT_EQ(Read(path), UserData::Instance->ToJson());
    EXPECT_FALSE(fs::exists(SaveGame::TempPath()));
}

TEST_F(SaveGameTest, SavedProgressLoadsBack) {
    SaveGame::Load();
    UserData::Instance->Coin = 250;
    UserData::Instance->weapons = {3, 1};
    UserData::Instance->SetSkill(2, 4, 0.2f);
    const std::string saved = UserData::Instance->ToJson();
    ASSERT_TRUE(SaveAndWait());
    UserData::Instance.reset();
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->ToJson(), saved);
}

// The frame only turns the record into text: the write runs beside it. Saves asked for while a
// write runs wait as one, the newest, written after it; never two writes at once.
TEST_F(SaveGameTest, SavesDuringAWriteCollapseIntoTheLastOne) {
    SaveGame::Load();
    HeldWrite held;
    SaveGame::inject_fault = held.Fault();
    UserData::Instance->Coin = 1;
    ASSERT_TRUE(SaveGame::Save());
    held.WaitUntilHeld();
    for (int coin : {2, 3, 4}) {
        UserData::Instance->Coin = coin;
        EXPECT_TRUE(SaveGame::Save());
        world.Step();
    }
    const std::string last = UserData::Instance->ToJson();
    UserData::Instance->Coin = 5;  // changed after the last save: not part of it
    EXPECT_TRUE(SaveGame::Writing());
    EXPECT_FALSE(fs::exists(path)) << "the held write has not replaced anything";
    // Released while the flush waits: it returns once both writes are done.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held.Release();
    });
    EXPECT_TRUE(SaveGame::Flush());
    release.join();
    EXPECT_FALSE(SaveGame::Writing());
    EXPECT_EQ(Read(path), last);
    EXPECT_EQ(held.opened(), 2) << "the held write and the last asked-for one";
    EXPECT_EQ(held.mostAtOnce(), 1);
    EXPECT_FALSE(fs::exists(SaveGame::TempPath()));
}

// A write's outcome reaches the player in a frame after the write ended, never from the writer
// thread and never before the write is over.
TEST_F(SaveGameTest, AWriteIsReportedInTheFrameAfterItEnds) {
    SaveGame::Load();
    std::vector<SaveGame::Problem> told;
    SaveGame::SetProblemHook([&](SaveGame::Problem p) { told.push_back(p); });
    HeldWrite held;
    held.error = ENOSPC;
    SaveGame::inject_fault = held.Fault();
    UserData::Instance->Coin = 9;
    ASSERT_TRUE(SaveGame::Save());
    held.WaitUntilHeld();
    world.Step(3);
    EXPECT_TRUE(told.empty()) << "nothing is known before the write ends";
    EXPECT_EQ(SaveGame::LastProblem(), SaveGame::Problem::None);
    const int errors = world.CountLog(engine::LogLevel::Error);
    held.Release();
    while (SaveGame::Writing()) std::this_thread::yield();
    EXPECT_TRUE(told.empty()) << "told in a frame, not by the writer";
    EXPECT_EQ(world.CountLog(engine::LogLevel::Error), errors);
    world.Step();
    EXPECT_EQ(told, std::vector<SaveGame::Problem>{SaveGame::Problem::NoSpace});
    EXPECT_EQ(SaveGame::LastProblem(), SaveGame::Problem::NoSpace);
    EXPECT_EQ(world.CountLog(engine::LogLevel::Error), errors + 1);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SaveGameTest, EveryCorruptFileIsKeptAsideAndANewPlayerStarts) {
    const std::vector<std::string> bad = {"{\"Coin\":12,", "not json", "[1,2,3]", "42"};
    for (const std::string& text : bad) {
        lines.clear();
        Write(path, text);
        SaveGame::Load();
        EXPECT_TRUE(Logged("Error Loading Data")) << text;
        EXPECT_TRUE(Logged("data.dat.corrupt")) << text;
        EXPECT_FALSE(fs::exists(path)) << text;
        EXPECT_EQ(UserData::Instance->Coin, 0) << text;
        EXPECT_TRUE(SaveAndWait()) << "a kept copy does not block saving";
        fs::remove(path);
    }
    // The first kept copy is never overwritten by a later one: each has its own name.
    EXPECT_EQ(Read(path + ".corrupt"), bad[0]);
    EXPECT_EQ(Read(path + ".corrupt.2"), bad[1]);
    EXPECT_EQ(Read(path + ".corrupt.3"), bad[2]);
    EXPECT_EQ(Read(path + ".corrupt.4"), bad[3]);
}

TEST_F(SaveGameTest, EmptyFileIsANewPlayerWithoutError) {
    for (const char* text : {"", "  \n", "null"}) {
        lines.clear();
        Write(path, text);
        SaveGame::Load();
        ASSERT_TRUE(UserData::Instance);
        EXPECT_EQ(UserData::Instance->level_process, 1);
        EXPECT_FALSE(Logged("Error Loading Data")) << '"' << text << '"';
    }
}

TEST_F(SaveGameTest, MissingKeysTakeNewPlayerValues) {
    Write(path, "{\"Coin\":40,\"UserId\":23456,\"weapons\":[2,2]}");
    SaveGame::Load();
    const UserData& user = *UserData::Instance;
    EXPECT_EQ(user.Coin, 40);
    EXPECT_EQ(user.UserId, 23456);
    EXPECT_EQ(user.weapons, (std::vector<int>{2, 2}));
    EXPECT_EQ(user.level_process, 1) << "a zero level would break the enemy scaling";
    EXPECT_EQ(user.last_id_char_played, 1) << "a zero id would find no hero record";
    EXPECT_FALSE(Logged("Error Loading Data"));
}

TEST_F(SaveGameTest, ImpossibleNumbersTakeNewPlayerValuesAndTheRestLoads) {
    // Each field with a value no game saves; the one good field beside it must survive.
    struct Case {
        const char* json;
        int UserData::*field;
        int fresh;
    } cases[] = {
        {R"("Coin":1e300)", &UserData::Coin, 0},
        {R"("Coin":-2147483644)", &UserData::Coin, 0},
        {R"("Diamond":2.5e55)", &UserData::Diamond, 0},
        {R"("Diamond":10000000000)", &UserData::Diamond, 0},
        {R"("Diamond":-3)", &UserData::Diamond, 0},
        {R"("Coin":2.5)", &UserData::Coin, 0},
        {R"("Coin":"12")", &UserData::Coin, 0},
        {R"("level_process":-4)", &UserData::level_process, 1},
        {R"("level_process":0)", &UserData::level_process, 1},
        {R"("weapon_equipment_char_level":-1)", &UserData::weapon_equipment_char_level, 0},
        {R"("UserId":4294967296)", &UserData::UserId, -1},  // -1: the drawn number, in range
    };
    for (const Case& c : cases) {
        lines.clear();
        Write(path, std::string("{\"last_id_char_played\":2,") + c.json + ",\"weapons\":[3,-2,1e300,4]}");
        SaveGame::Load();
        const UserData& user = *UserData::Instance;
        if (c.fresh >= 0) {
            EXPECT_EQ(user.*(c.field), c.fresh) << c.json;
        } else {
            EXPECT_GE(user.*(c.field), 10000) << c.json;
            EXPECT_LT(user.*(c.field), 50000) << c.json;
        }
        EXPECT_EQ(user.last_id_char_played, 2) << c.json;
        // A level that is no number is left out; one below 1 is skipped by the inventory and
        // stays in the record.
        EXPECT_EQ(user.weapons, (std::vector<int>{3, -2, 4})) << c.json;
        EXPECT_TRUE(Logged("Save field") || Logged("JSON field")) << c.json;
        EXPECT_FALSE(Logged("Error Loading Data")) << c.json;
        // What is saved back is the repaired record, never the wrapped number.
        ASSERT_TRUE(SaveAndWait());
        EXPECT_EQ(Read(path).find('-'), Read(path).find("[3,-2,4]") + 3) << c.json << ": " << Read(path);
    }
}

// The keys after the stamp: a file from before them loads with their defaults (the highest
// level is the level reached), and a value no game saves is repaired with an error line, so an
// import refuses it.
TEST_F(SaveGameTest, LaterKeysDefaultWhenMissingAndRefuseImpossibleValues) {
    Write(path, "{\"Coin\":5,\"level_process\":7,\"last_save_time\":100}");
    SaveGame::Load();
    {
        const UserData& user = *UserData::Instance;
        EXPECT_EQ(user.statistics.kills, 0);
        EXPECT_EQ(user.statistics.highest_level, 7);
        EXPECT_EQ(user.daily_reward.last_claim_day, 0);
        EXPECT_EQ(user.daily_reward.claims, 0);
        EXPECT_TRUE(user.achievements.empty());
        EXPECT_FALSE(Logged("Save field"));
    }
    struct Case {
        const char* json;
        const char* logged;
    } cases[] = {
        {R"("statistics":{"kills":-1,"crafts":4})", "statistics.kills"},
        {R"("statistics":{"highest_level":0,"crafts":4})", "statistics.highest_level"},
        {R"("statistics":{"coins_spent":1e300,"crafts":4})", "coins_spent"},
        {R"("statistics":[1,2])", "statistics"},
        {R"("daily_reward":{"last_claim_day":-20000,"claims":3})", "daily_reward"},
        {R"("daily_reward":{"claims":-1})", "daily_reward"},
        {R"("achievements":[{"id":"kills","claimed":-2},{"id":"crafts","claimed":1}])", "achievements"},
        {R"("achievements":[{"id":"","claimed":1}])", "achievements"},
        {R"("achievements":[{"id":"kills","claimed":1},{"id":"kills","claimed":3}])", "achievements"},
        {R"("achievements":[{"id":7,"claimed":1}])", "achievements"},
    };
    for (const Case& c : cases) {
        lines.clear();
        const std::string text = std::string("{\"Coin\":9,") + c.json + "}";
        Write(path, text);
        SaveGame::Load();
        const UserData& user = *UserData::Instance;
        EXPECT_EQ(user.Coin, 9) << c.json;
        EXPECT_TRUE(Logged(c.logged)) << c.json;
        EXPECT_GE(user.statistics.kills, 0) << c.json;
        EXPECT_GE(user.statistics.highest_level, 1) << c.json;
        EXPECT_GE(user.daily_reward.claims, 0) << c.json;
        EXPECT_GE(user.daily_reward.last_claim_day, 0) << c.json;
        for (const auto& a : user.achievements) EXPECT_TRUE(!a.id.empty() && a.claimed >= 0) << c.json;
        std::string why;
        EXPECT_EQ(SaveGame::ParseStrict(text, why), nullptr) << c.json << ": an import must refuse it";
    }
    std::string why;
    EXPECT_NE(SaveGame::ParseStrict(R"({"statistics":{"kills":12,"highest_level":3},"daily_reward":{"last_claim_day":20000,"claims":8},"achievements":[{"id":"kills","claimed":2}]})", why),
              nullptr)
        << why;
}

// The I/O failures a player meets, each with what the player is told and the old file intact.
// Errors the machine cannot produce for root (a read-only folder, a full disk) are injected at
// the system call that would fail; the rest are real.
TEST_F(SaveGameTest, IoFailuresTellThePlayerAndLoseNoFile) {
    using P = SaveGame::Problem;
    using S = SaveGame::Step;
    struct Case {
        const char* what;
        S step;           // where an error is injected
        int error;        // 0: none, the set-up below is real
        bool tempFolder;  // a non-empty folder where the temporary file goes
        bool saves;       // the save still succeeds
        P problem;
        const char* shown;
    } cases[] = {
        {"read-only folder", S::OpenWrite, EACCES, false, false, P::NoPermission, "no permission"},
        {"read-only file system", S::Rename, EROFS, false, false, P::NoPermission, "no permission"},
        {"full disk", S::Write, ENOSPC, false, false, P::NoSpace, "no space left"},
        {"full disk at sync", S::Sync, ENOSPC, false, false, P::NoSpace, "no space left"},
        {"device error", S::Write, EIO, false, false, P::Failed, "Progress could not be saved"},
        {"a folder in the way", S::Write, 0, true, true, P::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(engine::Storage::PrivateDir());
        fs::create_directories(engine::Storage::PrivateDir());
        SaveGame::Load();
        UserData::Instance->Coin = 5;
        ASSERT_TRUE(SaveAndWait());
        const std::string before = Read(path);
        std::vector<std::string> shown;
        SaveGame::SetProblemHook([&](P p) { shown.push_back(SaveGame::ProblemText(p)); });
        if (c.tempFolder) {
            fs::create_directories(SaveGame::TempPath() + "/inside");
        }
        SaveGame::inject_fault = [&](S step) { return step == c.step ? c.error : 0; };
        const auto errorsBefore = engine::Log::ErrorCount();
        UserData::Instance->Coin = 999;
        EXPECT_EQ(SaveAndWait(), c.saves);
        EXPECT_EQ(SaveAndWait(), c.saves) << "the next save point retries";
        SaveGame::inject_fault = nullptr;
        EXPECT_EQ(SaveGame::LastProblem(), c.problem);
        if (c.saves) {
            EXPECT_EQ(Read(path), UserData::Instance->ToJson());
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(Read(path), before) << "the old file is kept";
            ASSERT_EQ(shown.size(), 1u) << "told once, not at every retry";
            EXPECT_NE(shown[0].find(c.shown), std::string::npos) << shown[0];
            EXPECT_EQ(engine::Log::ErrorCount() - errorsBefore, 2) << "each failed save is an error line";
            // The first good save ends the problem; a later failure is told again.
            EXPECT_TRUE(SaveAndWait());
            EXPECT_EQ(SaveGame::LastProblem(), P::None);
            SaveGame::inject_fault = [&](S step) { return step == c.step ? c.error : 0; };
            EXPECT_FALSE(SaveAndWait());
            SaveGame::inject_fault = nullptr;
            EXPECT_EQ(shown.size(), 2u);
        }
        for (const auto& entry : fs::directory_iterator(engine::Storage::PrivateDir())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "data.dat" || name == "data.dat.tmp" || name == "tessary.log" ||
                        name.rfind("prefs", 0) == 0 || name.rfind("data.dat.bak.", 0) == 0)
                << "left behind: " << name;
        }
        SaveGame::SetProblemHook(nullptr);
    }
}

// A save file that exists but cannot be read is not corrupt: it is neither moved aside nor
// replaced, the player is told, and no save of this run goes over it.
TEST_F(SaveGameTest, AnUnreadableFileIsLeftAloneAndNeverSavedOver) {
    using S = SaveGame::Step;
    const std::string good = R"({"Coin":777,"Diamond":3})";
    struct Case {
        const char* what;
        bool folder;  // a folder named data.dat (real), else an injected error
        S step;
        int error;
    } cases[] = {
        {"a folder in its place", true, S::OpenRead, 0},
        {"no permission", false, S::OpenRead, EACCES},
        {"an I/O error", false, S::Read, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        if (c.folder) fs::create_directories(path + "/x");
        else Write(path, good);
        std::vector<SaveGame::Problem> told;
        SaveGame::SetProblemHook([&](SaveGame::Problem p) { told.push_back(p); });
        SaveGame::inject_fault = [&](S step) { return step == c.step ? c.error : 0; };
        lines.clear();
        SaveGame::Load();
        SaveGame::inject_fault = nullptr;
        ASSERT_TRUE(UserData::Instance) << "the game runs on with a new player in memory";
        EXPECT_EQ(told, std::vector<SaveGame::Problem>{SaveGame::Problem::Unreadable});
        EXPECT_NE(SaveGame::ProblemText(told[0]).find("could not be read"), std::string::npos);
        EXPECT_TRUE(Logged("could not be read"));
        EXPECT_FALSE(Logged("Error Loading Data"));
        EXPECT_FALSE(fs::exists(path + ".corrupt")) << "not moved aside";
        UserData::Instance->Coin = 1;
        EXPECT_FALSE(SaveAndWait());
        EXPECT_FALSE(SaveAndWait());
        EXPECT_EQ(told.size(), 1u);
        if (c.folder) EXPECT_TRUE(fs::is_directory(path));
        else EXPECT_EQ(Read(path), good) << "the progress in it is intact";
        SaveGame::SetProblemHook(nullptr);
    }
    fs::remove_all(path);
}

TEST_F(SaveGameTest, CleanDeletesTheFileAndKeepsTheRecord) {
    SaveGame::Clean();
    EXPECT_TRUE(Logged("Can Not Find Saved Data!"));
    SaveGame::Load();
    UserData::Instance->Coin = 3;
    ASSERT_TRUE(SaveAndWait());
    SaveGame::Clean();
    EXPECT_TRUE(Logged("Cleaned Saved Data Completed!"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(UserData::Instance->Coin, 3);
}

}  // namespace
