#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        path = engine::Storage::PrivateDir() + "/data.dat";
    }
    void TearDown() override { engine::Log::RemoveListener(listener); }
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

    ASSERT_TRUE(SaveGame::Save());
    EXPECT_EQ(Read(path), UserData::Instance->ToJson());
    EXPECT_FALSE(fs::exists(SaveGame::TempPath()));
}

TEST_F(SaveGameTest, SavedProgressLoadsBack) {
    SaveGame::Load();
    UserData::Instance->Coin = 250;
    UserData::Instance->weapons = {3, 1};
    UserData::Instance->SetSkill(2, 4, 0.2f);
    const std::string saved = UserData::Instance->ToJson();
    ASSERT_TRUE(SaveGame::Save());
    UserData::Instance.reset();
    SaveGame::Load();
    EXPECT_EQ(UserData::Instance->ToJson(), saved);
}

TEST_F(SaveGameTest, CorruptFileIsKeptAsideAndANewPlayerStarts) {
    const char* bad[] = {"{\"Coin\":12,", "not json", "[1,2,3]", "42"};
    for (const char* text : bad) {
        lines.clear();
        Write(path, text);
        Write(path + ".corrupt", "older corrupt file");
        SaveGame::Load();
        EXPECT_TRUE(Logged("Error Loading Data")) << text;
        EXPECT_TRUE(Logged("data.dat.corrupt")) << text;
        EXPECT_EQ(Read(path + ".corrupt"), text) << "the newest unreadable file is kept";
        EXPECT_FALSE(fs::exists(path)) << text;
        EXPECT_EQ(UserData::Instance->Coin, 0) << text;
    }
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
        EXPECT_EQ(user.weapons, (std::vector<int>{3, 4})) << c.json << ": impossible item levels are dropped";
        EXPECT_TRUE(Logged("Save field") || Logged("JSON field")) << c.json;
        EXPECT_FALSE(Logged("Error Loading Data")) << c.json;
        // What is saved back is the repaired record, never the wrapped number.
        ASSERT_TRUE(SaveGame::Save());
        EXPECT_EQ(Read(path).find('-'), std::string::npos) << c.json << ": " << Read(path);
    }
}

TEST_F(SaveGameTest, FailedWriteKeepsTheOldFileAndReportsFailure) {
    SaveGame::Load();
    UserData::Instance->Coin = 5;
    ASSERT_TRUE(SaveGame::Save());
    const std::string before = Read(path);

    // A folder where the temporary file must go makes the write fail (even for root).
    fs::create_directory(SaveGame::TempPath());
    UserData::Instance->Coin = 999;
    EXPECT_FALSE(SaveGame::Save());
    EXPECT_EQ(Read(path), before);
    EXPECT_TRUE(Logged("Save failed"));
    fs::remove(SaveGame::TempPath());
}

TEST_F(SaveGameTest, CleanDeletesTheFileAndKeepsTheRecord) {
    SaveGame::Clean();
    EXPECT_TRUE(Logged("Can Not Find Saved Data!"));
    SaveGame::Load();
    UserData::Instance->Coin = 3;
    ASSERT_TRUE(SaveGame::Save());
    SaveGame::Clean();
    EXPECT_TRUE(Logged("Cleaned Saved Data Completed!"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(UserData::Instance->Coin, 3);
}

}  // namespace
