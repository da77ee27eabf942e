#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "HeadlessWorld.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/JsonRecord.h"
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

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class SaveBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = engine::Storage::PrivateDir() + "/data.dat";
        SaveGame::SetClock([this] { return now; });
    }
    void TearDown() override {
        SaveGame::SetClock(nullptr);
        SaveGame::inject_fault = nullptr;
        SaveGame::before_rename = nullptr;
    }
    // Saves a record with `coin` and answers its file text.
    std::string SaveCoin(int coin) {
        UserData::Instance->Coin = coin;
        EXPECT_TRUE(SaveAndWait());
        return Read(path);
    }

    engine::testing::HeadlessWorld world;
    std::string path;
    std::int64_t now = 1'800'000'000;
};

// The generations: .bak.1 is the file before the last save; the file leaving .bak.1 enters
// .bak.2 at most once an hour, the one leaving .bak.2 enters .bak.3 at most once a day, and an
// empty slot takes what comes. Each row is a save at a time after the one before it, with the
// coins of the record saved (a file is named by them) and the backups it leaves.
TEST_F(SaveBackupTest, BackupsSpanAnHourAndADayThroughManyShortRuns) {
    SaveGame::file_clock = [this] { return now; };
    SaveGame::Load();
    struct Row {
        std::int64_t after;
        int coin;
        int bak1, bak2, bak3;  // 0 = no file
    };
    const Row rows[] = {
        {0, 1, 0, 0, 0},          {60, 2, 1, 0, 0},     {60, 3, 2, 1, 0},
        {60, 4, 3, 1, 0},         {60, 5, 4, 1, 0},     {3600, 6, 5, 4, 1},
        {60, 7, 6, 4, 1},         {3600, 8, 7, 6, 1},   {86400, 9, 8, 7, 6},
        {60, 10, 9, 7, 6},
    };
    std::map<int, std::string> files;
    for (const Row& row : rows) {
        now += row.after;
        files[row.coin] = SaveCoin(row.coin);
        SCOPED_TRACE("after the save of " + std::to_string(row.coin));
        const int want[] = {row.bak1, row.bak2, row.bak3};
        for (int n = 1; n <= 3; ++n) {
            if (want[n - 1] == 0) {
                EXPECT_FALSE(fs::exists(SaveGame::BackupPath(n))) << n;
            } else {
                EXPECT_EQ(Read(SaveGame::BackupPath(n)), files[want[n - 1]]) << n;
            }
        }
    }
    EXPECT_FALSE(fs::exists(path + ".bak.4"));
    EXPECT_FALSE(fs::exists(SaveGame::KeepPath())) << "no save replaced far more progress";
    // The stamp is the clock's, written after the original keys so they keep their order.
    EXPECT_NE(files[10].find(",\"tutorial_data\":[],\"last_save_time\":" + std::to_string(now) + ","), std::string::npos)
        << files[10];
    SaveGame::file_clock = nullptr;
}

// A record with far more progress about to be replaced by a new player's is kept where no
// rotation reaches it, and a later one with less progress does not take its place.
TEST_F(SaveBackupTest, FarMoreProgressReplacedByANewPlayerIsKeptAside) {
    SaveGame::Load();
    UserData::Instance->level_process = 40;
    const std::string advanced = SaveCoin(5);
    UserData::Instance->level_process = 30;
    const std::string middle = SaveCoin(5);
    *UserData::Instance = UserData{};
    for (int i = 0; i < 6; ++i) SaveCoin(i);
    EXPECT_EQ(Read(SaveGame::KeepPath()), middle) << "the record the new player replaced";
    UserData::Instance->level_process = 20;
    SaveCoin(1);
    *UserData::Instance = UserData{};
    SaveCoin(2);
    EXPECT_EQ(Read(SaveGame::KeepPath()), middle) << "less progress does not replace the kept file";
    // The kept file is the last resort of a recovery.
    for (int n = 1; n <= 3; ++n) fs::remove(SaveGame::BackupPath(n));
    Write(path, "{");
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->level_process, 30);
    EXPECT_EQ(SaveGame::RecoveredFrom(), SaveGame::KeepPath());
    (void)advanced;
}

TEST_F(SaveBackupTest, AFileWithoutTheStampLoadsWithNone) {
    Write(path, R"({"Coin":5,"tutorial_data":[]})");
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->last_save_time, 0);
    EXPECT_EQ(UserData::Instance->Coin, 5);
}

// A data.dat that cannot be used takes the newest backup that loads; a damaged backup is passed
// over. With no backup that loads, a new player starts as before.
TEST_F(SaveBackupTest, ADamagedSaveIsRecoveredFromTheNewestGoodBackup) {
    struct Case {
        const char* what;
        const char* file;  // the damaged data.dat (nullptr: an injected read error)
        bool still_blocked;
    } cases[] = {
        {"corrupt", "{\"Coin\":12,", false},
        {"blank", "", false},
        {"unreadable", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(engine::Storage::PrivateDir()))
            if (entry.path().filename().string().rfind("data.dat", 0) == 0) fs::remove_all(entry.path());
        SaveGame::Load();
        const std::string good = SaveCoin(1);
        SaveCoin(2);
        SaveCoin(3);
        Write(SaveGame::BackupPath(1), "garbage");  // the newest backup is damaged too
        Write(path, c.file ? c.file : "{\"Coin\":4}");
        if (!c.file) {
            // Only data.dat fails to read; the backups are read after it.
            SaveGame::inject_fault = [calls = 0](SaveGame::Step step) mutable {
                return step == SaveGame::Step::OpenRead && calls++ == 0 ? EIO : 0;
            };
        }
        SaveGame::Load();
        SaveGame::inject_fault = nullptr;
        EXPECT_EQ(UserData::Instance->Coin, 1);
        EXPECT_EQ(UserData::Instance->ToJson(), good);
        EXPECT_EQ(SaveGame::RecoveredFrom(), SaveGame::BackupPath(2));
        EXPECT_EQ(SaveAndWait(), !c.still_blocked) << "an unreadable file is still never saved over";
        if (c.still_blocked) {
            EXPECT_EQ(Read(path), "{\"Coin\":4}");
        }
    }

    // No backup loads: a new player.
    fs::remove(SaveGame::BackupPath(1));
    fs::remove(SaveGame::BackupPath(2));
    fs::remove(SaveGame::BackupPath(3));
    Write(path, "not json");
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->Coin, 0);
    EXPECT_TRUE(SaveGame::RecoveredFrom().empty());
}

// The game killed after the backup is made and before the new file replaces data.dat: the old
// record is still data.dat, and its backup is in place for when data.dat is later damaged.
TEST_F(SaveBackupTest, AKillBetweenBackupAndReplaceLosesNothing) {
    SaveGame::Load();
    SaveCoin(1);
    const std::string older = Read(path);
    SaveCoin(2);
    const std::string newest = Read(path);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveGame::before_rename = [] { ::raise(SIGKILL); };
        UserData::Instance->Coin = 3;
        SaveAndWait();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save ran to its end: the kill did not land before the rename";
    EXPECT_EQ(Read(SaveGame::BackupPath(1)), newest) << "the backup was written";
    EXPECT_EQ(Read(SaveGame::BackupPath(2)), older);

    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->ToJson(), newest);
    EXPECT_TRUE(SaveGame::RecoveredFrom().empty());

    Write(path, "{\"Coin\":");  // and then damaged by hand
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->ToJson(), newest);
}

TEST_F(SaveBackupTest, ExportAndImportCopyAGoodSaveByteForByte) {
    const std::string folder = engine::Storage::PrivateDir();
    const std::string file = folder + "/exported.json";
    std::string error;
    SaveGame::Load();
    EXPECT_FALSE(SaveGame::ExportTo(file, error)) << "no save yet";
    EXPECT_NE(error.find("no save file"), std::string::npos) << error;
    const std::string saved = SaveCoin(77);
    ASSERT_TRUE(SaveGame::ExportTo(file, error)) << error;
    EXPECT_EQ(Read(file), saved);

    // A fresh folder: the import makes the same file.
    const std::string fresh = folder + "/fresh";
    fs::create_directories(fresh);
    engine::Storage::SetPrivateDir(fresh);
    ASSERT_TRUE(SaveGame::ImportFrom(file, error)) << error;
    EXPECT_EQ(Read(fresh + "/data.dat"), saved);
    EXPECT_FALSE(fs::exists(fresh + "/data.dat.bak.1")) << "nothing was there to keep";

    // Bad files are refused and nothing changes; the error says why.
    auto with = [&](const std::string& key, const std::string& value) {
        engine::Json j = engine::Json::parse(saved);
        j[key] = engine::Json::parse(value);
        return engine::DumpJson(j);
    };
    struct Bad {
        std::string text;
        const char* says;
    } bad[] = {
        {"", "empty"},
        {"{\"Coin\":1", "not JSON"},
        {"[1,2]", "not a save record"},
        {"{\"Coin\":1}", "is missing"},
        {with("Coin", "-5"), "Coin = -5"},
        {with("Coin", "\"lots\""), "'Coin'"},
        {with("Coin", "1e300"), "'Coin'"},
    };
    for (const Bad& b : bad) {
        Write(folder + "/bad.json", b.text);
        error.clear();
        EXPECT_FALSE(SaveGame::ImportFrom(folder + "/bad.json", error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << ": " << error;
        EXPECT_EQ(Read(fresh + "/data.dat"), saved) << b.text;
        EXPECT_FALSE(fs::exists(fresh + "/data.dat.bak.1")) << b.text;
    }
    EXPECT_FALSE(SaveGame::ImportFrom(folder + "/missing.json", error));

    // A good import over a good save keeps the old one as a backup.
    const std::string other = with("Coin", "9");
    Write(folder + "/other.json", other);
    ASSERT_TRUE(SaveGame::ImportFrom(folder + "/other.json", error)) << error;
    EXPECT_EQ(Read(fresh + "/data.dat"), other);
    EXPECT_EQ(Read(fresh + "/data.dat.bak.1"), saved);

    // A corrupt save is not exported.
    Write(fresh + "/data.dat", "{");
    EXPECT_FALSE(SaveGame::ExportTo(folder + "/out2.json", error));
    EXPECT_FALSE(fs::exists(folder + "/out2.json"));
    engine::Storage::SetPrivateDir(folder);
}

}  // namespace
