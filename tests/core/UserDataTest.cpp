/*
 * Checks the player record in memory and as JSON: its starting values, its exact text, the edits
 * to its item lists, its entries kept by id, and its coin and diamond balances. Each test sets up
 * a HeadlessWorld before it makes a record and then works on the record alone, with no save file
 * involved. The list and balance tests run tables of cases, each on a fresh record, so no case
 * sees what another one left behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "HeadlessWorld.h"
#include "core/UserData.h"
#include "engine/Random.h"

namespace {

TEST(UserDataTest, NewPlayerValues) {
    engine::testing::HeadlessWorld world;
    // The number is drawn anew for each record, so one record could land in the range by luck; 200
    // draws make a wrong bound likely to show. Both ends, 10000 and 49999, are allowed.
    for (int i = 0; i < 200; ++i) {
        UserData user;
        ASSERT_GE(user.UserId, 10000);
        ASSERT_LE(user.UserId, 49999);
    }
    UserData user;
    EXPECT_EQ(user.Coin, 0);
    EXPECT_EQ(user.Diamond, 0);
    // Hero and level start at 1, not 0, unlike the balances.
    EXPECT_EQ(user.last_id_char_played, 1);
    EXPECT_EQ(user.level_process, 1);
    EXPECT_FALSE(user.is_remove_ads);
    EXPECT_TRUE(user.weapons.empty() && user.armor_box.empty() && user.tutorial_data.empty());
}

TEST(UserDataTest, NewPlayerFileIsByteForByte) {
    engine::testing::HeadlessWorld world;
    UserData user;
    // Pins the one value that differs between new records, so the rest can be compared as fixed
    // text.
    user.UserId = 12345;
    // Comparing the whole text makes a renamed, moved or added key fail here, as well as a changed
    // default.
    EXPECT_EQ(user.ToJson(),
              "{\"Coin\":0,\"Diamond\":0,\"last_id_char_played\":1,\"UserId\":12345,\"weapons\":[],"
              "\"armor\":[],\"trinket\":[],\"shield\":[],\"weapons_box\":[],\"armor_box\":[],"
              "\"trinket_box\":[],\"shield_box\":[],\"armor_equipment_char_level\":0,"
              "\"weapon_equipment_char_level\":0,\"shield_equipment_char_level\":0,"
              "\"trinket_equipment_char_level\":0,\"is_remove_ads\":false,\"level_process\":1,"
              "\"player_skill_data\":[],\"player_gear_data\":[],\"tutorial_data\":[],"
              "\"last_save_time\":0,\"statistics\":{\"seconds_played\":0,\"kills\":0,\"bosses_won\":0,"
              "\"bosses_lost\":0,\"crafts\":0,\"merges\":0,\"deletions\":0,\"coins_earned\":0,"
              "\"coins_spent\":0,\"diamonds_earned\":0,\"diamonds_spent\":0,\"highest_level\":1,"
              "\"offline_seconds_paid\":0,\"offline_collections\":0,\"highest_weapon\":0,"
              "\"highest_armor\":0,\"highest_shield\":0,\"highest_trinket\":0},"
              "\"daily_reward\":{\"last_claim_day\":0,\"claims\":0},\"achievements\":[]}")
        << "the original keys keep their order; the stamp and the later keys follow them";
}

TEST(UserDataTest, NestedRecordsAndFloatsRoundTrip) {
    engine::testing::HeadlessWorld world;
    UserData user;
    user.SetSkill(2, 3, 0.15f);
    user.SetGear(1, 1, 0.1f);
    user.SaveTutorial(4, true);
    const std::string text = user.ToJson();
    // The float is written in its short form: 0.15f widened to double would print as
    // 0.15000000596046448.
    EXPECT_NE(text.find("\"player_skill_data\":[{\"id\":2,\"level\":3,\"value\":0.15}]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"tutorial_data\":[{\"id\":4,\"state\":true}]"), std::string::npos) << text;
    // This record starts with a user number of its own, so equal texts below also show that
    // loading replaced it.
    UserData back;
    ASSERT_TRUE(back.FromJson(text));
    EXPECT_EQ(back.ToJson(), text);
    // Exact equality is meant: the short text "0.15" must read back as the very same float.
    EXPECT_EQ(back.GetValueSkill(2), 0.15f);
}

struct ListCase {
    const char* what;
    std::vector<int> before;
    int op;  // 0 remove, 1 update, 2 append
    // The level to find or to append is a; b is the new level and is read by the update only.
    int a, b;
    std::vector<int> after;
};

TEST(UserDataTest, ListEditsChangeTheFirstMatchOnly) {
    engine::testing::HeadlessWorld world;
    const ListCase cases[] = {
        {"remove first of two", {3, 5, 3}, 0, 3, 0, {5, 3}},
        {"remove absent", {3, 5}, 0, 7, 0, {3, 5}},
        {"update first of two", {2, 5, 5}, 1, 5, 6, {2, 6, 5}},
        {"update absent", {2, 5}, 1, 9, 10, {2, 5}},
        {"append", {1}, 2, 4, 0, {1, 4}},
    };
    for (const ListCase& c : cases) {
        // Every case runs on each of the four tabs, for both the equipment list and the box list,
        // so a tab wired to the wrong list shows up.
        for (TabInventoryId tab : {TabInventoryId::Weapons, TabInventoryId::Armor, TabInventoryId::Shield,
                                   TabInventoryId::Trinket}) {
            UserData user;
            *user.GetEquipmentArrayLevel(tab) = c.before;
            *user.GetBoxArrayLevel(tab) = c.before;
            if (c.op == 0) {
                user.RemoveEquipment(c.a, tab);
                user.RemoveBox(c.a, tab);
            } else if (c.op == 1) {
                // With {2, 5, 5}, turning 5 into 6 gives {2, 6, 5}: the second 5 keeps its level,
                // since equal levels are separate items.
                user.UpdateEquipment(c.a, c.b, tab);
                *user.GetBoxArrayLevel(tab) = c.after;  // boxes have no update
            } else {
                user.SetEquipment(c.a, tab);
                user.SetBox(c.a, tab);
            }
            EXPECT_EQ(*user.GetEquipmentArrayLevel(tab), c.after) << c.what;
            EXPECT_EQ(*user.GetBoxArrayLevel(tab), c.after) << c.what;
        }
    }
    UserData user;
    // A tab without a list answers null, so callers with an unchecked tab must test the pointer.
    EXPECT_EQ(user.GetEquipmentArrayLevel(TabInventoryId::None), nullptr);
    EXPECT_EQ(user.GetBoxArrayLevel(static_cast<TabInventoryId>(9)), nullptr);
    user.SetEquipment(3, TabInventoryId::None);  // ignored
    EXPECT_TRUE(user.weapons.empty() && user.armor.empty() && user.shield.empty() && user.trinket.empty());
    // The pointers lead to the record's own lists, not to copies, which is why the writes through
    // them above change the record.
    EXPECT_EQ(&user.weapons, user.GetEquipmentArrayLevel(TabInventoryId::Weapons));
    EXPECT_EQ(&user.trinket_box, user.GetBoxArrayLevel(TabInventoryId::Trinket));
}

TEST(UserDataTest, SkillsGearsAndTutorialsKeepOneEntryPerId) {
    engine::testing::HeadlessWorld world;
    UserData user;
    user.SetSkill(2, 1, 0.05f);
    user.SetSkill(7, 1, 0.03f);
    // A second call for id 2 overwrites level and value in place, so the size stays 2 and id 2
    // stays ahead of id 7.
    user.SetSkill(2, 2, 0.1f);
    ASSERT_EQ(user.GetSizeHeroSkill(), 2);
    EXPECT_EQ(user.GetSkill(0)->id, 2) << "entries stay in first-bought order";
    EXPECT_EQ(user.GetLevelSkill(2), 2);
    EXPECT_EQ(user.GetValueSkill(2), 0.1f);
    // GetSkill takes a position, not an id: positions 0 and 1 are filled, so 2 is past the end
    // even though a skill with id 2 exists.
    EXPECT_EQ(user.GetSkill(2), nullptr);
    // An id without an entry reads as level 0 and value 0, so no lookup has to be checked first.
    EXPECT_EQ(user.GetLevelSkill(5), 0);
    EXPECT_EQ(user.GetValueSkill(5), 0.f);

    user.SetGear(5, 1, 1.f);
    user.SetGear(5, 2, 2.f);
    EXPECT_EQ(user.player_gear_data.size(), 1u);
    EXPECT_EQ(user.GetValueGear(5), 2.f);
    EXPECT_EQ(user.GetLevelGear(1), 0);

    EXPECT_FALSE(user.IsTutorialCompleted(3));
    // Saving false reads the same as having no entry. The later true changes that entry instead of
    // adding another, hence the size of 1 at the end.
    user.SaveTutorial(3, false);
    EXPECT_FALSE(user.IsTutorialCompleted(3));
    user.SaveTutorial(3, true);
    EXPECT_TRUE(user.IsTutorialCompleted(3));
    EXPECT_EQ(user.tutorial_data.size(), 1u);
}

TEST(UserDataTest, CreditsStopAtTheLargestBalanceAndNeverGoBelowZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        // The change is what was really applied, expected minus balance: kMax - 3 plus 15 stops at
        // kMax and reports 3, and 40 minus 100 stops at 0 and reports -40. A plain int sum would
        // overflow in the first case.
        int balance, amount, expected, change;
    };
    const Case cases[] = {
        {kMax - 3, 15, kMax, 3},             // a drop of gold near the top
        {kMax, 1, kMax, 0},                  // already at the top
        {kMax, kMax, kMax, 0},
        {500, 0, 500, 0},
        {500, 250, 750, 250},                // an ordinary credit
        {0, kMax, kMax, kMax},
        {40, -100, 0, -40},                  // a negative credit takes no more than there is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        UserData user;
        // Both balances start equal and are credited in turn, so the two methods are held to the
        // same rule.
        user.Coin = c.balance;
        user.Diamond = c.balance;
        EXPECT_EQ(user.AddCoin(c.amount), c.change);
        EXPECT_EQ(user.Coin, c.expected);
        EXPECT_EQ(user.AddDiamond(c.amount), c.change);
        EXPECT_EQ(user.Diamond, c.expected);
    }
}

}  // namespace
