#pragma once

#include <string>
#include <vector>

#include "core/GameIds.h"

class UserData;

// What a save can hold, read from the balance tables: the item levels of each kind, the most
// objects each inventory can hold, the hero ids, and the levels and values of each hero skill
// and gear skill. The loader puts a record right against these rules before the game uses it,
// and an import refuses a file that breaks them.
class SaveRules {
public:
    struct Kind {
        int max_level = 0;    // the levels 1..max_level exist (the number of table records)
        int max_objects = 0;  // items and boxes together at the largest capacity
    };
    struct Support {
        int id = 0;
        std::vector<float> values;  // the value of level k + 1 at k
        float Largest() const;
    };

    Kind weapons, armor, shield, trinket;
    std::vector<int> hero_ids;
    std::vector<Support> skills;
    std::vector<Support> gears;

    // No boss count is written anywhere; a million levels lie far past any play, and level
    // arithmetic stays in range up to it.
    static constexpr int kMaxLevelProcess = 1'000'000;

    // The rules of the balance folder `dataDir` (default: the asset folder's data).
    static SaveRules FromBalance(const std::string& dataDir = {});
    // The rules of the asset folder's balance tables, read at first use.
    static const SaveRules& Current();

    const Kind& Of(TabInventoryId id) const;
    const Support* Skill(int id) const;
    const Support* Gear(int id) const;

    struct Findings {
        // One line per value out of range (repaired when asked to).
        std::vector<std::string> problems;
        // Set when the record cannot be put right: an inventory holds more objects than it
        // ever can. Such a record is no save.
        std::string refusal;
    };
    // Checks `record`. With `repair`, each value out of range is put right in place: a level
    // is clamped into its range, a skill's value becomes its level's value, an unknown or
    // repeated skill, gear or tutorial id is dropped (the first entry of an id is the one the
    // game shows and applies).
    Findings Check(UserData& record, bool repair) const;
};
