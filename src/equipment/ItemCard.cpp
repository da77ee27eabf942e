/*
 * Builds the text of an item card: title, level, value rows and a verdict against the equipped
 * item of the same kind. Both levels are turned into plain values first, then each row is made
 * from the new value and its difference to the worn one. The formatting helpers share one rule for
 * which abilities are points and which are percentages, so values and differences use the same
 * unit.
 */
#include "equipment/ItemCard.h"

#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "core/AppManager.h"
#include "core/GameRecords.h"

namespace {

// The values of one item of a kind and level, as its record gives them (all zero without one).
struct ItemValues {
    // The zero defaults let a missing record be subtracted like a real one. Field order matters,
    // because ValuesOf fills the struct by position.
    int min_damage = 0, max_damage = 0, def = 0, hp = 0;
    float block = 0.f;
    std::vector<Ability> abilities;
};

ItemValues ValuesOf(TabInventoryId kind, int level) {
    ItemValues v;
    const AppManager* app = AppManager::FindInstance();
    // A level of zero or less means no item, so an empty slot yields all zeros and no abilities.
    if (app == nullptr || level <= 0) return v;
    switch (kind) {
        case TabInventoryId::Weapons:
            if (auto r = app->GetDataWeapons(level)) v = {r->mindmg, r->maxdmg, 0, 0, 0.f, r->ability};
            break;
        case TabInventoryId::Armor:
            if (auto r = app->GetDataArmor(level)) v = {0, 0, r->def, r->hp, 0.f, r->ability};
            break;
        case TabInventoryId::Shield:
            if (auto r = app->GetShieldData(level)) v = {0, 0, r->def, 0, r->block_change, r->ability};
            break;
        case TabInventoryId::Trinket:
            // Trinkets carry abilities only, so the numeric fields stay zero.
            if (auto r = app->GetTrinketData(level)) v.abilities = r->ability;
            break;
        case TabInventoryId::None: break;
    }
    return v;
}

const char* KindTitle(TabInventoryId kind) {
    switch (kind) {
        case TabInventoryId::Weapons: return "Weapon";
        case TabInventoryId::Armor: return "Armor";
        case TabInventoryId::Shield: return "Shield";
        case TabInventoryId::Trinket: return "Trinket";
        case TabInventoryId::None: break;
    }
    return "Item";
}

const char* AbilityCaption(int id) {
    switch (static_cast<AbilityEnum::AbilityId>(id)) {
        case AbilityEnum::AbilityId::IncreaseLeechLife: return "Life leech";
        case AbilityEnum::AbilityId::IncreaseDamage: return "Damage bonus";
        case AbilityEnum::AbilityId::IncreaseDef: return "Defense bonus";
        case AbilityEnum::AbilityId::IncreaseCritRate: return "Critical rate";
        case AbilityEnum::AbilityId::IncreaseCritDamage: return "Critical damage";
        case AbilityEnum::AbilityId::IncreaseCoinEarn: return "Coin earn";
        case AbilityEnum::AbilityId::IncreaseAttackSpeed: return "Attack speed";
        case AbilityEnum::AbilityId::None: break;
    }
    return "Ability";
}

// Damage and defense bonuses add whole points; the other abilities are shares shown in percent.
bool IsFlat(int id) {
    return id == static_cast<int>(AbilityEnum::AbilityId::IncreaseDamage) ||
           id == static_cast<int>(AbilityEnum::AbilityId::IncreaseDef);
}

// Shares are rounded to a tenth of a percent: 0.125 becomes 125, then 12.5, shown as "+12.5%".
// Flat values are printed unscaled.
std::string AbilityValue(int id, float value) {
    return IsFlat(id) ? fmt::format("+{:g}", static_cast<double>(value))
                      : fmt::format("+{:g}%", std::round(static_cast<double>(value) * 1000.0) / 10.0);
}

// The small tolerance keeps float subtraction noise from showing up as a gain or a loss.
int Sign(double d) { return d > 1e-6 ? 1 : d < -1e-6 ? -1 : 0; }

// "+5" or "-3" (empty when equal); percent values in tenths of a percent.
std::string Difference(double d, bool percent) {
    if (Sign(d) == 0) return {};
    if (percent) return fmt::format("{:+g}%", std::round(d * 1000.0) / 10.0);
    return fmt::format("{:+g}", d);
}

// Adds up repeated entries of one ability and gives 0 when the id is absent, which Describe relies
// on to find abilities the new item lacks.
float AbilityIn(const std::vector<Ability>& list, int id) {
    float sum = 0.f;
    for (const Ability& a : list)
        if (a.id == id) sum += a.value;
    return sum;
}

}  // namespace

ItemCardContent ItemCard::Describe(TabInventoryId kind, int level, int equipped) {
    ItemCardContent card;
    card.title = KindTitle(kind);
    card.level = fmt::format("Level {}", level);
    const ItemValues item = ValuesOf(kind, level);
    const ItemValues worn = ValuesOf(kind, equipped);
    // Adds one row. Without an equipped item the difference stays empty and the sign 0, so the row
    // does not pass off the full value as a gain.
    auto line = [&](const char* caption, std::string value, double difference, bool percent) {
        card.lines.push_back({caption, std::move(value), equipped > 0 ? Difference(difference, percent) : std::string(),
                              equipped > 0 ? Sign(difference) : 0});
    };
    switch (kind) {
        case TabInventoryId::Weapons:
            // The sign comes from the sum of both ends: 10 - 20 against 5 - 12 gives 30 - 17 = 13,
            // a gain, and the text then becomes "+5 / +8". If the sums match, as with 10 - 20 and
            // 12 - 18, no difference is shown.
            line("Damage", fmt::format("{} - {}", item.min_damage, item.max_damage),
                 item.min_damage + item.max_damage - worn.min_damage - worn.max_damage, false);
            // Both ends of the range change: "+8 / +13".
            if (equipped > 0 && card.lines.back().sign != 0)
                card.lines.back().difference =
                    fmt::format("{:+} / {:+}", item.min_damage - worn.min_damage, item.max_damage - worn.max_damage);
            break;
        case TabInventoryId::Armor:
            line("Defense", std::to_string(item.def), item.def - worn.def, false);
            line("HP", std::to_string(item.hp), item.hp - worn.hp, false);
            break;
        case TabInventoryId::Shield:
            line("Defense", std::to_string(item.def), item.def - worn.def, false);
            // Block is stored as a share, so 0.25 reads "25%". The difference is passed unscaled
            // because Difference does the conversion itself.
            line("Block", fmt::format("{:g}%", std::round(static_cast<double>(item.block) * 1000.0) / 10.0),
                 static_cast<double>(item.block - worn.block), true);
            break;
        // Kinds without fixed stats get their rows from the ability loops alone.
        default: break;
    }
    // The item's abilities, then those only the equipped item has (what the player would lose).
    for (const Ability& a : item.abilities)
        line(AbilityCaption(a.id), AbilityValue(a.id, a.value),
             static_cast<double>(a.value - AbilityIn(worn.abilities, a.id)), !IsFlat(a.id));
    // An ability worth 0.05 on the worn item only gives "+0%" with a difference of "-5%". With
    // nothing equipped this list is empty and adds no rows.
    for (const Ability& a : worn.abilities)
        if (AbilityIn(item.abilities, a.id) == 0.f)
            line(AbilityCaption(a.id), IsFlat(a.id) ? "+0" : "+0%", -static_cast<double>(a.value), !IsFlat(a.id));
    if (equipped <= 0) {
        card.comparison = "Nothing equipped in this bag";
    } else {
        // The verdict compares levels alone, not the rows above: level 7 against 5 is "Better than
        // equipped (level 5)" whatever the individual differences say.
        card.comparison_sign = Sign(level - equipped);
        card.comparison = card.comparison_sign > 0   ? fmt::format("Better than equipped (level {})", equipped)
                          : card.comparison_sign < 0 ? fmt::format("Worse than equipped (level {})", equipped)
                                                     : "Same as equipped";
    }
    return card;
}
