// The card form's text rules on their own: Luhn, live grouping, live date shaping, the date
// check against the current year, and the year/month a date is sent as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payments/CreditCard.h"
#include "payments/WebViewParams.h"
#include "payments/HelperFuncs.h"

namespace {

TEST(CreditCard, Luhn) {
    struct Case {
        const char* number;
        bool valid;
    } cases[] = {
        {"4111111111111111", true},
        {"4111111111111112", false},
        {"4000000000000002", true},
        {"4000000000003220", true},
        {"79927398713", true},
        {"79927398710", false},
        {"0", true},
        {"", true},
        {"18", true},
        {"4111 1111", false},
        {"4111a11111111111", false},
        {"5555555555554444", true},
        // Doubling 5..9 subtracts 9: "59" -> 1+9=10.
        {"59", true},
        {"95", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CreditCard::IsLuhnValid(c.number), c.valid) << c.number;
}

// Types the characters one by one through the grouping, as the field's change handler does.
std::string TypeNumber(const std::string& keys) {
    std::string text;
    int last = 0;
    for (char k : keys) {
        text.push_back(k);
        CreditCard::Edit e = CreditCard::GroupNumber(text, int(text.size()), last);
        text = e.text;
        last = int(text.size());
    }
    return text;
}

TEST(CreditCard, NumberGrouping) {
    EXPECT_EQ(TypeNumber("4111111111111111"), "4111 1111 1111 1111 ");
    EXPECT_EQ(TypeNumber("12345678"), "1234 5678 ");
    EXPECT_EQ(TypeNumber("123456789"), "1234 5678 9");
    EXPECT_EQ(TypeNumber("123"), "123");

    // A pasted block is grouped at once, the caret kept after what was inserted.
    CreditCard::Edit pasted = CreditCard::GroupNumber("123456789", 9, 0);
    EXPECT_EQ(pasted.text, "1234 5678 9");
    EXPECT_EQ(pasted.caret, 11);
    // A caret in the middle moves by the change in length.
    CreditCard::Edit middle = CreditCard::GroupNumber("1234 5X678", 6, 9);
    EXPECT_EQ(middle.text, "1234 5X67 8");
    EXPECT_EQ(middle.caret, 7);
    // Shrinking (Backspace) never reformats, so a deleted space is not put back.
    CreditCard::Edit shrunk = CreditCard::GroupNumber("1234 5678", 9, 10);
    EXPECT_EQ(shrunk.text, "1234 5678");
    EXPECT_EQ(shrunk.caret, 9);
    EXPECT_EQ(CreditCard::GroupNumber("", 0, 3).text, "");
}

// Types keys into the date (a '<' is Backspace at the end), shaping after every change.
std::string TypeDate(const std::string& keys) {
    std::string text;
    int last = 0;
    for (char k : keys) {
        if (k == '<') {
            if (!text.empty()) text.pop_back();
        } else {
            text.push_back(k);
        }
        text = CreditCard::ShapeDate(text, last);
        last = int(text.size());
    }
    return text;
}

TEST(CreditCard, DateShaping) {
    struct Case {
        const char* keys;
        const char* text;
    } cases[] = {
        {"5", "05/"},
        {"1", "1"},
        {"0", "0"},
        {"/", ""},
        {"13", "1"},
        {"12", "12/"},
        {"1227", "12/27"},
        {"09", "09/"},
        {"0/", "0"},
        {"1/", "01/"},
        {"122027", "12/2027"},
        // Backspace over the "/" leaves the month, which is not re-slashed.
        {"12<", "12"},
        {"12<<", "1"},
        {"523", "05/23"},
    };
    for (const auto& c : cases) EXPECT_EQ(TypeDate(c.keys), c.text) << c.keys;
    // Three characters without any "/" get one after the month (a paste).
    EXPECT_EQ(CreditCard::ShapeDate("123", 0), "12/3");
    EXPECT_EQ(CreditCard::ShapeDate("1/2", 2), "1/2");
    EXPECT_EQ(CreditCard::ShapeDate("12/345", 5), "12/345");
}

TEST(CreditCard, DateCheckAgainstTheYear) {
    using P = CreditCard::DateProblem;
    struct Case {
        const char* date;
        int year;
        P problem;
    } cases[] = {
        {"12/27", 2027, P::None},      {"12/27", 2028, P::Year},        {"12/2027", 2026, P::None},
        {"12/2", 2026, P::YearDigits}, {"12/202", 2026, P::YearDigits}, {"1227", 2026, P::Format},
        {"12/", 2026, P::Format},      {"01/99", 2026, P::None},        {"01/2100", 2026, P::Year},
        {"01/2099", 2026, P::None},    {"01/25", 2026, P::Year},        {"01/2a", 2026, P::Year},
        // The month: two digits before the "/", 01 to 12.
        {"00/30", 2026, P::Month},     {"13/30", 2026, P::Month},       {"32/30", 2026, P::Month},
        {"00/00", 2026, P::Month},     {"12/2099", 2026, P::None},      {"1/230", 2026, P::Month},
        {"a1/30", 2026, P::Month},     {"01/30", 2026, P::None},
    };
    for (const auto& c : cases) EXPECT_EQ(CreditCard::CheckDate(c.date, c.year), c.problem) << c.date << " " << c.year;
    EXPECT_GE(CreditCard::CurrentYear(), 2024);
}

TEST(CreditCard, YearAndMonthSent) {
    EXPECT_EQ(CreditCard::YearOf("12/27"), "2027");
    EXPECT_EQ(CreditCard::YearOf("12/2031"), "2031");
    EXPECT_EQ(CreditCard::MonthOf("07/2031"), "07");
    EXPECT_EQ(CreditCard::WithoutSpaces("4111 1111 1111 1111 "), "4111111111111111");
}

TEST(WebViewParams, EndFragments) {
    WebViewParams p;
    EXPECT_FALSE(p.CheckChargeEnd("https://pay.example/checkout/end"));  // no fragments
    p.sub_string = {"/done", "/checkout/end"};
    EXPECT_TRUE(p.CheckChargeEnd("https://pay.example/checkout/end?order=1"));
    EXPECT_FALSE(p.CheckChargeEnd("https://pay.example/Checkout/End"));  // case-sensitive
    EXPECT_FALSE(p.CheckChargeEnd(""));
    p.sub_string = {""};  // an empty fragment ends at any address
    EXPECT_TRUE(p.CheckChargeEnd("https://pay.example/start"));
    EXPECT_FALSE(p.CheckChargeEnd(""));
}

TEST(WebViewParams, ScriptsForPages) {
    WebViewParams p;
    EXPECT_EQ(p.CheckEvaluateJavaScript("https://bank.example/3ds"), "");
    p.javascripts = {{"/3ds", HelperFuncs::StringToBase64String("function all(){1}")},
                     {"bank.example", HelperFuncs::StringToBase64String("function all(){2}")}};
    p.DeBase64JS();
    EXPECT_EQ(p.javascripts[0].script, "function all(){1}");
    // Both match: only the first record's script.
    EXPECT_EQ(p.CheckEvaluateJavaScript("https://bank.example/3ds"), "function all(){1}");
    EXPECT_EQ(p.CheckEvaluateJavaScript("https://bank.example/other"), "function all(){2}");
    EXPECT_EQ(p.CheckEvaluateJavaScript("https://shop.example/"), "");
    EXPECT_EQ(p.JavaScriptsToString(),
              "sub_string=/3ds\nscript=function all(){1}\nsub_string=bank.example\nscript=function all(){2}\n")
        << "plain text: the form shows it without markup";
}

}  // namespace
