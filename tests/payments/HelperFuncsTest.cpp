/*
 * Checks the small helpers behind the payment forms with fixed inputs and expected outputs: money
 * text, email and keystroke filters, generated ids, compression, number parsing and coloured
 * logging. The pure text rules run on their own as tables of cases. Tests that read the user id,
 * the log or notifications first create a NetTestWorld without a server and look for the messages
 * in its log.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "NetTestWorld.h"
#include "payments/CultureConverter.h"
#include "payments/DebugLog.h"
#include "payments/HelperFuncs.h"

namespace {

using nettest::NetTestWorld;

// The third decimal rounds up, not to nearest: 1.001 gives 1.01 and 0.999 gives 1. Amounts that
// already fit two decimals must not be pushed up, so 4.99 stays 4.99, and trailing zeros are
// dropped, so 12.5 is not "12.50".
TEST(HelperFuncs, MoneyText) {
    struct Case {
        double cash;
        const char* text;
    } cases[] = {{12, "12"}, {12.5, "12.5"}, {12.05, "12.05"}, {0.999, "1"}, {1.001, "1.01"}, {4.99, "4.99"},
                 {10, "10"},  {0, "0"},       {12.34, "12.34"}, {99.999, "100"}};
    for (const auto& c : cases) EXPECT_EQ(HelperFuncs::AutoDoubleCash(c.cash), c.text) << c.cash;
}

// The table pins down how long the domain's parts may be. After a single name the ending has two
// or three letters, so "abc.de" passes while "a.c" and "abc.info" fail. With a middle part, as in
// "mail.co.uk", one letter there is refused, and so is the three-letter ending of "mail.co.ukk".
TEST(HelperFuncs, EmailAddresses) {
    struct Case {
        const char* email;
        bool ok;
    } cases[] = {
        {"ada@example.com", true},     {"Ada.Lovelace@Example.COM", true}, {"a-b_c.d@mail.co.uk", true},
        {"x@abc.de", true},            {"x@a.c", false},                   {"x@abc.info", false},
        {"x@a.b.c", false},            {"x@mail.com.uk", true},           {"x@mail.coo.uk", true},
        {"x@mail.c.uk", false},        {"x@mail.co.ukk", false},           {"no-at-sign.com", false},
        {"a b@example.com", false},    {"@example.com", false},            {"x@exa_mple.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HelperFuncs::IsEmailString(c.email), c.ok) << c.email;
}

// The cash checks take the text typed so far and the next character. A second point is refused,
// and a "$" is accepted only as the first character; the NoMark variant refuses it even there.
TEST(HelperFuncs, CharacterChecks) {
    EXPECT_FALSE(HelperFuncs::IsCashChar("12.5", '.'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("12", '.'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("", '$'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("$1", '$'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("1", 'a'));
    EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("", '$'));
    EXPECT_TRUE(HelperFuncs::IsCashCharNoMark("1", '7'));

    // Each row holds a filter with characters it must accept and refuse; the loops below walk both
    // strings up to their terminating null.
    struct Case {
        bool (*check)(char);
        const char* accepts;
        const char* refuses;
    } cases[] = {
        {HelperFuncs::IsAccountChar, "aZ09", " _.+"},    {HelperFuncs::IsEnNameChar, "aZ", "0 _-"},
        {HelperFuncs::IsNumberChar, "09", "a /+"},       {HelperFuncs::IsPhoneNumberChar, "09+", "a -"},
        {HelperFuncs::IsCardNumberChar, "09 ", "a/-"},   {HelperFuncs::IsCreditDateChar, "09/", "a -"},
        {HelperFuncs::IsLetterNameChar, "aZ09 _.", "-@"}, {HelperFuncs::IsEmailChar, "aZ09.@_-", " +!"},
        {HelperFuncs::IsCityChar, "aZ ", "0-"},           {HelperFuncs::IsCountryCodeChar, "aZ", "0 "},
    };
    for (const auto& c : cases) {
        for (const char* p = c.accepts; *p; ++p) EXPECT_TRUE(c.check(*p)) << *p;
        for (const char* p = c.refuses; *p; ++p) EXPECT_FALSE(c.check(*p)) << *p;
    }
}

TEST(HelperFuncs, RandomIdsAndOrderIds) {
    NetTestWorld net{NetTestWorld::Server::None};
    std::string ids = HelperFuncs::CreateRandomIds(32);
    EXPECT_EQ(ids.size(), 32u);
    EXPECT_TRUE(std::regex_match(ids, std::regex("[0-9a-z]{32}")));
    EXPECT_EQ(HelperFuncs::CreateRandomIds(0), "");
    // A negative length gives an empty string, just like zero.
    EXPECT_EQ(HelperFuncs::CreateRandomIds(-3), "");

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Months and days are not
    // zero-padded, as in "2024-3-7".
    std::string date = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                       std::to_string(local.tm_mday);
    // Group 1 is the local date and group 3 the six-digit random part; the trailing 42 is the
    // argument passed in.
    std::regex shape("(\\d{4}-\\d{1,2}-\\d{1,2})-(\\d+)-(\\d{6})-42");
    // Many draws make a value outside the range likely to show. Both ends are inclusive, and
    // 999999 is not allowed.
    for (int i = 0; i < 3000; ++i) {
        std::string id = HelperFuncs::GenerateOrderId(42);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(id, m, shape)) << id;
        EXPECT_EQ(m[1].str(), date);
        int random = std::stoi(m[3].str());
        ASSERT_GE(random, 100000);
        ASSERT_LE(random, 999998);
    }
    // Local milliseconds: the UTC count moved by the local offset.
    long long ms = std::stoll(HelperFuncs::GetTimeStamp());
    long long utcMs = static_cast<long long>(now) * 1000;
    // tm_gmtoff is in seconds, so it is scaled to milliseconds. The tolerance covers the fraction
    // of a second lost in time() and the loop that ran in between.
    EXPECT_NEAR(static_cast<double>(ms - utcMs), local.tm_gmtoff * 1000.0, 5000.0);
    EXPECT_EQ(HelperFuncs::GetUserId(), 12345);
}

// The non-ASCII text shows that the round trip works on bytes. A failed decompression returns an
// empty string and logs instead of throwing, so the result alone does not tell bad input from
// empty input.
TEST(HelperFuncs, CompressionAndBase64) {
    NetTestWorld net{NetTestWorld::Server::None};
    std::string text = "{\"charge\":\"paypal\",\"amount\":4.99} 支付";
    std::string packed = HelperFuncs::ZipCompress(text);
    EXPECT_FALSE(packed.empty());
    EXPECT_EQ(HelperFuncs::ZipDecompress(packed), text);
    EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
    EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
    EXPECT_EQ(HelperFuncs::ZipDecompress("bm90IHpsaWI="), "");  // Base64, but not zlib
    EXPECT_TRUE(net.world->Logged("ZipDecompress fail "));
    EXPECT_TRUE(net.world->Logged("ZipCompress compressedData.Length = "));
    EXPECT_EQ(HelperFuncs::Base64StringToString(HelperFuncs::StringToBase64String(text)), text);
}

// A comma groups thousands here and is no decimal separator, so "1,000.25" reads as 1000.25. The
// Try form yields no value for trailing letters or empty text.
TEST(CultureConverter, ReadsNumbersTheEnUsWay) {
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble("1,000.25"), 1000.25);
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble("-4.99"), -4.99);
    EXPECT_FLOAT_EQ(CultureConverter::ToSingle("0.1"), 0.1f);
    EXPECT_FALSE(CultureConverter::TryToDouble("1,5x"));
    EXPECT_FALSE(CultureConverter::TryToDouble(""));
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble(3), 3.0);
}

TEST(DebugLog, ColourWrappers) {
    NetTestWorld net{NetTestWorld::Server::None};
    DebugLog::Orange("careful");
    DebugLog::Purple("deposit");
    DebugLog::Grey("quiet");
    EXPECT_TRUE(net.world->Logged("<color=orange>careful</color>"));
    EXPECT_TRUE(net.world->Logged("<color=purple>deposit</color>"));
    EXPECT_TRUE(net.world->Logged("<color=grey>quiet</color>"));
    // Markup already in a notification reaches the log unchanged.
    HelperFuncs::ShowNotification("<color=#00FFDFFF>Failed</color>");
    EXPECT_TRUE(net.world->Logged("ShowNotification = <color=#00FFDFFF>Failed</color>"));
}

}  // namespace
