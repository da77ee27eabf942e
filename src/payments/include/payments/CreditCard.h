#pragma once

#include <string>

// The card form's text rules, kept free of any interface so that they can be checked (and
// fuzzed) on their own: the Luhn check, the live grouping of card numbers, the live shaping of
// expiry dates and the date check. Texts are ASCII (the fields' filters let nothing else in).
class CreditCard {
public:
    // Digits from the right, every second one doubled (less 9 when 10 or more); valid when the
    // sum is a multiple of 10. The empty number is valid; a non-digit makes it invalid.
    static bool IsLuhnValid(const std::string& number);

    struct Edit {
        std::string text;
        int caret = 0;
    };
    // The card number after a change: when it grew (against `lastLength`) and is not empty, the
    // digits in blocks of four, each complete block followed by a space; the caret moves by the
    // change in length. A text that shrank comes back as it is, so deleting never re-inserts
    // spaces.
    static Edit GroupNumber(const std::string& text, int caret, int lastLength);

    // The expiry date after a change, by the new length: one character ("/" erased, 2-9 become
    // "0d/"), two ("0/" -> "0", "d/" -> "0d/", a second digit just typed: a month above 12 loses
    // it, else "/" follows), three without a "/" (one put after the month); longer texts stay.
    static std::string ShapeDate(const std::string& text, int lastLength);

    enum class DateProblem { None, Format, YearDigits, Month, Year };
    // MM/YY or MM/YYYY: a two-digit month from 01 to 12 and a year (YY read as 20YY) from
    // `currentYear` to 2099.
    static DateProblem CheckDate(const std::string& text, int currentYear);
    // The year and month fields a date is sent as: "20" put before a two-digit year.
    static std::string YearOf(const std::string& date);
    static std::string MonthOf(const std::string& date);

    static std::string WithoutSpaces(const std::string& text);
    static int CurrentYear();
};
