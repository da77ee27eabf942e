/*
 * Tests random drawing through RandomCenter and Helper, both of which rest on one shared engine
 * generator. Tests that compare sequences set the seed, draw, set the same seed and draw again.
 * Others check when automatic seeding happens and whether draws keep to their bounds and rough
 * frequencies.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/Random.h"
#include "services/Helper.h"
#include "services/RandomCenter.h"

namespace {

// The upper bound is exclusive, so 0 to 5 holds five values. A count that covers the whole range
// gives the values in ascending order, and an empty or reversed range or a zero count gives an
// empty list.
TEST(RandomCenterTest, RandomListCases) {
    engine::testing::HeadlessWorld world;
    RandomCenter& rc = RandomCenter::Instance();
    rc.InitState(7);
    EXPECT_EQ(rc.GetRandomList(0, 5, 5), (std::vector<int>{0, 1, 2, 3, 4})) << "count = range: ascending";
    EXPECT_EQ(rc.GetRandomList(2, 5, 9), (std::vector<int>{2, 3, 4})) << "count above range: all, ascending";
    EXPECT_TRUE(rc.GetRandomList(5, 5, 3).empty());
    EXPECT_TRUE(rc.GetRandomList(6, 5, 0).empty());
    EXPECT_TRUE(rc.GetRandomList(0, 10, 0).empty());

    std::vector<int> three = rc.GetRandomList(0, 10, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u) << "distinct";
    for (int v : three) EXPECT_TRUE(v >= 0 && v < 10);

    // Draw order, not sorted: the same seed replays the same draws.
    rc.InitState(99);
    std::vector<int> draws;
    // Rebuilds the expected list by drawing and skipping repeats. Asking for 9 of 10 values makes
    // repeats likely yet stays below the full count, which would give the ascending list instead.
    while (draws.size() < 9) {
        int v = rc.GetIntRange(0, 10);
        if (std::find(draws.begin(), draws.end(), v) == draws.end()) draws.push_back(v);
    }
    rc.InitState(99);
    EXPECT_EQ(rc.GetRandomList(0, 10, 9), draws);
}

// EnsureSeeded answers false when a seed is already set. Getting the same first number through
// RandomCenter shows that its first use neither reseeds nor consumes a draw.
TEST(RandomCenterTest, FirstUseKeepsADeliberateSeed) {
    engine::Random::InitState(1234);
    EXPECT_FALSE(RandomCenter::EnsureSeeded());
    int first = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(1234);
    EXPECT_EQ(RandomCenter::Instance().GetIntRange(0, 1 << 30), first) << "a seeded run repeats exactly";
}

TEST(RandomCenterTest, FirstUseWithoutASeedDrawsFromEntropy) {
    // Seeding from the clock's milliseconds would give the same generator to two starts within
    // the same millisecond; entropy seeds differ (a collision has odds of 1 in 2^32).
    engine::Random::Reset();
    EXPECT_TRUE(RandomCenter::EnsureSeeded());
    std::uint32_t a = engine::Random::NextUInt();
    engine::Random::Reset();
    EXPECT_TRUE(RandomCenter::EnsureSeeded());
    std::uint32_t b = engine::Random::NextUInt();
    EXPECT_NE(a, b);
    EXPECT_TRUE(engine::Random::IsSeeded());
}

// Over 4000 draws about 2000 are expected for each of the two values, 1333 for each of 2, 3 and 4,
// and 1000 hits at a chance of 0.25. The limits leave more than five standard deviations, and the
// fixed seed makes the run repeatable.
TEST(HelperRandomTest, DrawsStayWithinTheirRules) {
    engine::testing::HeadlessWorld world;
    engine::Random::InitState(2024);
    int a = 0, b = 0, low = 0, high = 0, hits = 0;
    for (int i = 0; i < 4000; ++i) {
        int two = Helper::RandomTwoValue(1, 3);
        ASSERT_TRUE(two == 1 || two == 3) << "never a value between";
        (two == 1 ? a : b)++;
        float f = Helper::RandomTwoValue(0.5f, 2.5f);
        ASSERT_TRUE(f == 0.5f || f == 2.5f);
        int r = Helper::RandomFromValueToValue(2, 4);
        ASSERT_TRUE(r >= 2 && r <= 4);
        low += r == 2;
        high += r == 4;
        ASSERT_FALSE(Helper::IsMatchRandom(0.f)) << "a chance of 0 never succeeds";
        ASSERT_FALSE(Helper::IsMatchRandom(0.5f, 0.5f));
        hits += Helper::IsMatchRandom(0.25f);
    }
    EXPECT_GT(a, 1800);
    EXPECT_GT(b, 1800);
    EXPECT_GT(low, 1100) << "both bounds are drawn";
    EXPECT_GT(high, 1100);
    EXPECT_NEAR(hits, 1000, 150);
    EXPECT_EQ(Helper::RandomFromValueToValue(3, 3), 3);
}

}  // namespace
