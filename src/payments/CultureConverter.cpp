/*
 * Turns amount text into a double, skipping commas, spaces and tabs wherever they stand: "1,234.5"
 * gives 1234.5, while "12a" or blank text gives no value.
 */
#include "payments/CultureConverter.h"

#include <charconv>
#include <string>

std::optional<double> CultureConverter::TryToDouble(std::string_view text) {
    std::string clean;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t') continue;  // thousands separators, padding
        clean += c;
    }
    // from_chars accepts a leading minus but no plus.
    if (!clean.empty() && clean.front() == '+') clean.erase(0, 1);
    if (clean.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec != std::errc() || end != clean.data() + clean.size()) return std::nullopt;
    return value;
}
