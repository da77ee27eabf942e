// Balance records are parsed once per text and shared; a text that is no JSON object is no
// record; and what is remembered stays bounded, texts past the bound still parsing every time.
#include <gtest/gtest.h>

#include <string>

#include "core/BalanceRecord.h"
#include "core/GameRecords.h"

namespace {

TEST(BalanceRecordTest, ATextIsParsedOnceAndSharedWithinTheBound) {
    const std::string text = R"({"def":3,"hp":40,"lvl":2,"ability":[{"id":5,"value":0.25}]})";
    auto first = ParseBalanceRecord<Armor>(text);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->def, 3);
    EXPECT_EQ(first->hp, 40);
    ASSERT_EQ(first->ability.size(), 1u);
    EXPECT_EQ(ParseBalanceRecord<Armor>(text), first);  // the same record, not a second parse
    EXPECT_NE(ParseBalanceRecord<Armor>(R"({"def":4,"hp":40,"lvl":2})"), first);

    for (const char* notARecord : {"[]", "7", "null", "not json", ""}) {
        SCOPED_TRACE(notARecord);
        EXPECT_EQ(ParseBalanceRecord<Armor>(notARecord), nullptr);
    }

    // Fill what is remembered for this kind of record; a text past it is parsed each time.
    // Forty texts of a 32nd of the bound leave less than a 32nd free; the late text is a 16th.
    const std::string filler(kBalanceRecordMemoBytes / 32, ' ');
    for (int i = 0; i < 40; ++i) ParseBalanceRecord<Armor>("{\"lvl\":" + std::to_string(i) + "}" + filler);
    const std::string late = R"({"def":9,"lvl":9})" + std::string(kBalanceRecordMemoBytes / 16, ' ');
    auto once = ParseBalanceRecord<Armor>(late);
    auto again = ParseBalanceRecord<Armor>(late);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(once, again);
    EXPECT_EQ(again->def, 9);
    EXPECT_EQ(ParseBalanceRecord<Armor>(text), first);  // remembered before the bound: still shared
}

}  // namespace
