#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "OfflineAbsence.h"
#include "battle/OfflineEarnings.h"

namespace {

using Clock = OfflineEarnings::Clock;
constexpr std::int64_t kNow = 1'800'000'000;
constexpr double kCap = OfflineEarnings::kCapSeconds;

// Each way the clocks can disagree, with the seconds that are paid.
TEST(OfflineEarningsTest, TimeAwayIsTrustedOnlyWithinLimits) {
    struct Case {
        const char* what;
        Clock clock;
        double paid;
    } cases[] = {
        {"two hours", {kNow - 7200, kNow, {}, {}}, 7200},
        {"no stamp (an older file)", {0, kNow, {}, {}}, 0},
        {"a negative stamp", {-5, kNow, {}, {}}, 0},
        {"clock set back", {kNow + 3600, kNow, {}, {}}, 0},
        {"no time passed", {kNow, kNow, {}, {}}, 0},
        {"twenty hours: the cap", {kNow - 20 * 3600, kNow, {}, {}}, kCap},
        {"clock set forward a year: the cap", {kNow, kNow + 365LL * 86400, {}, {}}, kCap},
        {"server time wins over a clock set forward", {kNow - 3600, kNow + 86400, double(kNow), {}}, 3600},
        {"server time wins over a clock set back", {kNow - 3600, kNow - 86400, double(kNow), {}}, 3600},
        {"server time before the stamp", {kNow, kNow + 7200, double(kNow - 10), {}}, 0},
        {"monotonic clock bounds a wall clock set forward", {kNow - 5 * 3600, kNow, {}, 600.0}, 600},
        {"monotonic clock does not add to the wall clock", {kNow - 600, kNow, {}, 5 * 3600.0}, 600},
        {"monotonic bound with a clock set back", {kNow + 60, kNow, {}, 900.0}, 0},
        {"a negative monotonic reading", {kNow - 600, kNow, {}, -3.0}, 0},
        {"server, monotonic and cap together", {kNow - 20 * 3600, kNow, double(kNow), 10 * 3600.0}, kCap},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(OfflineEarnings::SecondsAway(c.clock), c.paid) << c.what;
}

OfflineEarnings::Battle OneEnemy(int hp, int def, float block) {
    OfflineEarnings::Battle b;
    b.min_damage = b.max_damage = 10.f;
    b.swing_seconds = 1.f;
    b.march_seconds = 2.f;
    b.defense_weight = 0.7f;
    b.rate_drop_gold = 0.25f;
    b.enemies = {{hp, def, block, 1, 3}};
    return b;
}

// Hand-worked rates: gold per kill over the march plus the swings a kill takes.
TEST(OfflineEarningsTest, RateFollowsTheKillTimeAndTheDrops) {
    struct Case {
        const char* what;
        OfflineEarnings::Battle battle;
        double coins_per_second;
    } cases[] = {
        // 3 swings of 10 on 30 hp: 2 + 3 = 5 s; 0.25 x (1 + 3) / 2 = 0.5 coins a kill.
        {"plain", OneEnemy(30, 0, 0.f), 0.5 / 5},
        // Defense 5 takes 3.5 off: hits of 6, 5 swings, 7 s.
        {"defense", OneEnemy(30, 5, 0.f), 0.5 / 7},
        // Half the swings blocked: 5 a swing on average, 6 swings, 8 s.
        {"block", OneEnemy(30, 0, 0.5f), 0.5 / 8},
        // Defense the hero cannot get through stops the battle: nothing is earned.
        {"unbeatable", OneEnemy(30, 100, 0.f), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(OfflineEarnings::CoinsPerSecond(c.battle), c.coins_per_second, 1e-12) << c.what;

    auto b = OneEnemy(30, 0, 0.f);
    b.crit_rate = 0.5f;  // half the hits add trunc(10 x 0.5): 12.5 on average, 3 swings
    b.crit_damage = 0.5f;
    b.attack_speed = 2.f;  // half-second swings: 2 + 1.5 s
    b.earn_coin = 0.5f;    // drops of 1 + 0 and 3 + 1: 0.25 x 2.5 a kill
    EXPECT_NEAR(OfflineEarnings::CoinsPerSecond(b), 0.625 / 3.5, 1e-12);

    // A damage range: rolls 5..15 average 10 after the same truncations.
    b = OneEnemy(30, 0, 0.f);
    b.min_damage = 5.9f;
    b.max_damage = 15.2f;
    EXPECT_NEAR(OfflineEarnings::CoinsPerSecond(b), 0.5 / 5, 1e-12);

    // Two kinds met equally often: mean gold over mean kill time, not a mean of rates.
    b = OneEnemy(30, 0, 0.f);
    b.enemies.push_back({80, 0, 0.f, 5, 5});  // 8 swings: 10 s, 1.25 coins a kill
    EXPECT_NEAR(OfflineEarnings::CoinsPerSecond(b), (0.5 + 1.25) / (5 + 10), 1e-12);

    b.enemies.clear();
    EXPECT_EQ(OfflineEarnings::CoinsPerSecond(b), 0.0);
    b = OneEnemy(30, 0, 0.f);
    b.attack_speed = 0.f;
    EXPECT_EQ(OfflineEarnings::CoinsPerSecond(b), 0.0);
}

TEST(OfflineEarningsTest, PayoutIsWholeCoinsWithinTheRoomLeft) {
    EXPECT_EQ(OfflineEarnings::Payout(0.1, 7200, INT_MAX), 720);
    EXPECT_EQ(OfflineEarnings::Payout(0.1, 7199, INT_MAX), 719);
    EXPECT_EQ(OfflineEarnings::Payout(1e9, kCap, 1000), 1000) << "a balance never overflows";
    EXPECT_EQ(OfflineEarnings::Payout(0.1, 7200, 0), 0);
    EXPECT_EQ(OfflineEarnings::Payout(-1.0, 7200, INT_MAX), 0);
    EXPECT_EQ(OfflineEarnings::Payout(std::nan(""), 7200, INT_MAX), 0);
}

// A pause measured on a fake monotonic clock and the game's clock.
TEST(OfflineEarningsTest, APauseCountsOnlyTheTimeTheBattleDidNotPlay) {
    struct Case {
        const char* what;
        double away;    // monotonic seconds between pause and resume
        double played;  // game seconds the battle ran meanwhile
        std::optional<double> paid;
    } cases[] = {
        {"a phone in the background two hours", 7200, 0, 7200.0},
        {"a minimised desktop window: the battle played through", 7200, 7200, std::nullopt},
        {"minimised, the frame clamp lost some time", 7200, 7000, 200.0},
        {"a minute is not an absence", 60, 0, std::nullopt},
        {"just over a minute", 61, 0, 61.0},
        {"game time that went back counts as none played", 3600, -50, 3600.0},
    };
    for (const Case& c : cases) {
        OfflineAbsence absence;
        absence.Pause(1000.0, 50.0);
        EXPECT_EQ(absence.Resume(1000.0 + c.away, 50.0 + c.played), c.paid) << c.what;
        EXPECT_EQ(absence.Resume(5000.0 + c.away, 50.0), std::nullopt) << c.what << ": a resume without a pause";
    }
    // Repeated pause events (minimise, then focus loss) keep the first start.
    OfflineAbsence absence;
    absence.Pause(0.0, 0.0);
    absence.Pause(3000.0, 0.0);
    EXPECT_EQ(absence.Resume(7200.0, 0.0), std::optional<double>(7200.0));
}

}  // namespace
