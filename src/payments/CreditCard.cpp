/*
 * Pure text rules for card entry: checking a card number, shaping the number and the expiry date
 * while they are typed, and checking and splitting the finished date. The shaping functions take
 * the length before the edit, so that they can tell typing from deleting. ShapeDate only helps the
 * typist and lets some wrong dates through; CheckDate decides, and YearOf and MonthOf expect a
 * text that it accepted.
 */
#include "payments/CreditCard.h"

#include <chrono>
#include <ctime>

// Luhn check: from the right, each second digit is doubled and the sum must be a multiple of 10.
// For "18" that is 8 + 2 = 10, so it passes. A space or other non-digit fails at once; an empty
// text sums to 0 and passes, so length is not judged here.
bool CreditCard::IsLuhnValid(const std::string& number) {
    int sum = 0;
    bool doubled = false;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        if (*it < '0' || *it > '9') return false;
        int d = *it - '0';
        if (doubled) {
            d *= 2;
            // Taking 9 off equals adding the two digits of the doubled value: 7 gives 14, then 5,
            // which is 1 + 4.
            if (d >= 10) d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

std::string CreditCard::WithoutSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

CreditCard::Edit CreditCard::GroupNumber(const std::string& text, int caret, int lastLength) {
    int length = static_cast<int>(text.size());
    // Text that did not grow is left as it is; otherwise deleting the space after a full group
    // would put it straight back.
    if (text.empty() || length <= lastLength) return {text, caret};
    std::string digits = WithoutSpaces(text);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 4);
    for (size_t i = 0; i < digits.size(); ++i) {
        grouped.push_back(digits[i]);
        if (i % 4 == 3) grouped.push_back(' ');
    }
    // The caret moves by as much as regrouping changed the length. "12345" with the caret at 5
    // becomes "1234 5", and the caret goes to 5 + 6 - 5 = 6.
    int moved = caret + static_cast<int>(grouped.size()) - length;
    if (moved < 0) moved = 0;
    if (moved > static_cast<int>(grouped.size())) moved = static_cast<int>(grouped.size());
    return {grouped, moved};
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string CreditCard::ShapeDate(const std::string& text, int lastLength) {
    switch (text.size()) {
        case 1:
            if (text[0] == '/') return "";
            // No month starts with 2 to 9, so "5" can already become "05/". A 0 or 1 waits for its
            // second digit.
            if (text[0] >= '2' && text[0] <= '9') return std::string("0") + text[0] + "/";
            return text;
        case 2:
            if (text[1] == '/') {
                if (text[0] == '0') return "0";
                if (IsDigit(text[0])) return std::string("0") + text[0] + "/";
                return text;
            }
            // The slash is added only when the text grew from one character. Deleting it from
            // "12/" leaves "12" with a last length of 3, and it stays gone.
            if (IsDigit(text[0]) && IsDigit(text[1]) && lastLength == 1) {
                int month = (text[0] - '0') * 10 + (text[1] - '0');
                // "13" falls back to "1", so the second digit can be typed again. "00" is not
                // stopped here but by CheckDate.
                if (month > 12) return text.substr(0, 1);
                return text + "/";
            }
            return text;
        case 3:
            // Only a text without any "/" gets one: "1/2" (a caret edit) is left alone rather
            // than becoming "1//2".
            if (text.find('/') == std::string::npos) return text.substr(0, 2) + "/" + text.substr(2);
            return text;
        default: return text;
    }
}

CreditCard::DateProblem CreditCard::CheckDate(const std::string& text, int currentYear) {
    size_t slash = text.find('/');
    if (text.size() < 4 || slash == std::string::npos) return DateProblem::Format;
    // Five characters are MM/YY and seven are MM/YYYY.
    if (text.size() != 5 && text.size() != 7) return DateProblem::YearDigits;
    // The month is the two digits before the "/", 01 to 12, wherever the caret put them.
    if (slash != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return DateProblem::Month;
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    if (month < 1 || month > 12) return DateProblem::Month;
    std::string yearText = text.substr(slash + 1);
    if (yearText.empty() || yearText.size() > 4) return DateProblem::Year;
    int year = 0;
    for (char c : yearText) {
        if (!IsDigit(c)) return DateProblem::Year;
        year = year * 10 + (c - '0');
    }
    // A two-digit year belongs to this century: "12/30" is read as 2030. The range accepted is
    // currentYear to 2099, both included.
    if (year <= 99) year += 2000;
    if (year > 2099 || year < currentYear) return DateProblem::Year;
    return DateProblem::None;
}

std::string CreditCard::YearOf(const std::string& date) {
    size_t slash = date.find('/');
    std::string year = slash == std::string::npos ? std::string() : date.substr(slash + 1);
    // The length tells the two forms apart: "12/30" and "12/2030" both give "2030".
    return date.size() == 5 ? "20" + year : year;
}

std::string CreditCard::MonthOf(const std::string& date) {
    size_t slash = date.find('/');
    return slash == std::string::npos ? date : date.substr(0, slash);
}

int CreditCard::CurrentYear() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // localtime_r fills this local struct instead of a buffer shared between threads. Its tm_year
    // counts from 1900.
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}
