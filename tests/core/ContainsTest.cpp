/*
 * Checks the preferences and the run-time boost values behind Contains. Preferences go through
 * PlayerPrefs into a file, so those tests build a HeadlessWorld and compare the accessors with the
 * raw stored values. The boosts are plain static values without a file; their test resets them
 * before and after itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HeadlessWorld.h"
#include "core/Contains.h"
#include "core/Version.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"

namespace {

TEST(ContainsTest, PreferencesHaveTheirDefaultsOnAFreshInstall) {
    engine::testing::HeadlessWorld world;
    EXPECT_TRUE(Contains::IsSoundOn());
    EXPECT_TRUE(Contains::IsMusicOn());
    EXPECT_EQ(Contains::SoundMount(), 1.f);
    EXPECT_EQ(Contains::MusicMount(), 1.f);
    EXPECT_FALSE(Contains::IsBatteryOn());
    EXPECT_TRUE(Contains::IsNotificationOn());
    EXPECT_EQ(Contains::LastVersionUpdate(), "2019052801");
    EXPECT_STREQ(Version::version, "1.0");
}

TEST(ContainsTest, FlagsAreStoredAsOneAndZeroAndOnlyOneReadsAsTrue) {
    engine::testing::HeadlessWorld world;
    Contains::SetIsSoundOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundOn", -1), 0);
    EXPECT_FALSE(Contains::IsSoundOn());
    Contains::SetIsBatteryOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsBatteryOn", -1), 1);
    // A 2 can only come from outside the setters, which store 0 or 1.
    engine::PlayerPrefs::SetInt("IsMusicOn", 2);
    EXPECT_FALSE(Contains::IsMusicOn()) << "true exactly when the stored value is 1";
    Contains::SetMusicMount(0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("MusicMount"), 0.25f);
    Contains::SetLastVersionUpdate("2020");
    EXPECT_EQ(engine::PlayerPrefs::GetString("VersionUpdate"), "2020");
}

// A preference file edited by hand or damaged: a volume is always 0..1.
TEST(ContainsTest, VolumesReadFromAnyFileAreBetweenZeroAndOne) {
    // Two rules meet here. A number that fits a float is clamped, so 1.5 gives 1 and -0.25 gives
    // 0. A string or a number beyond float range gives the default 1, which is why -1e300 ends at
    // 1 and not at 0.
    const struct {
        const char* stored;
        float volume;
    } cases[] = {{"0.5", 0.5f}, {"1e300", 1.f}, {"-1e300", 1.f}, {"1.5", 1.f}, {"-0.25", 0.f}, {"\"loud\"", 1.f}, {"7", 1.f}};
    for (const auto& c : cases) {
        engine::testing::HeadlessWorld world;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the first read.
        std::ofstream(engine::Storage::PrivatePath("prefs.json"))
            << "{\"SoundMount\":" << c.stored << ",\"MusicMount\":" << c.stored << "}";
        EXPECT_EQ(Contains::SoundMount(), c.volume) << c.stored;
        EXPECT_EQ(Contains::MusicMount(), c.volume) << c.stored;
    }
}

TEST(ContainsTest, BoostIsOnOnlyAboveItsOffValue) {
    Contains::ResetRuntimeValues();
    using B = BoostEnum::BoostId;
    for (B id : {B::None, B::IncreaseDamage, B::IncreaseDef, B::IncreaseGold, B::IncreaseRateDropGold, B::NeverMiss})
        EXPECT_FALSE(Contains::isBoostOn(id)) << static_cast<int>(id);
    Contains::value_boost_dmg = 1.f;  // a boost whose value is the off value shows as off
    Contains::value_boost_def = 1.5f;
    // Gold is an added share, so 0.5 already counts as on; the damage boost is a factor and is off
    // at 1.
    Contains::value_boost_gold = 0.5f;
    Contains::value_boost_rate_drop_gold = 2.f;
    Contains::is_never_miss = true;
    EXPECT_FALSE(Contains::isBoostOn(B::IncreaseDamage));
    EXPECT_TRUE(Contains::isBoostOn(B::IncreaseDef));
    EXPECT_TRUE(Contains::isBoostOn(B::IncreaseGold));
    EXPECT_TRUE(Contains::isBoostOn(B::IncreaseRateDropGold));
    EXPECT_TRUE(Contains::isBoostOn(B::NeverMiss));
    // An id outside the enum reads as off.
    EXPECT_FALSE(Contains::isBoostOn(static_cast<B>(9)));
    Contains::ResetRuntimeValues();
}

}  // namespace
