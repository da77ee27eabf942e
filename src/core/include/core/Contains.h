#pragma once

#include <string>

#include "core/GameIds.h"

// Process-wide values shared by battle, boosts and inventories, and the accessors of the
// device preferences (sound, music, volumes, three flags no screen reads). Main thread only.
class Contains {
public:
    // Boost multipliers while a boost runs; these initial values mean "off".
    static inline float value_boost_dmg = 1.f;
    static inline float value_boost_def = 1.f;
    static inline float value_boost_gold = 0.f;  // added to the coin-earn stat
    static inline float value_boost_rate_drop_gold = 1.f;  // multiplies rate_drop_gold
    static inline bool is_never_miss = false;

    static bool isBoostOn(BoostEnum::BoostId id);

    // Objects in each inventory (items and boxes), extra slots bought with gears, and the part
    // of the craft cooldown removed by the craft gear.
    static inline int Inventory_armor_quantity = 0;
    static inline int Inventory_weapon_quantity = 0;
    static inline int Inventory_shield_quantity = 0;
    static inline int Inventory_trinket_quantity = 0;
    static inline int Inventory_armor_quantity_added = 0;
    static inline int Inventory_weapon_quantity_added = 0;
    static inline int Inventory_shield_quantity_added = 0;
    static inline int Inventory_trinket_quantity_added = 0;
    static inline float time_craft_reduced = 0.f;

    static constexpr float ShakeScale = 0.2f;

    // Puts every value above back to its start value (a new battle scene, a test).
    static void ResetRuntimeValues();

    // Preferences, read with their default and written at once. Booleans are stored as 1 / 0
    // and read as true exactly when the stored value is 1.
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static float SoundMount();
    static void SetSoundMount(float volume);
    static float MusicMount();
    static void SetMusicMount(float volume);
    // Whether the play panel shows the boss forecast under the boss button (settings dialog).
    static bool IsBossForecastOn();
    static void SetIsBossForecastOn(bool on);
    static bool IsBatteryOn();
    static void SetIsBatteryOn(bool on);
    static bool IsNotificationOn();
    static void SetIsNotificationOn(bool on);
    static std::string LastVersionUpdate();
    static void SetLastVersionUpdate(const std::string& version);
};
