/*
 * Checks the private data folder, atomic file writes, the preference store and the log through the
 * files they leave in the fixture's directory. Preferences are changed in memory and reach
 * prefs.json on Save, after a delay or at shutdown, so the tests reload or read the file to see
 * what was really stored. The override, the environment variable and the counters are shared by
 * the whole process, so tests restore them, reset them or compare differences.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "HeadlessWorld.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

TEST(StorageTest, PrivateDirComesFromOverrideThenEnvironment) {
  HeadlessWorld world;
  // The fixture has already set an override, which the test must clear before the environment can
  // count.
  EXPECT_EQ(Storage::PrivateDir(), world.dataDir());
  EXPECT_EQ(Storage::PrivatePath("data.dat"), world.dataDir() + "/data.dat");

  // This folder does not exist yet, so finding it below proves that PrivateDir created it.
  std::string envDir = world.dataDir() + "/from-env";
  Storage::ClearPrivateDirOverride();
  ::setenv("TESSARY_DATA_DIR", envDir.c_str(), 1);
  EXPECT_EQ(Storage::PrivateDir(), envDir);
  EXPECT_TRUE(std::filesystem::is_directory(envDir));  // created on first use
  // The trailing slash is dropped, so joined paths get a single separator. The variable is still
  // set here, which shows the order of precedence.
  Storage::SetPrivateDir(world.dataDir() + "/flag/");
  EXPECT_EQ(Storage::PrivateDir(), world.dataDir() + "/flag");  // the flag wins
  ::unsetenv("TESSARY_DATA_DIR");
  // Puts the fixture's folder back, as the override would otherwise outlive this part of the test.
  Storage::SetPrivateDir(world.dataDir());
}

TEST(StorageTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  HeadlessWorld world;
  std::string path = Storage::PrivatePath("save.json");
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "first version, rather long"));
  // Shorter than the first text on purpose: writing over the old bytes without truncating would
  // leave its tail behind.
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "second"));
  EXPECT_EQ(Storage::ReadFile(path).value_or(""), "second");
  // Counts every name that begins with save.json, so a leftover temporary named after the target
  // would make it 2.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(world.dataDir()))
    if (e.path().filename().string().rfind("save.json", 0) == 0) ++files;
  EXPECT_EQ(files, 1);
  // An absent file gives an empty optional, which callers can tell apart from a file with no
  // content.
  EXPECT_FALSE(Storage::ReadFile(world.dataDir() + "/missing").has_value());
  // A folder that cannot be written: false and an error line, never a throw.
  EXPECT_FALSE(Storage::WriteFileAtomic(world.dataDir() + "/no/such/dir/file", "x"));
  EXPECT_GE(world.CountLog(LogLevel::Error), 1);
}

TEST(PlayerPrefsTest, ValuesPersistWithDefaultsAndOneTypePerKey) {
  HeadlessWorld world;
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", 1), 1);
  // Asking for a default does not store it.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsSoundOn"));
  PlayerPrefs::SetInt("IsSoundOn", 0);
  PlayerPrefs::SetFloat("SoundMount", 0.1f);
  PlayerPrefs::SetString("VersionUpdate", "1.2.3");
  PlayerPrefs::Save();
  auto text = Storage::ReadFile(Storage::PrivatePath("prefs.json"));
  ASSERT_TRUE(text.has_value());
  // This matches a prefix, so further digits after 0.1 would pass as well.
  EXPECT_NE(text->find("\"SoundMount\":0.1"), std::string::npos) << *text;
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", 1), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundMount", 1.f), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("VersionUpdate"), "1.2.3");
  // Reading a key as another type gives the default; setting it changes its type.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundMount", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("IsSoundOn", "d"), "d");
  PlayerPrefs::SetFloat("IsSoundOn", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", -1), -1);
  PlayerPrefs::DeleteKey("VersionUpdate");
  // No Save comes between the deletion and this Reload, yet the key must stay gone: Reload may not
  // bring back what a pending change removed.
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("VersionUpdate"));
  EXPECT_TRUE(PlayerPrefs::HasKey("SoundMount"));
}

// Changes are written together, a delay after the first of them: many in one frame or a slider
// dragged over many frames cost a few writes, not one per change or per frame; the last value
// reaches the file, and a change still pending when the engine shuts down is written then.
TEST(PlayerPrefsTest, ChangesAreWrittenTogetherAndPendingOnesAtShutdown) {
  HeadlessWorld world;
  const std::string file = Storage::PrivatePath("prefs.json");
  // Reads the file afresh each time; an absent file gives an empty string, so a search simply
  // fails.
  auto onDisk = [&] { return Storage::ReadFile(file).value_or(""); };
  // Earlier writes may already be in the counter, so only differences from this value are checked.
  const int start = PlayerPrefs::Writes();
  for (int i = 1; i <= 50; ++i) PlayerPrefs::SetFloat("MusicMount", static_cast<float>(i) / 100.f);
  PlayerPrefs::SetInt("IsSoundOn", 0);
  world.Step();
  EXPECT_EQ(PlayerPrefs::Writes(), start);
  EXPECT_FALSE(Storage::Exists(file));
  world.Advance(static_cast<float>(PlayerPrefs::kWriteDelay));
  // Fifty values for one key and one for another, 51 changes in all, cost a single write.
  EXPECT_EQ(PlayerPrefs::Writes(), start + 1);
  EXPECT_NE(onDisk().find("\"MusicMount\":0.5"), std::string::npos) << onDisk();
  EXPECT_NE(onDisk().find("\"IsSoundOn\":0"), std::string::npos) << onDisk();

  // A drag: a new value every frame for three seconds.
  const int dragStart = PlayerPrefs::Writes();
  const int frames = static_cast<int>(3.f / world.step());
  for (int f = 1; f <= frames; ++f) {
    // The last frame divides frames by itself, so the value to look for is exactly 1.
    PlayerPrefs::SetFloat("SoundMount", static_cast<float>(f) / static_cast<float>(frames));
    world.Step();
  }
  world.Advance(static_cast<float>(PlayerPrefs::kWriteDelay));
  // Allows one write per delay that fits into three seconds, plus one for the tail. A delay of 0.5
  // s, for example, would allow 6 + 1 = 7.
  EXPECT_LE(PlayerPrefs::Writes() - dragStart, static_cast<int>(3.0 / PlayerPrefs::kWriteDelay) + 1);
  EXPECT_NE(onDisk().find("\"SoundMount\":1"), std::string::npos) << onDisk();

  PlayerPrefs::SetString("VersionUpdate", "9.9");
  // No step follows the change, so only the shutdown can have written it.
  Engine::Shutdown();
  EXPECT_NE(onDisk().find("\"VersionUpdate\":\"9.9\""), std::string::npos) << onDisk();
}

TEST(PlayerPrefsTest, UnreadableFileStartsFromDefaultsWithAWarning) {
  HeadlessWorld world;
  ASSERT_TRUE(Storage::WriteFileAtomic(Storage::PrivatePath("prefs.json"), "{not json"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("IsMusicOn", 1), 1);
  EXPECT_TRUE(world.Logged("unreadable"));
  // After a bad file the store still has to take new values and replace that file with a readable
  // one.
  PlayerPrefs::SetInt("IsMusicOn", 0);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("IsMusicOn", 1), 0);
}

TEST(LogTest, LinesGoToTheFileAndListenersWithCounts) {
  HeadlessWorld world;
  // Drops whatever start-up logged, so the counts below cover only these four lines.
  Log::ResetCounts();
  Log("plain line");
  LogWarning("careful");
  LogError("broken");
  LogError("broken again");
  EXPECT_EQ(Log::ErrorCount(), 2);
  EXPECT_EQ(Log::WarningCount(), 1);
  EXPECT_EQ(world.CountLog(LogLevel::Error), 2);
  // Read while the world is still running, so lines have to reach the file without waiting for
  // shutdown.
  auto text = Storage::ReadFile(world.dataDir() + "/tessary.log");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("plain line\n"), std::string::npos);
  EXPECT_NE(text->find("[warning] careful\n"), std::string::npos);
  EXPECT_NE(text->find("[error] broken again\n"), std::string::npos);
  EXPECT_EQ(Log::FilePath(), world.dataDir() + "/tessary.log");
}

}  // namespace
