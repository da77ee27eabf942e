#pragma once

#include <cstdint>

// How a modifier acts on a stat's running value; the value is also the default evaluation order.
enum class StatModType : std::int32_t {
    Mul = 0,           // v = v * value
    Add = 100,         // v = v + value
    PercentAdd = 200,  // adjacent ones are summed, then v = v * (1 + sum)
    PercentMult = 300, // v = v * (1 + value)
};
