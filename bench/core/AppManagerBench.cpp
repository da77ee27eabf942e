// Start-up and save costs of the game data: creating AppManager with every shipped table, and a
// save/load round trip of a large player record, and what a save costs the frame that asks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "HeadlessWorld.h"
#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/GameObject.h"

namespace {

void BM_AppManagerCreation(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    for (auto _ : state) {
        auto* go = engine::GameObject::Create("app");
        AppManager* app = go->AddComponent<AppManager>();  // reads and parses every table
        benchmark::DoNotOptimize(app->weapons_data.data());
        state.PauseTiming();
        engine::Destroy(go);
        world.Step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppManagerCreation)->Unit(benchmark::kMillisecond);

// The tables already in memory: only the parsing of the loaders.
void BM_AppManagerLoadAllTables(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    auto* app = engine::GameObject::Create("app")->AddComponent<AppManager>();
    for (auto _ : state) {
        app->LoadAllTables();
        benchmark::DoNotOptimize(app->boost_data.data());
    }
}
BENCHMARK(BM_AppManagerLoadAllTables)->Unit(benchmark::kMicrosecond);

UserData LargeRecord() {
    UserData user;
    user.Coin = 123456789;
    user.Diamond = 98765;
    const TabInventoryId tabs[] = {TabInventoryId::Weapons, TabInventoryId::Armor, TabInventoryId::Shield,
                                   TabInventoryId::Trinket};
    for (int i = 0; i < 200; ++i) {
        user.SetEquipment(1 + i % 16, tabs[i % 4]);
        if (i % 10 == 0) user.SetBox(1, tabs[i % 4]);
    }
    for (int id = 1; id <= 7; ++id) user.SetSkill(id, 15, 0.05f * static_cast<float>(id) + 0.013f);
    for (int id = 1; id <= 5; ++id) user.SetGear(id, 10, id == 1 ? 0.5f : 10.f);
    for (int id = 0; id < 16; ++id) user.SaveTutorial(id, true);
    return user;
}

void BM_SaveLoadLargeRecord(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    SaveGame::Load();
    *UserData::Instance = LargeRecord();
    for (auto _ : state) {
        SaveGame::Save();
        if (!SaveGame::Flush()) state.SkipWithError("save failed");
        SaveGame::Load();
        benchmark::DoNotOptimize(UserData::Instance->weapons.data());
    }
    state.counters["bytes"] = static_cast<double>(UserData::Instance->ToJson().size());
}
BENCHMARK(BM_SaveLoadLargeRecord)->Unit(benchmark::kMillisecond);

// A whole save, asked for and waited for (the file work on the writer thread), beside the bare
// minimum for the same bytes: write, fsync, rename and fsync of the folder, with nothing of ours
// around them.
void BM_SaveTypicalRecord(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    SaveGame::Load();
    *UserData::Instance = LargeRecord();
    for (auto _ : state) {
        SaveGame::Save();
        if (!SaveGame::Flush()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(UserData::Instance->ToJson().size());
}
BENCHMARK(BM_SaveTypicalRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a save costs the frame that asks for it: the stamp, the record as text and the hand-over
// to the writer (which starts its thread when none runs, as at every save point). The write
// itself is waited for outside the measured time.
void BM_SaveFrameCost(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    SaveGame::Load();
    *UserData::Instance = LargeRecord();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SaveGame::Save();
        const auto asked = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(asked - start).count());
        if (!SaveGame::Flush()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(UserData::Instance->ToJson().size());
}
BENCHMARK(BM_SaveFrameCost)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BareWriteFsyncRename(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    SaveGame::Load();
    const std::string bytes = LargeRecord().ToJson();
    const std::string path = SaveGame::file_path + ".bare";
    const std::string tmp = path + ".tmp";
    const std::string dir = path.substr(0, path.find_last_of('/'));
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
            state.SkipWithError("bare write failed");
            break;
        }
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    ::unlink(path.c_str());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same round trip without the disk: serialising and parsing only.
void BM_SerializeLargeRecord(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    const UserData user = LargeRecord();
    for (auto _ : state) {
        std::string text = user.ToJson();
        UserData back;
        back.FromJson(text);
        benchmark::DoNotOptimize(back.weapons.data());
    }
}
BENCHMARK(BM_SerializeLargeRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
