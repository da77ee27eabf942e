#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Coins for the time the player was away: the time away, trusted only within limits, times the
// coins per second the hero earns at the current level. The rate is the battle's expectation
// (kill time from the hero's damage against the level's enemies, the gold drop chance and
// amount, the coin-earning stat), not a replay; boosts are timed and do not run while away, so
// they are left out.
class OfflineEarnings {
public:
    static constexpr double kCapSeconds = 8.0 * 3600.0;
    // Shorter absences pay nothing and show no card.
    static constexpr double kMinimumSeconds = 60.0;

    // What the clocks say about an absence. All times in seconds.
    struct Clock {
        std::int64_t saved_stamp = 0;  // Unix time of the last save; 0 = none (an older file)
        std::int64_t device_now = 0;   // the device's wall clock now
        // The game server's time now, when one is known; it wins over the device clock.
        std::optional<double> server_now;
        // Time measured by the monotonic clock since the stamp, when this process lived through
        // the absence (a pause and resume); the wall clock cannot claim more.
        std::optional<double> monotonic_away;
    };

    // Seconds away to pay, 0 .. kCapSeconds: nothing without a stamp or when the clock went
    // back, the cap when it went forward beyond it.
    static double SecondsAway(const Clock& clock);

    // One kind of enemy as it stands at the current level.
    struct Enemy {
        int hp = 0;
        int def = 0;
        float block_chance = 0.f;  // chance that a hero swing is blocked
        int gold_low = 0;          // its gold drop for each of the two base amounts
        int gold_high = 0;
    };

    // Everything the rate depends on.
    struct Battle {
        float min_damage = 0.f;  // the hero's stat values
        float max_damage = 0.f;
        float crit_rate = 0.f;
        float crit_damage = 0.f;
        float attack_speed = 1.f;     // swings per attack-clip length
        float earn_coin = 0.f;        // extra fraction of each drop
        float swing_seconds = 1.f;    // the attack clip at speed 1
        float march_seconds = 2.f;    // from an enemy's entry to contact
        float defense_weight = 0.7f;  // share of defense taken off a hit
        float rate_drop_gold = 0.25f;
        std::vector<Enemy> enemies;   // drawn uniformly, one at a time
    };

    // The battle at `level` with the hero's current stats (no boosts) and the loaded tables;
    // no enemies when the tables are not loaded.
    static Battle CurrentBattle(int level);

    // Expected coins per second; 0 when the hero cannot kill some enemy (the battle stalls).
    static double CoinsPerSecond(const Battle& battle);

    // Whole coins for `seconds` at `rate`, never negative, never more than `room`.
    static int Payout(double rate, double seconds, int room);
};
