/*
 * Checks the card text that ItemCard::Describe builds for an item's kind and level set against the
 * equipped level. A table of cases runs through one loop that compares the title, level, verdict,
 * leading captions and first row, and a last block looks at a second row. The default config and
 * an AppManager are put in place before the first card is requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "core/AppManager.h"
#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "equipment/ItemCard.h"

namespace {

using Tab = TabInventoryId;

// The card of the game's own tables: captions per kind, values, differences against the
// equipped level and the verdict line.
TEST(ItemCardTest, CaptionsValuesAndDifferencesAgainstTheEquippedItem) {
    engine::testing::HeadlessWorld world;
    *GameConfig::Instance = GameConfig{};
    engine::GameObject::Create("app")->AddComponent<AppManager>();
    struct Case {
        const char* name;
        Tab kind;
        int level, equipped;
        std::string title, comparison;
        int comparison_sign;
        std::vector<std::string> captions;  // the first lines, in order
        std::string first_value, first_difference;
        int first_sign;
    };
    // In the weapon row, 23 - 40 with +13 / +22 puts the equipped level 5 at 10 - 18. An empty
    // difference with sign 0 covers both an equal value and an empty bag.
    const Case cases[] = {
        {"a better weapon", Tab::Weapons, 7, 5, "Weapon", "Better than equipped (level 5)", 1,
         {"Damage", "Critical damage", "Critical rate"}, "23 - 40", "+13 / +22", 1},
        {"a worse armor", Tab::Armor, 1, 2, "Armor", "Worse than equipped (level 2)", -1, {"Defense", "HP"}, "1", "",
         0},
        {"a worse shield lists what the equipped one has and it lacks", Tab::Shield, 3, 5, "Shield",
         "Worse than equipped (level 5)", -1, {"Defense", "Block", "Defense bonus"}, "2", "-2", -1},
        {"a trinket with nothing equipped", Tab::Trinket, 4, 0, "Trinket", "Nothing equipped in this bag", 0,
         {"Coin earn", "Attack speed", "Critical rate"}, "+40%", "", 0},
        {"the same level", Tab::Armor, 2, 2, "Armor", "Same as equipped", 0, {"Defense", "HP"}, "1", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemCardContent card = ItemCard::Describe(c.kind, c.level, c.equipped);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.level, "Level " + std::to_string(c.level));
        EXPECT_EQ(card.comparison, c.comparison);
        EXPECT_EQ(card.comparison_sign, c.comparison_sign);
        // ASSERT leaves the test here, so a short card is not indexed past its end below; extra
        // lines are allowed.
        ASSERT_GE(card.lines.size(), c.captions.size());
        for (std::size_t i = 0; i < c.captions.size(); ++i) EXPECT_EQ(card.lines[i].caption, c.captions[i]);
        EXPECT_EQ(card.lines[0].value, c.first_value);
        EXPECT_EQ(card.lines[0].difference, c.first_difference);
        EXPECT_EQ(card.lines[0].sign, c.first_sign);
    }
    // The armor HP row of a worse armor is red.
    const ItemCardContent armor = ItemCard::Describe(Tab::Armor, 1, 2);
    // 30 with -15 means level 2 gives 45 HP.
    EXPECT_EQ(armor.lines[1].value, "30");
    EXPECT_EQ(armor.lines[1].difference, "-15");
    EXPECT_EQ(armor.lines[1].sign, -1);
}

}  // namespace
