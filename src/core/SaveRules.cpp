/*
 * Derives the limits a save record must keep from the balance files, then checks a record against
 * them. FromBalance reads the config and the gear, skill, hero and item folders, and Current keeps
 * that result for the life of the process. Check goes through the record section by section,
 * gathers a line for each problem and, when repair is asked for, writes the corrected values back.
 * Too many inventory objects gives a refusal instead, which repair doesn't lift, so callers must
 * test it before they use the record.
 */
#include "core/SaveRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "core/BalanceRecord.h"
#include "core/GameConfig.h"
#include "core/GameRecords.h"
#include "core/TextAsset.h"
#include "core/UserData.h"
#include "engine/BoundedJson.h"
#include "engine/Storage.h"

namespace {

// A file that gives no record is skipped, so the result can be shorter than the folder. The order
// is LoadFolder's sorted paths.
template <class Record>
std::vector<std::shared_ptr<const Record>> Records(const std::string& folder) {
    std::vector<std::shared_ptr<const Record>> out;
    for (const TextAsset& asset : TextAsset::LoadFolder(folder))
        if (std::shared_ptr<const Record> record = ParseBalanceRecord<Record>(asset.text)) out.push_back(std::move(record));
    return out;
}

// A gear's slot value as the inventory counts it: truncated, and never negative.
int Slots(float value) {
    if (!std::isfinite(value) || value <= 0.f) return 0;
    // The cap is tested before the cast because converting a float that int can't hold is
    // undefined. 2.9 gives 2.
    return value >= 1e6f ? 1'000'000 : static_cast<int>(value);
}

std::string Line(const std::string& what) { return "Save field " + what; }

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

// Starts at 0, so an empty table gives 0, and skips non-finite values so that one of them can't
// become the upper bound in Check.
float SaveRules::Support::Largest() const {
    float most = 0.f;
    for (float v : values)
        if (std::isfinite(v)) most = std::max(most, v);
    return most;
}

SaveRules SaveRules::FromBalance(const std::string& dataDir) {
    const std::string dir = dataDir.empty() ? engine::Storage::AssetDir() + "/data" : dataDir;
    SaveRules rules;
    bool ok = false;
    // If the config can't be read, the capacities come from the defaults of GameConfig.
    const TextAsset configText = TextAsset::LoadFile(dir + "/game_config.json", &ok);
    const GameConfig config = ok ? GameConfig::Parse(configText.text) : GameConfig{};
    // The gears must be loaded before kind runs below: it looks up the slot gear in rules.gears,
    // and without it the capacity would lack the slots that gear adds.
    for (const auto& gear : Records<::Gear>(dir + "/gear_skills")) {
        Support s{gear->gear_id, {}};
        // The order of the details is kept because Check takes the value of level n from index n -
        // 1.
        for (const auto& d : gear->gear_detail) s.values.push_back(d.value);
        rules.gears.push_back(std::move(s));
    }
    for (const auto& skill : Records<::Skill>(dir + "/hero_skills")) {
        Support s{skill->ability_id, {}};
        for (const auto& d : skill->skill_detail) s.values.push_back(d.value);
        rules.skills.push_back(std::move(s));
    }
    for (const auto& hero : Records<PlayerStats>(dir + "/heroes")) rules.hero_ids.push_back(hero->id);
    // An equipped item taken out of its slot comes into the inventory even when it is full, so
    // an inventory may hold one object past its capacity.
    auto kind = [&](int levels, int base, GearEnum::GearId slotGear) {
        const Support* gear = rules.Gear(static_cast<int>(slotGear));
        // The gear's largest value counts, not the player's own gear level, so the limit is the
        // same for every save. With a base of 20 and a slot gear that reaches 10, the limit is 20
        // + 10 + 1 = 31.
        return Kind{levels, std::max(base, 0) + Slots(gear ? gear->Largest() : 0.f) + 1};
    };
    // The top level of a kind is the number of its records: 30 weapon records allow levels up to
    // 30.
    rules.weapons = kind(static_cast<int>(Records<Weapons>(dir + "/weapons").size()), config.max_weapons_in_inventory,
                         GearEnum::GearId::IncreaseSlotWeapon);
    rules.armor = kind(static_cast<int>(Records<Armor>(dir + "/armor").size()), config.max_armor_in_inventory,
                       GearEnum::GearId::IncreaseSlotArmor);
    rules.shield = kind(static_cast<int>(Records<Shield>(dir + "/shields").size()), config.max_shield_in_inventory,
                        GearEnum::GearId::IncreaseSlotShield);
    rules.trinket = kind(static_cast<int>(Records<Trinket>(dir + "/trinkets").size()),
                         config.max_trinket_in_inventory, GearEnum::GearId::IncreaseSlotTrinket);
    return rules;
}

// The balance files are read on the first call only; later changes to them aren't seen until the
// next start.
const SaveRules& SaveRules::Current() {
    static const SaveRules rules = FromBalance();
    return rules;
}

// Any other id gets the weapon rules, so there is always a kind to refer to.
const SaveRules::Kind& SaveRules::Of(TabInventoryId id) const {
    switch (id) {
        case TabInventoryId::Armor: return armor;
        case TabInventoryId::Shield: return shield;
        case TabInventoryId::Trinket: return trinket;
        default: return weapons;
    }
}

// Null means the balance data has no such id, which Check reports as unknown. The pointer goes
// into the skills vector and holds only while that vector is unchanged.
const SaveRules::Support* SaveRules::Skill(int id) const {
    for (const auto& s : skills)
        if (s.id == id) return &s;
    return nullptr;
}

const SaveRules::Support* SaveRules::Gear(int id) const {
    for (const auto& s : gears)
        if (s.id == id) return &s;
    return nullptr;
}

// Without repair the record stays untouched: each write to it is behind the flag, while the
// problem lines are gathered either way.
SaveRules::Findings SaveRules::Check(UserData& r, bool repair) const {
    Findings out;
    auto problem = [&](std::string line) { out.problems.push_back(Line(line)); };
    // A value that is too low becomes fresh, one that is too high becomes most. A level_process of
    // 0 becomes 1, and one above kMaxLevelProcess becomes kMaxLevelProcess.
    auto range = [&](int& field, int least, int most, int fresh, const char* name) {
        if (field >= least && field <= most) return;
        const int fixed = field < least ? fresh : most;
        problem(std::string(name) + " = " + std::to_string(field) + " is outside " + std::to_string(least) + ".." +
                std::to_string(most) + (repair ? "; " + std::to_string(fixed) + " is used" : ""));
        if (repair) field = fixed;
    };
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    range(r.Coin, 0, kMaxInt, 0, "Coin");
    range(r.Diamond, 0, kMaxInt, 0, "Diamond");
    range(r.level_process, 1, kMaxLevelProcess, 1, "level_process");
    if (std::find(hero_ids.begin(), hero_ids.end(), r.last_id_char_played) == hero_ids.end()) {
        // The first hero in file order is the fallback, or id 1 when no hero was loaded.
        const int fresh = hero_ids.empty() ? 1 : hero_ids.front();
        problem("last_id_char_played = " + std::to_string(r.last_id_char_played) + " is no hero" +
                (repair ? "; " + std::to_string(fresh) + " is used" : ""));
        if (repair) r.last_id_char_played = fresh;
    }
    if (r.last_save_time < 0) {
        problem("last_save_time = " + std::to_string(r.last_save_time) + " is before 1970" + (repair ? "; 0 is used" : ""));
        if (repair) r.last_save_time = 0;
    }

    // The references point into the record itself, so the repairs in the loop below change it
    // directly.
    struct KindFields {
        TabInventoryId id;
        const char* name;
        std::vector<int>& items;
        const char* box_name;
        std::vector<int>& boxes;
        int& equipped;
        const char* equipped_name;
    };
    KindFields kinds[] = {
        {TabInventoryId::Weapons, "weapons", r.weapons, "weapons_box", r.weapons_box, r.weapon_equipment_char_level,
         "weapon_equipment_char_level"},
        {TabInventoryId::Armor, "armor", r.armor, "armor_box", r.armor_box, r.armor_equipment_char_level,
         "armor_equipment_char_level"},
        {TabInventoryId::Shield, "shield", r.shield, "shield_box", r.shield_box, r.shield_equipment_char_level,
         "shield_equipment_char_level"},
        {TabInventoryId::Trinket, "trinket", r.trinket, "trinket_box", r.trinket_box, r.trinket_equipment_char_level,
         "trinket_equipment_char_level"},
    };
    for (KindFields& k : kinds) {
        const Kind& rule = Of(k.id);
        // With no records of a kind max_level is 0. The floor of 1 keeps its objects from being
        // lowered to level 0, which would turn them into entries that count as no object.
        const int top = std::max(rule.max_level, 1);
        range(k.equipped, 0, top, 0, k.equipped_name);
        // Items and boxes share one capacity, so both calls of levels add to this count. With a
        // limit of 31, 20 items and 12 boxes make 32 and are refused.
        std::size_t objects = 0;
        // Entries below level 1 are no objects: the inventory skips them and they stay in the
        // record as they are.
        auto levels = [&](std::vector<int>& list, const char* name) {
            int above = 0;
            for (int& level : list) {
                if (level < 1) continue;
                ++objects;
                // Entries that are too high are counted and reported in one line per list. With a
                // top of 30, {31, 5, 40} becomes {30, 5, 30} and the line says 2 entries.
                if (level > top) {
                    ++above;
                    if (repair) level = top;
                }
            }
            if (above > 0) {
                problem(std::string(name) + ": " + std::to_string(above) + " entries above level " + std::to_string(top) +
                        (repair ? " were lowered to it" : ""));
            }
        };
        levels(k.items, k.name);
        levels(k.boxes, k.box_name);
        // Nothing is removed to make the objects fit. The first kind over its limit sets the
        // refusal and later ones don't replace it, but the checks go on and still gather problems.
        if (objects > static_cast<std::size_t>(std::max(rule.max_objects, 0)) && out.refusal.empty()) {
            out.refusal = std::string(k.name) + " and " + k.box_name + " hold " + std::to_string(objects) +
                          " objects; the inventory holds at most " + std::to_string(rule.max_objects);
        }
    }

    auto supports = [&](std::vector<PlayerSupportData>& list, const char* name, bool skill) {
        std::set<int> seen;
        std::vector<PlayerSupportData> kept;
        kept.reserve(list.size());
        // Each entry is a copy, and the corrected ones are collected in kept, so the list changes
        // only in the final assignment.
        for (PlayerSupportData d : list) {
            const Support* table = skill ? Skill(d.id) : Gear(d.id);
            const std::string entry = std::string(name) + " id " + std::to_string(d.id);
            // The table test comes first, so an unknown id never enters seen and is reported as
            // unknown each time. Of entries with the same known id the first one stays.
            if (table == nullptr || !seen.insert(d.id).second) {
                problem(entry + (table == nullptr ? " is unknown" : " appears twice") + (repair ? "; the entry is dropped" : ""));
                continue;
            }
            const int levels = static_cast<int>(table->values.size());
            if (d.level < 0 || d.level > levels) {
                // With a table of 5 values, level 7 becomes 5 and level -2 becomes 0.
                const int fixed = std::clamp(d.level, 0, levels);
                problem(entry + ": level " + std::to_string(d.level) + " is outside 0.." + std::to_string(levels) +
                        (repair ? "; " + std::to_string(fixed) + " is used" : ""));
                // The level has to be corrected before the value, since the value's repair uses it
                // as an index into the table.
                d.level = fixed;
            }
            // The value a level gives is the table's; a larger one (or a non-number) is none a
            // purchase ever stored.
            const float most = table->Largest();
            // The finite test is needed because a NaN compares false with both bounds and would
            // pass them.
            if (!std::isfinite(d.value) || d.value < 0.f || d.value > most) {
                // Level 0 has no table entry and gives 0. With {5, 10, 15} and level 3, a value of
                // 99 becomes 15, while 12 stays because only the bounds are checked.
                const float fixed = d.level >= 1 ? table->values[static_cast<std::size_t>(d.level - 1)] : 0.f;
                problem(entry + ": value " + Number(d.value) + " is outside 0.." + Number(most) +
                        (repair ? "; the level's value " + Number(fixed) + " is used" : ""));
                d.value = fixed;
            }
            kept.push_back(d);
        }
        if (repair) list = std::move(kept);
    };
    supports(r.player_skill_data, "player_skill_data", true);
    supports(r.player_gear_data, "player_gear_data", false);

    // The keys a later version added (the statistics, the daily reward, the achievements):
    // counters never run below zero, an achievement id is there once.
    auto counter = [&](auto& field, const char* name) {
        if (field >= 0) return;
        problem(std::string("statistics.") + name + " = " + std::to_string(field) + " is below 0" +
                (repair ? "; 0 is used" : ""));
        if (repair) field = 0;
    };
    PlayerStatistics& st = r.statistics;
    counter(st.seconds_played, "seconds_played");
    counter(st.kills, "kills");
    counter(st.bosses_won, "bosses_won");
    counter(st.bosses_lost, "bosses_lost");
    counter(st.crafts, "crafts");
    counter(st.merges, "merges");
    counter(st.deletions, "deletions");
    counter(st.coins_earned, "coins_earned");
    counter(st.coins_spent, "coins_spent");
    counter(st.diamonds_earned, "diamonds_earned");
    counter(st.diamonds_spent, "diamonds_spent");
    counter(st.offline_seconds_paid, "offline_seconds_paid");
    counter(st.offline_collections, "offline_collections");
    counter(st.highest_weapon, "highest_weapon");
    counter(st.highest_armor, "highest_armor");
    counter(st.highest_shield, "highest_shield");
    counter(st.highest_trinket, "highest_trinket");
    range(st.highest_level, 1, std::numeric_limits<int>::max(), 1, "statistics.highest_level");
    // A file from before the counters: the level already reached is the highest one (not a
    // problem, the counter is only new).
    if (repair) st.highest_level = std::max(st.highest_level, r.level_process);
    // The two fields are reset together, so a negative value in one also clears the other.
    if (r.daily_reward.last_claim_day < 0 || r.daily_reward.claims < 0) {
        problem("daily_reward holds a negative value (" + std::to_string(r.daily_reward.last_claim_day) + ", " +
                std::to_string(r.daily_reward.claims) + ")" + (repair ? "; the reward starts over" : ""));
        if (repair) r.daily_reward = DailyRewardData{};
    }
    std::set<std::string> achievementIds;
    std::vector<AchievementSupportData> keptAchievements;
    for (const AchievementSupportData& a : r.achievements) {
        // The insert comes last, so an entry dropped for a negative count doesn't take the id, and
        // a later good entry with the same id is kept.
        if (a.claimed < 0 || a.id.empty() || !achievementIds.insert(a.id).second) {
            // The id is text from the save and can be long, so the line shows at most 40
            // characters of it.
            problem("achievements entry \"" + a.id.substr(0, 40) + "\" has no id, a repeated id or a negative tier count" +
                    (repair ? "; it is dropped" : ""));
            continue;
        }
        keptAchievements.push_back(a);
    }
    if (repair) r.achievements = std::move(keptAchievements);

    std::set<int> tutorials;
    std::vector<TutorialSupportData> keptSteps;
    for (const TutorialSupportData& t : r.tutorial_data) {
        // This treats the ids as one unbroken range, so a tutorial added outside these two ends
        // would be dropped as unknown until the bounds are moved.
        const bool known = t.id >= static_cast<int>(TutorialEnums::TutorialId::HowToPlayGame) &&
                           t.id <= static_cast<int>(TutorialEnums::TutorialId::HowToEquipItem);
        if (!known || !tutorials.insert(t.id).second) {
            problem("tutorial_data id " + std::to_string(t.id) + (known ? " appears twice" : " is unknown") +
                    (repair ? "; the entry is dropped" : ""));
            continue;
        }
        keptSteps.push_back(t);
    }
    if (repair) r.tutorial_data = std::move(keptSteps);
    return out;
}
