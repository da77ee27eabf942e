#include "services/NumberFormat.h"

#include "engine/PlayerPrefs.h"

namespace {

constexpr const char* kPreference = "NumberNotation";

std::string WithSeparators(std::uint64_t magnitude) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

// The first three significant digits of `magnitude` (>= 100, cut, not rounded) and the power
// of ten of its first digit.
struct Leading {
    std::string digits;  // three digits
    int exponent = 0;
};
Leading ThreeDigits(std::uint64_t magnitude) {
    int exponent = 0;
    for (std::uint64_t v = magnitude; v >= 10; v /= 10) ++exponent;
    std::uint64_t divisor = 1;
    for (int i = 0; i < exponent - 2; ++i) divisor *= 10;
    return {std::to_string(magnitude / divisor), exponent};
}

// The digits with a point after the first `before` of them; trailing zeros after the point and
// a point with nothing after it are left out.
std::string Pointed(const std::string& digits, std::size_t before) {
    std::string fraction = digits.substr(before);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return digits.substr(0, before) + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace

std::string NumberFormat::Format(std::int64_t value, NumberNotation notation) {
    const bool negative = value < 0;
    // The magnitude of INT64_MIN does not fit an int64; it does fit the unsigned type.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    std::string body;
    if (magnitude < 1000) {
        body = std::to_string(magnitude);
    } else {
        switch (notation) {
            case NumberNotation::Short: {
                static constexpr const char* kSuffix[] = {"", "K", "M", "B", "T", "Qa", "Qi"};
                const Leading lead = ThreeDigits(magnitude);
                body = Pointed(lead.digits, static_cast<std::size_t>(lead.exponent % 3 + 1)) + kSuffix[lead.exponent / 3];
                break;
            }
            case NumberNotation::Scientific: {
                const Leading lead = ThreeDigits(magnitude);
                body = Pointed(lead.digits, 1) + "e" + std::to_string(lead.exponent);
                break;
            }
            case NumberNotation::Full:
            default: body = WithSeparators(magnitude); break;
        }
    }
    return negative ? "-" + body : body;
}

std::string NumberFormat::Format(std::int64_t value) { return Format(value, Current()); }

NumberNotation NumberFormat::Current() {
    const int stored = engine::PlayerPrefs::GetInt(kPreference, static_cast<int>(NumberNotation::Full));
    switch (stored) {
        case static_cast<int>(NumberNotation::Short): return NumberNotation::Short;
        case static_cast<int>(NumberNotation::Scientific): return NumberNotation::Scientific;
        default: return NumberNotation::Full;  // also for a value no game stores
    }
}

void NumberFormat::SetCurrent(NumberNotation notation) {
    engine::PlayerPrefs::SetInt(kPreference, static_cast<int>(notation));
}

NumberNotation NumberFormat::Next(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Full: return NumberNotation::Short;
        case NumberNotation::Short: return NumberNotation::Scientific;
        default: return NumberNotation::Full;
    }
}

const char* NumberFormat::Name(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Short: return "Short";
        case NumberNotation::Scientific: return "Scientific";
        default: return "Full";
    }
}
