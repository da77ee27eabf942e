#include <gtest/gtest.h>

#include <string>

#include "engine/BoundedJson.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"

namespace {

using engine::CheckJsonLimits;
using engine::JsonLimits;

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(BoundedJsonTest, TextsBeyondTheLimitsAreRefusedBeforeParsing) {
    const JsonLimits small{100, 3, 4};
    struct Case {
        std::string text;
        const char* refusal;  // "" = inside the limits
    };
    const Case cases[] = {
        {R"({"a":[1,2,3,4],"b":{"c":[]}})", ""},
        {"[[[]]]", ""},
        {"[[[[]]]]", "nests deeper than 3"},
        {R"({"a":[[[1]]]})", "nests deeper than 3"},
        // Brackets and commas inside strings are text, escaped quotes included.
        {R"(["[[[[,,,,,", "\"[[[[", 3])", ""},
        // An escaped backslash ends before the quote: what follows is structure again.
        {R"(["a\\", [[[1]]]])", "nests deeper than 3"},
        {R"(["a\\\"[[[[", 1])", ""},
        // Words and numbers run up to the bracket or comma that follows them.
        {"[true,null,-1.5e+3,[[2]]]", ""},
        {"[true,[[[null]]]]", "nests deeper than 3"},
        {"[1,2,3,4,true]", "more than 4 entries"},
        // Cut off inside a string or an escape: for the parser to judge.
        {R"(["abc)", ""},
        {R"(["abc\)", ""},
        {"[1,2,3,4,5]", "more than 4 entries"},
        {R"({"a":1,"b":2,"c":3,"d":4,"e":5})", "more than 4 entries"},
        {"[[1,2,3,4],[1,2,3,4]]", ""},
        {"[" + Repeat("1,", 60) + "1]", "bytes, more than 100"},
        // Not JSON at all is for the parser to judge.
        {"]]]],,,", ""},
    };
    for (const Case& c : cases) {
        const std::string why = CheckJsonLimits(c.text, small);
        if (*c.refusal == '\0') {
            EXPECT_EQ(why, "") << c.text;
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.text << " -> " << why;
        }
    }
}

TEST(BoundedJsonTest, AHundredThousandOpenBracketsAreRefusedWithoutRecursion) {
    for (const std::string& text : {Repeat("[", 100000) + Repeat("]", 100000),
                                    "{\"x\":" + Repeat("{\"a\":", 80000) + "1" + Repeat("}", 80001)}) {
        std::string why;
        const auto j = engine::ParseJsonBounded(text, JsonLimits{}, &why);
        EXPECT_TRUE(j.is_discarded());
        EXPECT_NE(why.find("nests deeper than 64"), std::string::npos) << why;
    }
    std::string why;
    EXPECT_TRUE(engine::ParseJsonBounded("{\"a\":", JsonLimits{}, &why).is_discarded());
    EXPECT_EQ(why, "it is not JSON");
    EXPECT_EQ(engine::ParseJsonBounded(R"({"a":[1,2]})", JsonLimits{})["a"][1], 2);
}

struct Holder {
    std::vector<int> list;
    std::string name;
};
TESSARY_JSON_RECORD(Holder, list, name)

// A refused value is described by its kind and size in the error line, not printed (printing
// recurses, and a large value would flood the log).
TEST(BoundedJsonTest, ARefusedFieldIsDescribedNotPrinted) {
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    Holder h;
    EXPECT_TRUE(engine::FromJson(R"({"list":{"a":[[[1]]],"b":2},"name":[)" + Repeat("1,", 500) + "1]}", h));
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("an object of 2 members"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("an array of 501 entries"), std::string::npos) << errors[1];
    EXPECT_LT(errors[1].size(), 200u);
    EXPECT_EQ(engine::DescribeJson(nlohmann::json(std::string(100, 'x'))).size(), 43u);
}

}  // namespace
