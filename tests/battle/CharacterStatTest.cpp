/*
 * Checks how a stat turns a base value and a list of modifiers into one number, and when it
 * computes that number again. The stat needs no world, so each test builds its own and reads it
 * through Value, which caches the result until a modifier changes or the base moves far enough.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/CharacterStat.h"

namespace {

// One row of the table below; name is printed when its check fails.
struct EvalCase {
    const char* name;
    float base;
    std::vector<StatModifier> mods;
    float expected;
};

TEST(CharacterStat, EvaluatesModifiersInOrder) {
    // By default Mul acts before Add and Add before PercentMult: 10 x 2 + 5 = 25, and (10 + 5) x
    // 1.5 = 22.5. Neighboring PercentAdds share one factor, 10 x 1.3 = 13. A PercentMult sorted
    // between them splits the sum: 10 x 1.1 x 1.5 x 1.2 = 19.8, where a shared factor would give
    // 19.5.
    const std::vector<EvalCase> cases = {
        {"add then percent mult", 10.f, {{5.f, StatModType::Add}, {0.5f, StatModType::PercentMult}}, 22.5f},
        {"adjacent percent adds are summed", 10.f,
         {{0.1f, StatModType::PercentAdd}, {0.2f, StatModType::PercentAdd}}, 13.f},
        {"mul acts before add with default orders", 10.f, {{5.f, StatModType::Add}, {2.f, StatModType::Mul}}, 25.f},
        {"explicit order overrides the type", 10.f,
         {{5.f, StatModType::Add, StatType::Unknown, 0, 0, nullptr}, {2.f, StatModType::Mul, StatType::Unknown, 1, 0, nullptr}},
         30.f},
        {"percent adds split by a mult are applied separately", 10.f,
         {{0.1f, StatModType::PercentAdd, StatType::Unknown, 200, 0, nullptr},
          {0.5f, StatModType::PercentMult, StatType::Unknown, 250, 0, nullptr},
          {0.2f, StatModType::PercentAdd, StatType::Unknown, 300, 0, nullptr}},
         19.8f},
        {"rounded to four decimals", 0.1234567f, {}, 0.1235f},
        // 1/32 and 3/32 are exact binary fractions, so x 10000 lands exactly on a half.
        {"half rounds down to even", 0.03125f, {}, 0.0312f},
        {"half rounds up to even", 0.09375f, {}, 0.0938f},
        {"unknown type is ignored", 7.f, {{3.f, static_cast<StatModType>(150)}}, 7.f},
    };
    for (const auto& c : cases) {
        CharacterStat stat(c.base);
        for (const auto& m : c.mods) stat.AddModifier(m);
        EXPECT_FLOAT_EQ(stat.Value(), c.expected) << c.name;
    }
}

TEST(CharacterStat, SmallBaseChangesWaitForAModifierChange) {
    CharacterStat stat(5.f);
    stat.AddModifier({1.f, StatModType::Mul});
    EXPECT_FLOAT_EQ(stat.Value(), 5.f);
    stat.BaseValue = 5.005f;
    EXPECT_FLOAT_EQ(stat.Value(), 5.f);  // within the tolerance: cached
    stat.BaseValue = 5.02f;
    EXPECT_FLOAT_EQ(stat.Value(), 5.02f);
    // The distance is measured from the last evaluated base, 5.02, so this step of 0.005 stays
    // cached while the earlier one of 0.02 did not.
    stat.BaseValue = 5.025f;
    EXPECT_FLOAT_EQ(stat.Value(), 5.02f);
    // Adding zero changes no number but forces a new evaluation, which picks up the pending base.
    stat.AddModifier({0.f, StatModType::Add});
    EXPECT_FLOAT_EQ(stat.Value(), 5.025f);
}

TEST(CharacterStat, RemovalByTagTouchesOnlyThatTag) {
    const int weaponRecord = 0, armorRecord = 0;  // distinct addresses stand for two records
    CharacterStat stat(10.f);
    stat.AddModifier({5.f, StatModType::Add, &weaponRecord});
    stat.AddModifier({2.f, StatModType::Add, &weaponRecord});  // an ability of the same record
    stat.AddModifier({3.f, StatModType::Add, &armorRecord});
    stat.AddModifier({0.1f, StatModType::PercentMult, StatType::IncreaseDamage});
    stat.AddModifier({1.f, StatModType::Add, 42});
    // (10 + 5 + 2 + 3 + 1) x 1.1 = 23.1; without the weapon's 7 it is 14 x 1.1 = 15.4.
    EXPECT_FLOAT_EQ(stat.Value(), 23.1f);

    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(static_cast<const void*>(&weaponRecord)));
    EXPECT_FLOAT_EQ(stat.Value(), 15.4f);
    EXPECT_EQ(stat.Modifiers().size(), 3u);

    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(StatType::IncreaseDamage));
    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(42));
    EXPECT_FLOAT_EQ(stat.Value(), 13.f);

    // Nothing left with these tags: false, and the stat stays clean.
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(static_cast<const void*>(&weaponRecord)));
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(StatType::IncreaseDamage));
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(42));
    // Value() above left the stat clean, and a removal that finds nothing must not mark it dirty.
    EXPECT_FALSE(stat.IsDirty());
}

TEST(CharacterStat, RemoveModifierNeedsAllSixFieldsEqual) {
    const int record = 0;
    CharacterStat stat(1.f);
    stat.AddModifier({2.f, StatModType::Add, &record});
    stat.AddModifier({2.f, StatModType::Add, &record});
    EXPECT_FLOAT_EQ(stat.Value(), 5.f);
    EXPECT_FALSE(stat.RemoveModifier({2.f, StatModType::Add}));  // no source: not equal
    EXPECT_FALSE(stat.IsDirty());
    EXPECT_TRUE(stat.RemoveModifier({2.f, StatModType::Add, &record}));  // the first one only
    // One of the two equal modifiers remains: 1 + 2 = 3.
    EXPECT_FLOAT_EQ(stat.Value(), 3.f);
}

TEST(CharacterStat, ClearBaseUpdateAndText) {
    CharacterStat stat(12.f);
    stat.AddModifier({0.6f, StatModType::Add});
    EXPECT_EQ(stat.ToString(), "13");  // 12.6
    stat.Clear();
    EXPECT_TRUE(stat.IsDirty());
    // UpdateBaseValue adds to the base instead of replacing it: 12 + 3 = 15. The 0.6 is gone after
    // Clear.
    stat.UpdateBaseValue(3);
    EXPECT_FLOAT_EQ(stat.Value(), 15.f);
    EXPECT_EQ(stat.ToString(), "15");
    CharacterStat half(2.5f);
    EXPECT_EQ(half.ToString(), "3");  // halves away from zero in the text
}

}  // namespace
