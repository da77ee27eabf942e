#pragma once

#include <cstdint>
#include <string>

// Id enumerations shared by the tables, the save file and the game. The values are stored in
// files, so they never change.

struct Currency {
    enum class CurrencyId : std::int32_t { Free = 0, Ads = 1, Gems = 2, Coins = 3 };
};

// Same numbering as the hero's StatType.
struct AbilityEnum {
    enum class AbilityId : std::int32_t {
        None = 0,
        IncreaseLeechLife = 1,
        IncreaseDamage = 2,
        IncreaseDef = 3,
        IncreaseCritRate = 4,
        IncreaseCritDamage = 5,
        IncreaseCoinEarn = 6,
        IncreaseAttackSpeed = 7,
    };
};

struct GearEnum {
    enum class GearId : std::int32_t {
        None = 0,
        DecreaseCraftCoolDown = 1,
        IncreaseSlotArmor = 2,
        IncreaseSlotShield = 3,
        IncreaseSlotTrinket = 4,
        IncreaseSlotWeapon = 5,
    };
};

struct BoostEnum {
    enum class BoostId : std::int32_t {
        None = 0,
        IncreaseDamage = 1,
        IncreaseDef = 2,
        IncreaseGold = 3,
        IncreaseRateDropGold = 4,
        NeverMiss = 5,
    };
};

// Names at once a kind of equipment, its inventory tab, its bag and its slot.
enum class TabInventoryId : std::int32_t { None = 0, Weapons = 1, Armor = 2, Shield = 3, Trinket = 4 };

// The tutorials; HowToPlayGame and HowToCallBoss are saved once completed.
struct TutorialEnums {
    enum class TutorialId : std::int32_t { None = 0, HowToPlayGame = 1, HowToTouchBox = 2, HowToMerge = 3, HowToCallBoss = 4, HowToEquipItem = 5 };
};

struct TagEnum {
    enum class TagId : std::int32_t { Enemy = 0, Player = 1 };
    // The object tag of the id ("Enemy", "Player"); empty for an unknown id.
    static std::string GetKey(TagId id) {
        switch (id) {
            case TagId::Enemy: return "Enemy";
            case TagId::Player: return "Player";
        }
        return {};
    }
};
