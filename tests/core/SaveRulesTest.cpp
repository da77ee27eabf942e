/*
 * Checks the limits that the tables set for a save and the two readings of SaveGame::ReadRecord
 * that apply them. The Quiet reading is fed loose fragments and is expected to correct single
 * values, dropping entries it can't use, and to return null only for texts beyond repair. The
 * Whole reading is fed a complete save with one key changed and is expected to return null, with
 * the reason in the error text, instead of correcting anything. Many expected values come from
 * SaveRules::Current(), while a few, such as level 30, are written out and must follow the tables
 * by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HeadlessWorld.h"
#include "core/SaveGame.h"
#include "core/SaveRules.h"
#include "core/UserData.h"
#include "engine/JsonRecord.h"

namespace {

// "[1,1,...]" with n entries.
std::string Ones(int n) {
    std::string s = "[";
    // The comma goes before every entry but the first, so 3 gives "[1,1,1]" and 0 gives "[]".
    for (int i = 0; i < n; ++i) s += i ? ",1" : "1";
    return s + "]";
}

// A whole save as this version writes it, with level 40 and one item of each kind.
std::string Whole(const std::string& key = {}, const std::string& value = {}) {
    UserData r;
    // A fixed number inside the range new players draw from, so that every call builds the same
    // text.
    r.UserId = 20000;
    r.level_process = 40;
    r.weapons = {3};
    r.armor_box = {1};
    // Values are indexed from 0 and levels from 1, so level 1 carries values[0].
    r.player_skill_data = {{2, 1, SaveRules::Current().Skill(2)->values[0]}};
    r.tutorial_data = {{1, true}};
    // The edit is made on the JSON value, not on the record, because it has to produce keys and
    // types that a UserData could not hold.
    engine::Json j = engine::ToJsonValue(r);
    // No key leaves the save whole, a key alone is erased, and a key with a value is replaced or
    // added. The value is parsed as JSON, so a string must bring its own quotes, as "\"many\""
    // does.
    if (!key.empty()) {
        if (value.empty()) j.erase(key);
        else j[key] = engine::Json::parse(value);
    }
    return engine::DumpJson(j);
}

TEST(SaveRulesTest, TheShippedTablesGiveTheLimits) {
    const SaveRules& rules = SaveRules::Current();
    EXPECT_EQ(rules.weapons.max_level, 30);
    EXPECT_EQ(rules.trinket.max_level, 6);
    // Base 4, the slot gear's largest value, and one taken out of a full inventory's slot.
    const auto* slots = rules.Gear(static_cast<int>(GearEnum::GearId::IncreaseSlotWeapon));
    // Stops here on null, because the next line reads through the pointer.
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(rules.weapons.max_objects, 4 + static_cast<int>(slots->Largest()) + 1);
    EXPECT_FALSE(rules.hero_ids.empty());
}

// The loader's reading: what it takes, puts right or refuses.
TEST(SaveRulesTest, TheLoaderPutsOutOfRangeValuesRightAndRefusesWhatNoSaveHolds) {
    engine::testing::HeadlessWorld world;
    const SaveRules& rules = SaveRules::Current();
    const float level1 = rules.Skill(2)->values[0];
    const int skillLevels = static_cast<int>(rules.Skill(2)->values.size());
    struct Case {
        const char* name;
        std::string text;
        bool refused;
        // Returns void because the ASSERT macros leave a function with a plain return; a failed
        // one ends only this check and the loop goes on to the next case.
        std::function<void(const UserData&)> check;
    };
    const Case cases[] = {
        {"level and equipped level past the tables", R"({"weapons":[999,2147483647,0,-3],"weapon_equipment_char_level":2147483647})", false,
         [](const UserData& r) {
             // Entries below 1 are skipped by the inventory and stay as they are.
             EXPECT_EQ(r.weapons, (std::vector<int>{30, 30, 0, -3}));
             EXPECT_EQ(r.weapon_equipment_char_level, 30);
         }},
        {"level_process past any play", R"({"level_process":2147483647})", false,
         [](const UserData& r) { EXPECT_EQ(r.level_process, SaveRules::kMaxLevelProcess); }},
        {"skill level and value past the table, twice", R"({"player_skill_data":[{"id":2,"level":2147483647,"value":3.4e38},{"id":2,"level":1,"value":0.5},{"id":99,"level":1,"value":0}]})", false,
         [&](const UserData& r) {
             // Three entries go in and one stays: the second entry for id 2 and the unknown id 99
             // are dropped. The size is asserted before element 0 is read.
             ASSERT_EQ(r.player_skill_data.size(), 1u);
             EXPECT_EQ(r.player_skill_data[0].level, skillLevels);
             EXPECT_FLOAT_EQ(r.player_skill_data[0].value, rules.Skill(2)->values.back());
         }},
        {"a skill value past the table at a good level", R"({"player_skill_data":[{"id":2,"level":1,"value":1e30}]})", false,
         [&](const UserData& r) { EXPECT_FLOAT_EQ(r.player_skill_data.at(0).value, level1); }},
        {"unknown hero and repeated tutorial step", R"({"last_id_char_played":999,"tutorial_data":[{"id":1,"state":true},{"id":1,"state":false},{"id":77,"state":true}]})", false,
         [](const UserData& r) {
             // An unknown hero falls back to 1, the hero a new player starts with.
             EXPECT_EQ(r.last_id_char_played, 1);
             ASSERT_EQ(r.tutorial_data.size(), 1u);
             // Step 1 stays completed although a later entry for it says false, and step 77 is
             // gone.
             EXPECT_TRUE(r.tutorial_data[0].state);
         }},
        {"more objects than the inventory ever holds", "{\"weapons_box\":" + Ones(200) + "}", true, nullptr},
        {"a million items", "{\"weapons\":" + Ones(1000000) + "}", true, nullptr},
        {"an array", "[1,2]", true, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto record = SaveGame::ReadRecord(c.text, SaveGame::Reading::Quiet, error);
        // The error text is printed on a mismatch, so a save refused by mistake shows its reason.
        EXPECT_EQ(record == nullptr, c.refused) << c.name << ": " << error;
        if (record && c.check) c.check(*record);
    }
}

// An import takes a whole save only.
TEST(SaveRulesTest, AnImportRefusesEverythingButAWholeSave) {
    engine::testing::HeadlessWorld world;
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;  // "" = taken
    };
    // Each edited save differs from a good one in a single key, so the refusal can only come from
    // that key. In the last case the armor list alone just fits max_objects; the one piece Whole
    // puts in armor_box makes it one too many.
    const Case cases[] = {
        {"a whole save", Whole(), ""},
        {"without the stamp (an older file)", Whole("last_save_time"), ""},
        {"{}", "{}", "is missing"},
        {"a run summary", R"({"frames":60,"game_seconds":1.0,"errors":[]})", "is missing"},
        {"a key missing", Whole("tutorial_data"), "\"tutorial_data\" is missing"},
        {"an unknown key", Whole("extra", "1"), "no key of a save"},
        {"item level 999", Whole("weapons", "[999]"), "entries above level 30"},
        {"item level 0", Whole("weapons", "[0]"), "below 1"},
        {"equipped INT_MAX", Whole("shield_equipment_char_level", "2147483647"), "shield_equipment_char_level"},
        {"level_process INT_MAX", Whole("level_process", "2147483647"), "level_process"},
        {"skill INT_MAX", Whole("player_skill_data", R"([{"id":2,"level":2147483647,"value":3.4e38}])"), "level 2147483647"},
        {"equal skill ids", Whole("player_skill_data", R"([{"id":2,"level":1,"value":0},{"id":2,"level":1,"value":0}])"), "appears twice"},
        {"hero 999", Whole("last_id_char_played", "999"), "no hero"},
        {"a wrong type", Whole("Coin", "\"many\""), "Coin"},
        {"a user number no player draws", Whole("UserId", "7"), "UserId"},
        {"one object past the largest capacity", Whole("armor", Ones(SaveRules::Current().armor.max_objects)), "inventory holds at most"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto record = SaveGame::ReadRecord(c.text, SaveGame::Reading::Whole, error);
        if (*c.refusal == '\0') {
            EXPECT_NE(record, nullptr) << c.name << ": " << error;
        } else {
            EXPECT_EQ(record, nullptr) << c.name;
            // Only a part of the message is compared, enough to show that the save was refused for
            // the intended reason and not for another one.
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
