#pragma once

#include <string>
#include <vector>

#include "engine/JsonRecord.h"

// Balance records, one JSON text asset each; the keys are the field names. Missing keys leave
// a field at 0 or empty.

// Base stats of one hero.
struct PlayerStats {
    int id = 0;
    int min_dmg = 0;
    int max_dmg = 0;
    int def = 0;
    float block_change = 0.f;  // chance 0..1 that an enemy attack is blocked
    float leech_life = 0.f;    // fraction of dealt damage healed
    float crit_rate = 0.f;     // chance 0..1
    float crit_damage = 0.f;   // extra damage fraction of a critical hit
    float hp = 0.f;
    float spd = 0.f;           // attack animation speed factor
};
TESSARY_JSON_RECORD(PlayerStats, id, min_dmg, max_dmg, def, block_change, leech_life, crit_rate, crit_damage, hp, spd)

// One bonus of an item: `id` is an AbilityEnum::AbilityId.
struct Ability {
    int id = 0;
    float value = 0.f;
};
TESSARY_JSON_RECORD(Ability, id, value)

struct Weapons {
    int mindmg = 0;
    int maxdmg = 0;
    int lvl = 0;
    std::vector<Ability> ability;
};
TESSARY_JSON_RECORD(Weapons, mindmg, maxdmg, lvl, ability)

struct Armor {
    int def = 0;
    int hp = 0;
    int lvl = 0;
    std::vector<Ability> ability;
};
TESSARY_JSON_RECORD(Armor, def, hp, lvl, ability)

struct Shield {
    int def = 0;
    float block_change = 0.f;
    int lvl = 0;
    std::vector<Ability> ability;
};
TESSARY_JSON_RECORD(Shield, def, block_change, lvl, ability)

// A trinket gives abilities only.
struct Trinket {
    int lvl = 0;
    std::vector<Ability> ability;
};
TESSARY_JSON_RECORD(Trinket, lvl, ability)

// A hero skill; element k of skill_detail describes skill level k + 1.
struct Skill {
    struct detail {
        float value = 0.f;    // the whole effect of the level, a fraction
        int currency_id = 0;  // Currency::CurrencyId
        int price = 0;
    };
    int ability_id = 0;  // AbilityEnum::AbilityId
    int level_unlock = 0;
    std::vector<detail> skill_detail;

    bool IsMaxLevel(int level) const { return level - 1 >= static_cast<int>(skill_detail.size()); }
};
TESSARY_JSON_RECORD(Skill::detail, value, currency_id, price)
TESSARY_JSON_RECORD(Skill, ability_id, level_unlock, skill_detail)

// A gear skill; element k of gear_detail describes gear level k + 1.
struct Gear {
    struct detail {
        float value = 0.f;
        int currency_id = 0;
        int price = 0;
    };
    int gear_id = 0;  // GearEnum::GearId
    int level_unlock = 0;
    std::vector<detail> gear_detail;

    bool IsMaxLevel(int level) const { return level - 1 >= static_cast<int>(gear_detail.size()); }
};
TESSARY_JSON_RECORD(Gear::detail, value, currency_id, price)
TESSARY_JSON_RECORD(Gear, gear_id, level_unlock, gear_detail)

struct BoostData {
    int id = 0;  // BoostEnum::BoostId
    float value = 0.f;
    int time_remain = 0;     // running time, seconds
    int time_available = 0;  // cooldown after the run, seconds
    int currency_id = 0;
    int price = 0;
};
TESSARY_JSON_RECORD(BoostData, id, value, time_remain, time_available, currency_id, price)

// A normal enemy's or a boss's stats at the level where it does not grow yet.
struct EnemyData {
    int MinPhysicalDamage = 0;
    int MaxPhysicalDamage = 0;
    int PhysicalDefense = 0;
    float BlockChance = 0.f;  // chance 0..1 that a hero attack is blocked
    float SpeedAttack = 0.f;  // seconds between attacks
    int HP = 0;
};
TESSARY_JSON_RECORD(EnemyData, MinPhysicalDamage, MaxPhysicalDamage, PhysicalDefense, BlockChance, SpeedAttack, HP)

// Growth per level step, as fractions of the base values.
struct EnemyStatsBonusLevelUp {
    float PercentDamage = 0.f;
    float PercentPhysicalDefense = 0.f;
    float PercentHP = 0.f;
    float PercentGoldDrop = 0.f;
};
TESSARY_JSON_RECORD(EnemyStatsBonusLevelUp, PercentDamage, PercentPhysicalDefense, PercentHP, PercentGoldDrop)
