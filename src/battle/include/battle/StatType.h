#pragma once

#include <cstdint>

// Tag of the modifiers a hero skill adds; numbered like AbilityEnum::AbilityId.
enum class StatType : std::int32_t {
    Unknown = 0,
    IncreaseLeechLife = 1,
    IncreaseDamage = 2,
    IncreaseDef = 3,
    IncreaseCritRate = 4,
    IncreaseCritDamage = 5,
    IncreaseCoinEarn = 6,
    IncreaseAttackSpeed = 7,
};
