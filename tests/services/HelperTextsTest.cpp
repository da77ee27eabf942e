/*
 * Fixes the exact wording of the texts that Helper builds for gears, abilities, boosts and the
 * clock, and the arithmetic on amounts that carry a unit. Most tests run a table of inputs through
 * one or more Helper functions and include ids just outside the valid range, which have to give
 * empty texts. The gear texts read the shared GameConfig, so the fixture puts its defaults back
 * before and after each of its tests. The last test reads AppLanguages directly and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameRecords.h"
#include "services/Helper.h"
#include "texts/AppLanguages.h"

namespace {

class HelperTextsTest : public ::testing::Test {
protected:
    // The defaults are assigned into the existing object and the object is not replaced, so
    // pointers to it stay valid.
    void SetUp() override { *GameConfig::Instance = GameConfig{}; }
    void TearDown() override { *GameConfig::Instance = GameConfig{}; }
};

TEST_F(HelperTextsTest, GearTextsUseTheConfigurationAndFloatForm) {
    struct Case {
        int id;
        float value;
        std::string name, description, next;
    };
    // For gear 1 the value is the share taken off the craft time: 0.1 off a default of 6 seconds
    // leaves 5.4. For the slot gears it is added to the default number of slots: 4 + 1 gives 5 and
    // 4 + 3 gives 7. Whole numbers are printed without decimals.
    const Case cases[] = {
        {1, 0.1f, "Reduce Craft Cooldown", "Reduce Craft Cooldown to <color=#FFF800>5.4</color> Second",
         "Next: <color=#FFF800>5.4</color>s"},
        {2, 1.f, "More slot for Armor Inventory",
         "Increased 1 slot to Armor Inventory. Total: <color=#FFF800>5</color>", "Next: <color=#FFF800>5</color>"},
        {3, 2.f, "More slot for Shield Inventory",
         "Increased 1 slot to Shield Inventory. Total: <color=#FFF800>6</color>", "Next: <color=#FFF800>6</color>"},
        {4, 0.f, "More slot for Trinket Inventory",
         "Increased 1 slot to Trinket Inventory. Total: <color=#FFF800>4</color>", "Next: <color=#FFF800>4</color>"},
        {5, 3.f, "More slot for Weapon Inventory",
         "Increased 1 slot to Weapon Inventory. Total: <color=#FFF800>7</color>", "Next: <color=#FFF800>7</color>"},
        {0, 1.f, "", "", ""},
        {6, 1.f, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::GetNameGear(c.id), c.name) << c.id;
        EXPECT_EQ(Helper::GetDescriptionGear(c.id, c.value), c.description) << c.id;
        EXPECT_EQ(Helper::GetTextNextValueGear(c.id, c.value), c.next) << c.id;
    }
}

// The texts have to read the configuration at each call: 10 seconds less a quarter is 7.5, and 8
// slots plus 1 is 9. Values remembered from an earlier call would fail here.
TEST_F(HelperTextsTest, GearTextsFollowAChangedConfiguration) {
    GameConfig::Instance->max_time_craft = 10.f;
    GameConfig::Instance->max_weapons_in_inventory = 8;
    EXPECT_EQ(Helper::GetDescriptionGear(1, 0.25f), "Reduce Craft Cooldown to <color=#FFF800>7.5</color> Second");
    EXPECT_EQ(Helper::GetDescriptionGear(5, 1.f),
              "Increased 1 slot to Weapon Inventory. Total: <color=#FFF800>9</color>");
}

TEST_F(HelperTextsTest, AbilityTextsShowPercentages) {
    struct Case {
        int id;
        std::string name, description;
    };
    // The share is shown times 100, so 0.125 reads 12.5. That number is exact in binary, so the
    // expected text does not depend on rounding.
    const Case cases[] = {
        {1, "King of vampire", "<color=#FFF800>12.5</color>% Life Stolen per Hit"},
        {2, "God of strength", "+<color=#FFF800>12.5</color>% Enhanced Damage"},
        {3, "Defender", "+<color=#FFF800>12.5</color>% Enhanced Defense"},
        {4, "Critical hit rate", "<color=#FFF800>12.5</color>% Increased Crit. Rate"},
        {5, "Critical Damage", "<color=#FFF800>12.5</color>% Increased Crit. Damage"},
        {6, "Hunter of Treasure", "<color=#FFF800>12.5</color>% Extra Gold from Monsters"},
        {7, "The Faster", "<color=#FFF800>12.5</color>% Increased Attack Speed"},
        {0, "", ""},
        {8, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::GetNameAbility(c.id), c.name) << c.id;
        EXPECT_EQ(Helper::GetTextDescriptionAbility(c.id, 0.125f), c.description) << c.id;
        // An id without a name has to give an empty text for the next value too, not the frame
        // around a number.
        EXPECT_EQ(Helper::GetTextNextValueAbility(c.id, 0.125f),
                  c.name.empty() ? "" : "Next: <color=#FFF800>12.5</color>%")
            << c.id;
    }
    // 0.05 has no exact binary form, yet the text has to read 5 without stray decimals.
    EXPECT_EQ(Helper::GetTextDescriptionAbility(AbilityEnum::AbilityId::IncreaseDamage, 0.05f),
              "+<color=#FFF800>5</color>% Enhanced Damage");
}

// The lines follow the order of the list, with a line break between them and none after the last.
TEST_F(HelperTextsTest, AbilityListJoinsLinesAndSurvivesLaterCalls) {
    const std::vector<Ability> abilities = {{2, 0.05f}, {7, 0.1f}};
    const std::string joined = Helper::GetTextDescriptionAbility(&abilities);
    EXPECT_EQ(joined,
              "+<color=#FFF800>5</color>% Enhanced Damage\n<color=#FFF800>10</color>% Increased Attack Speed");
    // The shared builder is reused; the text returned earlier stays as it was.
    EXPECT_EQ(Helper::ConvertToTime(65), "00:01:05");
    EXPECT_EQ(joined,
              "+<color=#FFF800>5</color>% Enhanced Damage\n<color=#FFF800>10</color>% Increased Attack Speed");
    const std::vector<Ability> none;
    EXPECT_EQ(Helper::GetTextDescriptionAbility(&none), "");
    // A null list is treated like an empty one, so a caller without abilities needs no check of
    // its own.
    EXPECT_EQ(Helper::GetTextDescriptionAbility(static_cast<const std::vector<Ability>*>(nullptr)), "");
}

TEST_F(HelperTextsTest, BoostTexts) {
    struct Case {
        int id;
        std::string name, description;
    };
    // The same 1.5 is written in two ways: as the factor x1.5 for damage, defense and drops, and
    // as +150% for gold. The fifth text uses only the duration.
    const Case cases[] = {
        {1, "Berserker", "Get <color=#FFF800>x1.5</color> Damage In <color=#FFF800>30s</color>"},
        {2, "Guardian", "Get <color=#FFF800>x1.5</color> Defense In <color=#FFF800>30s</color>"},
        {3, "The Hunter", "Earn <color=#FFF800>+150%</color> Gold In <color=#FFF800>30s</color>"},
        {4, "Lucky", "Get <color=#FFF800>x1.5</color> Change Drop Gold In <color=#FFF800>30s</color>"},
        {5, "Never Miss", "The Attack Never Miss In <color=#FFF800>30s</color>"},
        {0, "", ""},
        {9, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::GetTextNameBoost(c.id), c.name) << c.id;
        EXPECT_EQ(Helper::GetTextDescriptionBoost(c.id, 1.5f, 30.f), c.description) << c.id;
    }
}

TEST_F(HelperTextsTest, ClockText) {
    // The hours are not wrapped into days: 360000 seconds read 100 hours and take three digits.
    // 3725 is 3600 + 120 + 5, so it reads 01:02:05.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},      {9, "00:00:09"},        {65, "00:01:05"},
        {600, "00:10:00"},    {3725, "01:02:05"},     {86399, "23:59:59"},
        {360000, "100:00:00"}, {36000, "10:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Helper::ConvertToTime(seconds), text) << seconds;
}

// An amount is a number and a unit, and each unit is worth 1000 of the one below. Results that are
// not zero are brought into the range from 1000 up to a million: 999000 + 5000 is 1004000, which
// becomes 1004 one unit higher.
TEST_F(HelperTextsTest, ValueAndUnitArithmetic) {
    struct Case {
        double main;
        int mainUnit;
        double value;
        int unit;
        bool add;
        double expected;
        int expectedUnit;
    };
    const Case cases[] = {
        {999000, 0, 5000, 0, true, 1004, 1},      // carries into the next unit
        {500, 1, 2, 2, false, 0, 0},              // taking a larger unit empties the amount
        {5000, 1, 2000, 1, false, 3000, 1},
        {2000, 1, 3000, 1, false, 0, 0},          // below zero becomes zero
        {2000, 1, 500000, 0, false, 1500, 1},     // smaller unit scaled down
        {2000, 7, 5, 1, false, 2000, 7},          // units more than 5 apart: unchanged
        {2000, 2, 5, 3, true, 7000, 2},           // added in the larger unit, then normalised down
        {1500, 1, 250, 0, true, 1500.25, 1},  // a smaller unit adds its share
    };
    for (const Case& c : cases) {
        // Both functions change the number and the unit in place, so they work on copies of the
        // constant case.
        double v = c.main;
        int u = c.mainUnit;
        if (c.add) {
            Helper::AddValue(v, u, c.value, c.unit);
        } else {
            Helper::MinusValue(v, u, c.value, c.unit);
        }
        EXPECT_NEAR(v, c.expected, 1e-6) << c.main << " " << c.mainUnit << (c.add ? " + " : " - ") << c.value;
        EXPECT_EQ(u, c.expectedUnit) << c.main << " " << c.mainUnit;
    }
}

TEST_F(HelperTextsTest, FixValueComparisonsAndRounding) {
    double v = 5;
    int u = 2;
    Helper::FixValue(v, u);
    EXPECT_DOUBLE_EQ(v, 5000);  // one unit down is enough to reach 1000
    EXPECT_EQ(u, 1);
    v = 2.5e9;
    u = 0;
    // Takes two steps: 2.5e9 becomes 2.5e6, which is still too large, and then 2500 in unit 2.
    Helper::FixValue(v, u);
    EXPECT_DOUBLE_EQ(v, 2500);
    EXPECT_EQ(u, 2);

    // The unit is compared before the number, so 999999 in unit 1 counts as smaller than 1 in unit
    // 2. The number decides only between equal units, and equal amounts are not smaller.
    EXPECT_TRUE(Helper::IsValueSmallerThanInput(999999, 1, 1, 2));
    EXPECT_TRUE(Helper::IsValueSmallerThanInput(10, 1, 11, 1));
    EXPECT_FALSE(Helper::IsValueSmallerThanInput(11, 1, 11, 1));
    EXPECT_FALSE(Helper::IsValueSmallerThanInput(1, 3, 999, 2));

    // The upgrades add up and do not compound: 100 * (1 + 0.1 * 3) is 130, where compounding would
    // give 133.1.
    EXPECT_FLOAT_EQ(Helper::GetValueTimesUpgrade(100.f, 0.1f, 3), 130.f);
    double big = 900000;
    int bigUnit = 0;
    // This overload changes its arguments and normalises them: 900000 * 1.5 is 1350000, which
    // becomes 1350 in unit 1.
    Helper::GetValueTimesUpgrade(big, bigUnit, 0.5f, 1);
    EXPECT_DOUBLE_EQ(big, 1350);
    EXPECT_EQ(bigUnit, 1);

    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Replacing this with
    // std::round would give 3 for the first.
    EXPECT_DOUBLE_EQ(Helper::MathRound(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(Helper::MathRound(3.5, 0), 4);
    EXPECT_DOUBLE_EQ(Helper::MathRound(1.23456, 2), 1.23);
}

TEST(AppLanguagesTest, TextsThatFormatAreExact) {
    // Spot checks of texts with markup, escapes and placeholders, where a typo hides easily.
    EXPECT_EQ(AppLanguages::Text_lvl, "Lv.<color=#FFFDAE>{0}</color>");
    EXPECT_EQ(AppLanguages::Text_critical_damage, "<color=#FF001F>Critical!</color>\n{0}");
    EXPECT_EQ(AppLanguages::Text_tut_call_boss, "When level bar is full. Press on \"BOSS ICON\" to call boss");
    EXPECT_EQ(AppLanguages::Text_Ad_Not_Available, "Ad is not ready at the moment! Please try again later!");
    // Only two fragments of this label are required, so the wording around them can change, but
    // the placeholder has to stay.
    EXPECT_NE(AppLanguages::version_label.find("{0}"), std::string::npos);
    EXPECT_NE(AppLanguages::version_label.find("Tessary"), std::string::npos);
}

}  // namespace
