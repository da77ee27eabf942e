/*
 * Works out craft time after gear, where the gear value is a fraction of the base: 200 s at 0.25
 * loses 50 and leaves 150.
 */
#include "core/CraftCooldown.h"

#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/GameIds.h"
#include "core/UserData.h"

float CraftCooldown::Reduction(float base_seconds, float gear_value) { return base_seconds * gear_value; }

float CraftCooldown::Seconds(float base_seconds, float gear_value) {
    return base_seconds - Reduction(base_seconds, gear_value);
}

// Without a config the default base applies; without a player record nothing is deducted. Also
// overwrites the shared time_craft_reduced.
float CraftCooldown::ApplySavedGear() {
    const float base = GameConfig::Instance ? GameConfig::Instance->max_time_craft : GameConfig{}.max_time_craft;
    const int gear = static_cast<int>(GearEnum::GearId::DecreaseCraftCoolDown);
    const float value = UserData::Instance ? UserData::Instance->GetValueGear(gear) : 0.f;
    Contains::time_craft_reduced = Reduction(base, value);
    return base - Contains::time_craft_reduced;
}
