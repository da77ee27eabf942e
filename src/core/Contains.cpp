/*
 * Answers which boosts are active and gives typed access to the player's settings. Boosts,
 * inventory counts and the craft reduction are shared values that ResetRuntimeValues puts back to
 * neutral. Settings go through PlayerPrefs on each call with no copy held here, so that reset
 * leaves them alone.
 */
#include "core/Contains.h"

#include <algorithm>
#include <cmath>

#include "core/Version.h"
#include "engine/PlayerPrefs.h"

namespace {
// Just a stored 1 means on; 0, 2 or -1 all read as off, whatever the fallback.
bool ReadFlag(const char* key, int fallback) { return engine::PlayerPrefs::GetInt(key, fallback) == 1; }
void WriteFlag(const char* key, bool on) { engine::PlayerPrefs::SetInt(key, on ? 1 : 0); }
}  // namespace

// Each threshold is the neutral value set by ResetRuntimeValues, so change both together. Gold is
// neutral at 0, the other numeric boosts at 1: a value of 1 is on for gold but off for damage.
bool Contains::isBoostOn(BoostEnum::BoostId id) {
    switch (id) {
        case BoostEnum::BoostId::IncreaseDamage: return value_boost_dmg > 1.f;
        case BoostEnum::BoostId::IncreaseDef: return value_boost_def > 1.f;
        case BoostEnum::BoostId::IncreaseGold: return value_boost_gold > 0.f;
        case BoostEnum::BoostId::IncreaseRateDropGold: return value_boost_rate_drop_gold > 1.f;
        case BoostEnum::BoostId::NeverMiss: return is_never_miss;
        default: return false;
    }
}

void Contains::ResetRuntimeValues() {
    value_boost_dmg = 1.f;
    value_boost_def = 1.f;
    value_boost_gold = 0.f;
    value_boost_rate_drop_gold = 1.f;
    is_never_miss = false;
    Inventory_armor_quantity = Inventory_weapon_quantity = 0;
    Inventory_shield_quantity = Inventory_trinket_quantity = 0;
    Inventory_armor_quantity_added = Inventory_weapon_quantity_added = 0;
    Inventory_shield_quantity_added = Inventory_trinket_quantity_added = 0;
    time_craft_reduced = 0.f;
}

bool Contains::IsSoundOn() { return ReadFlag("IsSoundOn", 1); }
void Contains::SetIsSoundOn(bool on) { WriteFlag("IsSoundOn", on); }
bool Contains::IsBossForecastOn() { return ReadFlag("IsBossForecastOn", 1); }
void Contains::SetIsBossForecastOn(bool on) { WriteFlag("IsBossForecastOn", on); }
bool Contains::IsMusicOn() { return ReadFlag("IsMusicOn", 1); }
void Contains::SetIsMusicOn(bool on) { WriteFlag("IsMusicOn", on); }
namespace {
// A volume is 0..1 whatever the preference file holds.
float Volume(float stored) { return std::isnan(stored) ? 1.f : std::clamp(stored, 0.f, 1.f); }
}  // namespace

// Limits apply on reading, since the setter stores its argument unchanged: 1.7 reads back as 1,
// -0.2 as 0 and NaN as 1.
float Contains::SoundMount() { return Volume(engine::PlayerPrefs::GetFloat("SoundMount", 1.f)); }
void Contains::SetSoundMount(float volume) { engine::PlayerPrefs::SetFloat("SoundMount", volume); }
float Contains::MusicMount() { return Volume(engine::PlayerPrefs::GetFloat("MusicMount", 1.f)); }
void Contains::SetMusicMount(float volume) { engine::PlayerPrefs::SetFloat("MusicMount", volume); }
// Unlike the other switches, this one falls back to off.
bool Contains::IsBatteryOn() { return ReadFlag("IsBatteryOn", 0); }
void Contains::SetIsBatteryOn(bool on) { WriteFlag("IsBatteryOn", on); }
bool Contains::IsNotificationOn() { return ReadFlag("IsNotificationOn", 1); }
void Contains::SetIsNotificationOn(bool on) { WriteFlag("IsNotificationOn", on); }
// Falls back to the running bundle version, so a missing entry does not look like a version
// change.
std::string Contains::LastVersionUpdate() {
    return engine::PlayerPrefs::GetString("VersionUpdate", Version::bundleVersion);
}
void Contains::SetLastVersionUpdate(const std::string& version) {
    engine::PlayerPrefs::SetString("VersionUpdate", version);
}
