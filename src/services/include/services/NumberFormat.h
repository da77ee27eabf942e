#pragma once

#include <cstdint>
#include <string>

// How the game writes the large numbers players read: balances, prices, rewards, statistics.
//   Full        12,345,678   (every digit, with thousands separators)
//   Short       12.3M        (three significant digits, K M B T Qa Qi)
//   Scientific  1.23e7       (three significant digits)
// Below 1,000 every style writes the plain digits. Shortened forms cut digits off instead of
// rounding, so a number never reads as more than it is (999,999 is "999K", not "1000K").
enum class NumberNotation : int { Full = 0, Short = 1, Scientific = 2 };

class NumberFormat {
public:
    static std::string Format(std::int64_t value, NumberNotation notation);
    // In the player's chosen notation (the preference of the settings dialog).
    static std::string Format(std::int64_t value);

    static NumberNotation Current();
    static void SetCurrent(NumberNotation notation);
    // The next style in the order Full, Short, Scientific, Full...
    static NumberNotation Next(NumberNotation notation);
    // "Full", "Short", "Scientific".
    static const char* Name(NumberNotation notation);
};
