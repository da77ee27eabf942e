// Helper's texts of gear skills, abilities and boosts, the clock text and the arithmetic on
// large amounts held as a value and a unit.
#include <cmath>

#include <fmt/format.h>

#include "core/CraftCooldown.h"
#include "core/GameConfig.h"
#include "core/GameIds.h"
#include "core/GameRecords.h"
#include "services/Helper.h"
#include "services/StringFast.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

namespace {

// The general single-precision form shown through {0}: at most 7 significant digits, no
// trailing zeros (5 shows as 5, 5.4 as 5.4).
std::string FloatText(float value) { return fmt::format("{:.7g}", static_cast<double>(value)); }

// The number goes through FloatText first, so float noise beyond 7 significant digits doesn't
// reach the player.
std::string Fill(const std::string& text, float a) { return FillText(text, FloatText(a)); }

// The first number fills {0} and the second {1}; the boost texts rely on this order, value before
// time.
std::string Fill(const std::string& text, float a, float b) { return FillText(text, FloatText(a), FloatText(b)); }

// {0} of a gear text: the craft time left after the reduction, or the slots of an inventory.
bool GearValue(int gear_id, float value, float& out) {
    // The configuration must exist before a gear text is asked for, since the instance is
    // dereferenced unchecked.
    const GameConfig& config = *GameConfig::Instance;
    switch (static_cast<GearEnum::GearId>(gear_id)) {
        case GearEnum::GearId::DecreaseCraftCoolDown:
            // Here value is the part of the cooldown removed, not a number of seconds; in the slot
            // cases below it is a count added to the configured base, so a base of 20 with a value
            // of 5 shows 25.
            out = CraftCooldown::Seconds(config.max_time_craft, value);
            return true;
        case GearEnum::GearId::IncreaseSlotArmor:
            out = static_cast<float>(config.max_armor_in_inventory) + value;
            return true;
        case GearEnum::GearId::IncreaseSlotShield:
            out = static_cast<float>(config.max_shield_in_inventory) + value;
            return true;
        case GearEnum::GearId::IncreaseSlotTrinket:
            out = static_cast<float>(config.max_trinket_in_inventory) + value;
            return true;
        case GearEnum::GearId::IncreaseSlotWeapon:
            out = static_cast<float>(config.max_weapons_in_inventory) + value;
            return true;
        default:
            // An unknown gear leaves out untouched; callers must test the result before using it,
            // and they return an empty text.
            return false;
    }
}

// Returns a pointer so that nullptr can mark an unknown ability, which an empty string could not
// tell apart from a text that is merely empty. The next-value text uses it purely as that test.
const std::string* AbilityDescription(int ability_id) {
    switch (static_cast<AbilityEnum::AbilityId>(ability_id)) {
        case AbilityEnum::AbilityId::IncreaseLeechLife: return &AppLanguages::Text_Ability_Leech_Life;
        case AbilityEnum::AbilityId::IncreaseDamage: return &AppLanguages::Text_Ability_Damage;
        case AbilityEnum::AbilityId::IncreaseDef: return &AppLanguages::Text_Ability_Def;
        case AbilityEnum::AbilityId::IncreaseCritRate: return &AppLanguages::Text_Ability_CritRate;
        case AbilityEnum::AbilityId::IncreaseCritDamage: return &AppLanguages::Text_Ability_CritDamage;
        case AbilityEnum::AbilityId::IncreaseCoinEarn: return &AppLanguages::Text_Ability_gold_drop;
        case AbilityEnum::AbilityId::IncreaseAttackSpeed: return &AppLanguages::Text_Ability_SPD;
        default: return nullptr;
    }
}

}  // namespace

StringFast& Helper::string_fast() {
    // One builder shared by the callers, created on first use. Each user clears it before
    // appending, and nothing called between its Clear and its ToString may use it too, or the two
    // texts would mix.
    static StringFast builder(32);
    return builder;
}

std::string Helper::GetNameGear(int gear_id) {
    switch (static_cast<GearEnum::GearId>(gear_id)) {
        case GearEnum::GearId::DecreaseCraftCoolDown: return AppLanguages::Text_name_gear_cooldown_craft;
        case GearEnum::GearId::IncreaseSlotArmor: return AppLanguages::Text_name_gear_slot_armor_item;
        case GearEnum::GearId::IncreaseSlotShield: return AppLanguages::Text_name_gear_slot_shield_item;
        case GearEnum::GearId::IncreaseSlotTrinket: return AppLanguages::Text_name_gear_slot_trinket_item;
        case GearEnum::GearId::IncreaseSlotWeapon: return AppLanguages::Text_name_gear_slot_weapon_item;
        default: return {};
    }
}

std::string Helper::GetDescriptionGear(int gear_id, float value) {
    float shown = 0.f;
    // Rejects unknown gears up front, which is why the switch below can treat its default as the
    // weapon slots. A gear added to GearValue needs its own case here, or it would show the weapon
    // text.
    if (!GearValue(gear_id, value, shown)) return {};
    switch (static_cast<GearEnum::GearId>(gear_id)) {
        case GearEnum::GearId::DecreaseCraftCoolDown:
            return Fill(AppLanguages::Text_gear_reduce_cooldown_crafting, shown);
        case GearEnum::GearId::IncreaseSlotArmor:
            return Fill(AppLanguages::Text_gear_increase_slot_armor_item, shown);
        case GearEnum::GearId::IncreaseSlotShield:
            return Fill(AppLanguages::Text_gear_increase_slot_shield_item, shown);
        case GearEnum::GearId::IncreaseSlotTrinket:
            return Fill(AppLanguages::Text_gear_increase_slot_trinket_item, shown);
        default:
            return Fill(AppLanguages::Text_gear_increase_slot_weapon_item, shown);
    }
}

std::string Helper::GetTextNextValueGear(int gear_id, float value) {
    float shown = 0.f;
    if (!GearValue(gear_id, value, shown)) return {};
    // The cooldown is a time and has its own wording; the slot gears share the plain number text.
    if (static_cast<GearEnum::GearId>(gear_id) == GearEnum::GearId::DecreaseCraftCoolDown) {
        return Fill(AppLanguages::Text_next_value_time, shown);
    }
    return Fill(AppLanguages::Text_next_value_normal, shown);
}

std::string Helper::GetNameAbility(int ability_id) {
    switch (static_cast<AbilityEnum::AbilityId>(ability_id)) {
        case AbilityEnum::AbilityId::IncreaseLeechLife: return AppLanguages::Text_name_ability_leech_life;
        case AbilityEnum::AbilityId::IncreaseDamage: return AppLanguages::Text_name_ability_damage;
        case AbilityEnum::AbilityId::IncreaseDef: return AppLanguages::Text_name_ability_def;
        case AbilityEnum::AbilityId::IncreaseCritRate: return AppLanguages::Text_name_ability_crit_rate;
        case AbilityEnum::AbilityId::IncreaseCritDamage: return AppLanguages::Text_name_ability_crit_damage;
        case AbilityEnum::AbilityId::IncreaseCoinEarn: return AppLanguages::Text_name_ability_gold;
        case AbilityEnum::AbilityId::IncreaseAttackSpeed: return AppLanguages::Text_name_ability_spd;
        default: return {};
    }
}

std::string Helper::GetTextDescriptionAbility(int ability_id, float value) {
    const std::string* text = AbilityDescription(ability_id);
    // Abilities are stored as fractions and shown as percentages: 0.25 fills the text with 25.
    return text ? Fill(*text, value * 100.f) : std::string();
}

std::string Helper::GetTextDescriptionAbility(AbilityEnum::AbilityId ability_id, float value) {
    return GetTextDescriptionAbility(static_cast<int>(ability_id), value);
}

std::string Helper::GetTextDescriptionAbility(const std::vector<Ability>* abilities) {
    // No list and an empty list both give an empty text.
    if (abilities == nullptr || abilities->empty()) return {};
    StringFast& sf = string_fast();
    sf.Clear();
    for (size_t i = 0; i < abilities->size(); ++i) {
        // The break goes before every line but the first, so the text doesn't end in a newline. An
        // ability with an unknown id still takes up an empty line.
        if (i > 0) sf.Append("\n");
        sf.Append(GetTextDescriptionAbility((*abilities)[i].id, (*abilities)[i].value));
    }
    return sf.ToString();
}

std::string Helper::GetTextNextValueAbility(int ability_id, float value) {
    // The next-value text is the same for all abilities, so without this test an unknown id would
    // get a percentage instead of an empty text.
    if (AbilityDescription(ability_id) == nullptr) return {};
    return Fill(AppLanguages::Text_next_value_percent, value * 100.f);
}

std::string Helper::GetTextNameBoost(int boost_id) {
    switch (static_cast<BoostEnum::BoostId>(boost_id)) {
        case BoostEnum::BoostId::IncreaseDamage: return AppLanguages::Text_name_boost_increase_damage;
        case BoostEnum::BoostId::IncreaseDef: return AppLanguages::Text_name_boost_increase_def;
        case BoostEnum::BoostId::IncreaseGold: return AppLanguages::Text_name_boost_increase_gold;
        case BoostEnum::BoostId::IncreaseRateDropGold: return AppLanguages::Text_name_boost_rate_drop_gold;
        case BoostEnum::BoostId::NeverMiss: return AppLanguages::Text_name_boost_never_miss;
        default: return {};
    }
}

std::string Helper::GetTextDescriptionBoost(int boost_id, float value, float time) {
    switch (static_cast<BoostEnum::BoostId>(boost_id)) {
        case BoostEnum::BoostId::IncreaseDamage: return Fill(AppLanguages::Text_des_boost_increase_damage, value, time);
        case BoostEnum::BoostId::IncreaseDef: return Fill(AppLanguages::Text_des_boost_increase_def, value, time);
        // The gold boost's value is added to the coin-earning share of every drop (1.0 doubles
        // the gold): it reads as the percentage it adds.
        case BoostEnum::BoostId::IncreaseGold:
            return Fill(AppLanguages::Text_des_boost_increase_gold, value * 100.f, time);
        case BoostEnum::BoostId::IncreaseRateDropGold:
            return Fill(AppLanguages::Text_des_boost_increase_drop_gold, value, time);
        // This boost has no strength to show, so the time takes {0} here instead of {1}.
        case BoostEnum::BoostId::NeverMiss: return Fill(AppLanguages::Text_des_boost_never_miss, time);
        default: return {};
    }
}

std::string Helper::ConvertToTime(double time) {
    // Peels off seconds, then minutes, and leaves the rest as hours: 3725 gives 5 s, then 3720 /
    // 60 = 62 and so 2 min, then 3600 / 3600 = 1 h, shown as 01:02:05. Hours don't wrap at a day,
    // so 90000 starts with 25. Any fraction in time stays in the seconds.
    const double s = std::fmod(time, 60.0);
    const double m = std::fmod((time - s) / 60.0, 60.0);
    const double h = (time - s - 60.0 * m) / 3600.0;
    StringFast& sf = string_fast();
    sf.Clear();
    const double parts[] = {h, m, s};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) sf.Append(":");
        if (parts[i] < 10.0) sf.Append("0");
        sf.Append(parts[i]);
    }
    return sf.ToString();
}

// Normalizes an amount whose unit counts factors of 1000. Afterwards a non-negative value lies
// between 1000 and 1000000, or below 1000 only at unit 0. So 0.5 at unit 2 becomes 500 at unit 1
// and then 500000 at unit 0, while 2500000 at unit 0 becomes 2500 at unit 1. The loops can't undo
// each other, since a value above 1000000 is still above 1000 after one division.
void Helper::FixValue(double& value, int& unit) {
    while (value < 1000.0 && unit > 0) {
        --unit;
        value *= 1000.0;
    }
    while (value > 1000000.0) {
        value /= 1000.0;
        ++unit;
    }
}

// Scales the amount with the smaller unit to the larger one before adding. 5000 at unit 1 plus
// 2000 at unit 0 is 5000 + 2 = 5002 at unit 1; 2000 at unit 0 plus 3000 at unit 1 is 2 + 3000 =
// 3002 at unit 1.
void Helper::AddValue(double& main_value, int& main_unit_value, double value, int unit_value) {
    if (unit_value < main_unit_value) {
        main_value += value * std::pow(0.001, main_unit_value - unit_value);
    } else {
        main_value = main_value * std::pow(0.001, unit_value - main_unit_value) + value;
        main_unit_value = unit_value;
    }
    FixValue(main_value, main_unit_value);
}

void Helper::MinusValue(double& main_value, int& main_unit_value, double value, int unit_value) {
    // Comparing units alone is enough only for amounts normalized by FixValue: the main value is
    // then at most 1000000 of its unit, and one unit higher the other is worth at least that much.
    // The result is therefore zero.
    if (main_unit_value < unit_value) {
        main_value = 0.0;
        main_unit_value = 0;
    } else if (main_unit_value - unit_value <= 5) {
        main_value -= value * std::pow(0.001, main_unit_value - unit_value);
    }
    // With close units the subtrahend can still be the larger one; the balance then stops at zero
    // and doesn't go negative.
    if (main_value < 0.0) {
        main_value = 0.0;
        main_unit_value = 0;
    }
    FixValue(main_value, main_unit_value);
}

bool Helper::IsValueSmallerThanInput(double main_value, int main_unit_value, double value, int unit_value) {
    // The unit decides first and the value only breaks a tie, so both amounts must be normalized:
    // unnormalized, 5000000 at unit 0 would count as smaller than 1000 at unit 1.
    return main_unit_value < unit_value || (main_unit_value == unit_value && main_value < value);
}

float Helper::GetValueTimesUpgrade(float value, float percent_times_value, int times) {
    // Growth is linear, each step adding the same share of the starting value: 100 with 0.1 and 3
    // times gives 130, not the compounded 133.1.
    return value + value * percent_times_value * static_cast<float>(times);
}

void Helper::GetValueTimesUpgrade(double& value, int& unit, float percent_times_value, int times) {
    // The same linear growth for an amount with a unit, normalized afterwards: 900000 at unit 0
    // with 0.5 once is 1350000, stored as 1350 at unit 1.
    value += value * static_cast<double>(percent_times_value) * times;
    FixValue(value, unit);
}

double Helper::MathRound(double value, int prefix) {
    // prefix is the number of decimals kept: 0.125 with 2 becomes 12.5, rounds to 12 and returns
    // 0.12. A negative one rounds to tens or hundreds, so 1234 with -2 gives 1200.
    const double scale = std::pow(10.0, prefix);
    return std::nearbyint(value * scale) / scale;  // ties to even
}
