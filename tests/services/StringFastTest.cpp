/*
 * Checks the text the StringFast builder produces and how it manages its buffer: number
 * formatting, growth, the cached string, replacement and change detection. Most cases append or
 * set values and compare ToString() with a literal, while a few look at Capacity() or at the
 * address of the characters to see whether memory was reused. The tests make their own builders,
 * so no state passes between them.
 */
#include "services/StringFast.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumberCase {
    double value;
    int unit;  // -1: Append(double) without decimals
    const char* expected;
};

TEST(StringFastTest, WritesNumbersDigitByDigit) {
    // Exact halves go to the even neighbour: 2.5 gives "2", 3.5 gives "4", and 0.125 with two
    // decimals gives "0.12". The cases with decimals show at most seven significant digits, so
    // 999999.5 keeps its half while 1234567.89 becomes "1234568". Trailing zeros are dropped.
    const NumberCase cases[] = {
        {0.0, -1, "0"},       {-0.0, -1, "0"},     {2.5, -1, "2"},       {3.5, -1, "4"},
        {59.4, -1, "59"},     {-0.4, -1, "-0"},    {-12.6, -1, "-13"},   {1e20, -1, "100000000000000000000"},
        {2.5, 2, "2.5"},      {2.0, 2, "2"},       {0.05, 2, "0.05"},    {10.0, 2, "10"},
        {0.0, 2, "0"},        {-1.25, 2, "-1.25"}, {0.125, 2, "0.12"},   {1234567.89, 2, "1234568"},
        {999999.5, 2, "999999.5"}, {0.001, 2, "0"}, {3.14159, 0, "3"},
    };
    for (const NumberCase& c : cases) {
        StringFast sf;
        if (c.unit < 0) {
            sf.Append(c.value);
        } else {
            sf.Append(c.value, c.unit);
        }
        EXPECT_EQ(sf.ToString(), c.expected) << c.value << " unit " << c.unit;
    }
}

TEST(StringFastTest, WritesIntegersAndFloats) {
    StringFast sf(2);
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int. The float
    // is rounded like a double without decimals, hence "2" for 2.5f.
    sf.Append(0).Append(' ').Append(-2147483647 - 1).Append(' ').Append(42).Append(' ').Append(2.5f);
    EXPECT_EQ(sf.ToString(), "0 -2147483648 42 2");
    EXPECT_GE(sf.Capacity(), sf.Length());
}

TEST(StringFastTest, GrowsByTheLargerOfNeedAndDouble) {
    StringFast sf(4);
    sf.Append("abc");
    sf.Append("de");  // 5 > 4: max(4 + 2, 8)
    EXPECT_EQ(sf.Capacity(), 8);
    sf.Append(std::string(20, 'x'));  // 25 > 8: max(8 + 20, 16)
    EXPECT_EQ(sf.Capacity(), 28);
    EXPECT_EQ(sf.ToString(), "abcde" + std::string(20, 'x'));
}

TEST(StringFastTest, CachesTheStringUntilTheBufferChanges) {
    StringFast sf;
    EXPECT_TRUE(sf.IsEmpty());
    sf.Append("Lv.").Append(3);
    const std::string* first = &sf.ToString();
    const char* data = first->data();
    EXPECT_EQ(sf.ToString().data(), data);  // not rebuilt
    sf.Append(0);
    EXPECT_EQ(sf.ToString(), "Lv.30");
    sf.Clear();
    EXPECT_TRUE(sf.IsEmpty());
    EXPECT_EQ(sf.ToString(), "");
}

TEST(StringFastTest, SetKeepsTheVeryStringGiven) {
    // With 64 characters the text lies on the heap in the common standard libraries, so a move can
    // hand over the block and keep its address. A short text would be copied into the string
    // object itself.
    std::string text(64, 'q');
    const char* data = text.data();
    StringFast sf;
    sf.Set(std::move(text));
    EXPECT_EQ(sf.ToString().data(), data);
    sf.Append("!");
    EXPECT_EQ(sf.ToString(), std::string(64, 'q') + "!");
}

TEST(StringFastTest, SetWithSeveralValuesUsesTheirTextForms) {
    StringFast sf;
    // Set keeps the decimals that Append(2.5f) rounds away, so "2.5" followed by 7 reads "2.57".
    sf.Set("x", 2.5f, 7, std::string("y"));
    EXPECT_EQ(sf.ToString(), "x2.57y");
    sf.SetAll(std::vector<int>{1, 2, 3});
    EXPECT_EQ(sf.ToString(), "123");
    sf.Set(0.25);
    EXPECT_EQ(sf.ToString(), "0.25");
    sf.Set(true);
    EXPECT_EQ(sf.ToString(), "True");
}

TEST(StringFastTest, IsModifiedRemembersTheLastValue) {
    StringFast fresh;
    EXPECT_FALSE(fresh.IsModified(-2147483647 - 1));  // the value a new builder starts with
    StringFast sf;
    EXPECT_TRUE(sf.IsModified(5));
    EXPECT_FALSE(sf.IsModified(5));
    EXPECT_TRUE(sf.IsModified(6));
    EXPECT_TRUE(sf.IsModified(std::string("a")));
    EXPECT_FALSE(sf.IsModified(std::string("a")));
    EXPECT_TRUE(sf.IsModified(std::string("b")));
    EXPECT_TRUE(sf.IsModified(1.5));  // another type is another value
}

TEST(StringFastTest, ReplaceScansLeftToRightWithoutOverlaps) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The long replacement turns 10 characters into 44 in a builder that started with room for 2,
    // so replacing has to grow the buffer as well.
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"{0} of {0}", "{0}", "12345678901234567890", "12345678901234567890 of 12345678901234567890"},
        {"abc", "b", "", "ac"},
        {"abc", "x", "y", "abc"},
        {"abc", "abcd", "y", "abc"},
    };
    for (const Case& c : cases) {
        StringFast sf(2);
        sf.Append(c.text).Replace(c.from, c.to);
        EXPECT_EQ(sf.ToString(), c.expected) << c.text;
    }
    StringFast empty;
    empty.Replace("a", "b");
    EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
