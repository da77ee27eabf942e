/*
 * Gathers helpers for order ids, money text, compression, Base64 and input checks. The compression
 * pair mirrors itself: ZipCompress produces zlib data as Base64 text and ZipDecompress reverses
 * both steps, with an empty string standing for empty input as well as for failure. The character
 * filters judge one typed character at a time, while IsEmailString judges the complete text.
 * AutoDoubleCash also leaves its last result in shared fields.
 */
#include "net/HelperFuncs.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <regex>

#include <fmt/format.h>

#include "core/UserData.h"
#include "net/DebugLog.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "platform/Zlib.h"
#include "services/RandomCenter.h"

namespace {
// Compares ASCII ranges directly, so the result does not depend on the locale and bytes of
// accented or non-Latin letters are refused.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Returns 0 while no user data exists.
std::int32_t HelperFuncs::GetUserId() { return UserData::Instance ? UserData::Instance->UserId : 0; }

// Joins local date, timestamp, random number and user id with dashes. The date parts are not
// padded, so month 3 appears as "3" and not "03". The date itself contains two dashes, so
// splitting the id at dashes gives more than four pieces.
std::string HelperFuncs::GenerateOrderId(std::int32_t userId) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string date = fmt::format("{}-{}-{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    int random = RandomCenter::Instance().GetIntRange(100000, 999999);
    return fmt::format("{0}-{1}-{2}-{3}", date, GetTimeStamp(), random, userId);
}

std::string HelperFuncs::GetTimeStamp() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // Shifts the UTC milliseconds by the local offset, so the number reads as local wall-clock
    // time. At an offset of 3600 seconds it is 3600000 higher than the usual Unix time in
    // milliseconds.
    return std::to_string(ms + static_cast<long long>(local.tm_gmtoff) * 1000);
}

// Rounds up to whole cents and drops needless zeros. For 1.2345 the steps give about 12345, then
// 124, then 1.24. An amount of 3 becomes "3" and 0.5 becomes "0.5".
std::string HelperFuncs::AutoDoubleCash(double cash) {
    // Cutting to four decimals first keeps tiny excesses from costing a cent: 1.00001 becomes
    // 10000, then 100, and prints as "1" instead of "1.01".
    double v = std::floor(cash * 10000.0);
    v = std::ceil(v / 100.0);
    v = v / 100.0;
    std::string s = fmt::format("{:.2f}", v);
    _strCash_ = s;
    std::size_t dot = s.find('.');
    // Infinity and NaN print without a dot and are returned as they are.
    if (dot == std::string::npos) return s;
    std::string whole = s.substr(0, dot);
    std::string decimals = s.substr(dot + 1);
    // Holds the two digits before trimming, so 0.5 leaves "50" here although the function returns
    // "0.5".
    _strCashSplit_ = decimals;
    if (decimals == "00") return whole;
    if (decimals.size() == 2 && decimals[1] == '0') return whole + "." + decimals[0];
    return s;
}

void HelperFuncs::ShowNotification(const std::string& text) { DebugLog::Log("ShowNotification = " + text); }

std::string HelperFuncs::ZipCompress(const std::string& text) {
    if (text.empty()) return std::string();
    // The packed bytes are binary, so they are turned into Base64 before they can travel inside
    // JSON text.
    auto packed = platform::zlib::Compress(text);
    if (!packed) {
        DebugLog::Log("ZipCompress fail the zlib stream could not be written");
        return std::string();
    }
    DebugLog::Log("ZipCompress compressedData.Length = " + std::to_string(packed->size()));
    return platform::crypto::Base64Encode(*packed);
}

std::string HelperFuncs::ZipDecompress(const std::string& text) {
    if (text.empty()) return std::string();
    auto bytes = platform::crypto::Base64Decode(text);
    if (!bytes) {
        DebugLog::LogError("ZipDecompress fail the text is not Base64");
        return std::string();
    }
    // Capped like a body: a few compressed bytes must not expand without bound.
    auto plain = platform::zlib::Decompress(*bytes, platform::HttpClient::MaxBodyBytes());
    if (!plain) {
        DebugLog::LogError("ZipDecompress fail the data is not a zlib stream or expands past " +
                           std::to_string(platform::HttpClient::MaxBodyBytes()) + " bytes");
        return std::string();
    }
    return *plain;
}

// Draws each character separately from digits and lower-case letters. A count of zero or less
// gives an empty string.
std::string HelperFuncs::CreateRandomIds(int count) {
    static const char chars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    for (int i = 0; i < count; ++i) out += chars[RandomCenter::Instance().GetIntRange(0, 36)];
    return out;
}

std::string HelperFuncs::StringToBase64String(const std::string& text) { return platform::crypto::Base64Encode(text); }

std::string HelperFuncs::Base64StringToString(const std::string& text) {
    // Text that cannot be decoded gives an empty string, the same as encoded empty text, so
    // callers cannot tell the two apart.
    return platform::crypto::Base64Decode(text).value_or(std::string());
}

bool HelperFuncs::IsEmailString(const std::string& email) {
    static const std::regex mailReg(mailPattern);
    std::string lower = email;
    // Lowers ASCII letters in a copy, so upper-case addresses are matched against the pattern in
    // lower case. The whole text has to match, not just a part of it.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::regex_match(lower, mailReg);
}

bool HelperFuncs::IsAccountChar(char c) { return IsLetter(c) || IsDigit(c); }
bool HelperFuncs::IsLetterNumberChar(char c) { return IsLetter(c) || IsDigit(c); }
bool HelperFuncs::IsEnNameChar(char c) { return IsLetter(c); }
bool HelperFuncs::IsCountryCodeChar(char c) { return IsLetter(c); }
bool HelperFuncs::IsNumberChar(char c) { return IsDigit(c); }
bool HelperFuncs::IsPhoneNumberChar(char c) { return IsDigit(c) || c == '+'; }
bool HelperFuncs::IsCardNumberChar(char c) { return IsDigit(c) || c == ' '; }
bool HelperFuncs::IsCardDateChar(char c) { return IsDigit(c) || c == '/'; }
bool HelperFuncs::IsCreditDateChar(char c) { return IsDigit(c) || c == '/'; }
bool HelperFuncs::IsLetterNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == ' ' || c == '_' || c == '.'; }
bool HelperFuncs::IsEmailChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '.' || c == '@' || c == '_' || c == '-';
}
bool HelperFuncs::IsStateChar(char c) { return IsLetter(c) || c == ' '; }
bool HelperFuncs::IsCityChar(char c) { return IsLetter(c) || c == ' '; }

// Needs the text entered so far, because a second '.' or a second '$' is refused. With "12.5"
// already entered, '.' fails and '3' passes. The position of the mark is not checked.
bool HelperFuncs::IsCashChar(const std::string& text, char c) {
    if (IsDigit(c)) return true;
    if (c == '.') return text.find('.') == std::string::npos;
    if (c == '$') return text.find('$') == std::string::npos;
    return false;
}

bool HelperFuncs::IsCashCharNoMark(const std::string& text, char c) {
    if (IsDigit(c)) return true;
    if (c == '.') return text.find('.') == std::string::npos;
    return false;
}
