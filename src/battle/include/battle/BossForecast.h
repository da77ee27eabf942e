#pragma once

#include <string>

// What the forecast knows of the hero: its stat values as the battle reads them, the running
// boosts folded in by the caller (damage and defense factors, never-miss).
struct ForecastHero {
    float min_damage = 0.f;
    float max_damage = 0.f;
    float defense = 0.f;
    float block = 0.f;        // chance that an enemy attack misses
    float crit_rate = 0.f;
    float crit_damage = 0.f;  // extra fraction of a critical hit
    float leech = 0.f;        // fraction of dealt damage healed
    float max_hp = 0.f;
    float current_hp = 0.f;
    float speed = 1.f;        // attack animation speed factor
    float damage_boost = 1.f;
    float defense_boost = 1.f;
    bool never_miss = false;
};

// The enemy as it will be spawned (scaled for the level).
struct ForecastEnemy {
    int hp = 0;
    int defense = 0;
    int min_damage = 0;
    int max_damage = 0;
    float block = 0.f;         // chance that a hero attack misses
    float attack_wait = 0.f;   // seconds of contact before each attack
};

// The battle's clip timings the fight follows.
struct ForecastTiming {
    float hero_cycle = 1.f;        // seconds of one attack cycle at speed factor 1
    float hero_hit_at = 0.5f;      // the hit lands this far into the cycle
    float enemy_attack_clip = 0.5f;  // the enemy's attack clip, waited after each attack
    float def_weight = 0.7f;       // weight of defense in the real-damage formula
};

struct ForecastResult {
    float win_chance = 0.f;  // 0..1
    float seconds = 0.f;     // expected time until the enemy falls (0 when it cannot fall)
    bool can_kill = false;   // some hit of the hero gets through the defense
};

// Chance to win one fight and its expected length, from the expected damage per swing of both
// sides (critical hits, blocks and misses, defense) and their attack timings: the number of
// swings each side needs is taken as normally distributed around its mean, and the win chance
// sums, over the swing that kills the enemy, the chance that the hero is still standing by
// then (healed by its life leech). A short closed-form sum over swings, no simulation.
ForecastResult ForecastFight(const ForecastHero& hero, const ForecastEnemy& enemy, const ForecastTiming& timing = {});

// The play panel's label: "Win ~85% · 24 s".
std::string ForecastLabel(const ForecastResult& result);

// The hero as it stands now: its stat values, current hit points and the running boosts.
ForecastHero CurrentForecastHero();
// The boss the player would call at `level`, scaled as it will be spawned; the enemy's hit
// points are 0 when no game data is loaded.
ForecastEnemy BossForecastEnemy(int level);
// The battle's timings with the configured defense weight.
ForecastTiming GameForecastTiming();
