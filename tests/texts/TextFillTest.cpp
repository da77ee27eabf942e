/*
 * Checks that FillText replaces numbered placeholders, repeated or out of order, with its
 * arguments and leaves other text unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

namespace {

TEST(FillText, PlaceholdersTakeTheirValuesAndAnythingElseStaysAsWritten) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"{0}/{1}", "3/7"},
        {"{1} before {0}, {0} again", "7 before 3, 3 again"},
        {"{2} has no value", "{2} has no value"},
        {"{x} {} {-1} { {0", "{x} {} {-1} { {0"},
        {"<color=#FFF800>{0}</color>%", "<color=#FFF800>3</color>%"},
        {"{10}", "{10}"},
        {"", ""},
    };
    // Only indexes 0 and 1 have values here, so {2} stays, and {10} is not taken for {1} followed
    // by a zero.
    for (const Case& c : cases) EXPECT_EQ(FillText(c.text, 3, 7), c.expected) << c.text;
}

TEST(FillText, TakesStringsAndNumbersOfTheGameTexts) {
    EXPECT_EQ(FillText(AppLanguages::Text_lvl, 12), "Lv.<color=#FFFDAE>12</color>");
    EXPECT_EQ(FillText("{0} {1} {2}", std::string("a"), "b", -4L), "a b -4");
}

}  // namespace
