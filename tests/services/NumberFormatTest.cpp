/*
 * Checks how 64-bit amounts are written in three notations and how the chosen notation is kept as
 * a preference. The first test names the notation in each call and runs without an engine world.
 * The second makes a headless world first, because the choice is read from and written to stored
 * preferences.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "HeadlessWorld.h"
#include "engine/PlayerPrefs.h"
#include "services/NumberFormat.h"

namespace {

TEST(NumberFormatTest, EachStyleWritesTheTableOfNumbers) {
    // Three significant digits are kept and the rest are dropped: INT_MAX gives 2.14B although
    // 2.147 is nearer to 2.15. INT64_MIN is listed because its magnitude does not fit in an
    // int64_t, so negating it before writing the digits would overflow.
    struct Case {
        std::int64_t value;
        const char* full;
        const char* shortened;
        const char* scientific;
    } cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {1000, "1,000", "1K", "1e3"},
        {12345, "12,345", "12.3K", "1.23e4"},
        {999999, "999,999", "999K", "9.99e5"},  // cut, never rounded up past what is held
        {1000000, "1,000,000", "1M", "1e6"},
        {12345678, "12,345,678", "12.3M", "1.23e7"},
        {INT_MAX, "2,147,483,647", "2.14B", "2.14e9"},
        {-12345678, "-12,345,678", "-12.3M", "-1.23e7"},
        {INT64_MAX, "9,223,372,036,854,775,807", "9.22Qi", "9.22e18"},
        {INT64_MIN, "-9,223,372,036,854,775,808", "-9.22Qi", "-9.22e18"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, NumberNotation::Full), c.full) << c.value;
        EXPECT_EQ(NumberFormat::Format(c.value, NumberNotation::Short), c.shortened) << c.value;
        EXPECT_EQ(NumberFormat::Format(c.value, NumberNotation::Scientific), c.scientific) << c.value;
    }
}

TEST(NumberFormatTest, TheChoiceIsAPreferenceAndAStrangeStoredValueReadsAsFull) {
    engine::testing::HeadlessWorld world;
    EXPECT_EQ(NumberFormat::Current(), NumberNotation::Full) << "a fresh install writes every digit";
    NumberFormat::SetCurrent(NumberNotation::Scientific);
    EXPECT_EQ(NumberFormat::Current(), NumberNotation::Scientific);
    EXPECT_EQ(NumberFormat::Format(12345678), "1.23e7");
    // Next goes round: after Scientific comes Full again.
    EXPECT_EQ(NumberFormat::Next(NumberFormat::Current()), NumberNotation::Full);
    // Written past SetCurrent, straight to the stored key, so Current has to look at the
    // preference and not at a remembered Scientific.
    engine::PlayerPrefs::SetInt("NumberNotation", 7);
    EXPECT_EQ(NumberFormat::Current(), NumberNotation::Full);
}

}  // namespace
