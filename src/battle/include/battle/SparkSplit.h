#pragma once

#include <vector>

// How an amount of coins or diamonds is spread over flying sparks: at most `size` sparks of an
// equal share, plus one spark with the remainder, so the shares always add up to `value`.
// 37 at size 15 gives fifteen sparks of 2 and one of 7.
struct SparkSplit {
    int count = 0;      // sparks of `amount` each
    int amount = 0;
    int remainder = 0;  // one extra spark of this amount when above 0

    // Nothing to send for a value or size of 0 or less (there is no share to divide).
    static SparkSplit For(int value, int size) {
        SparkSplit s;
        if (value <= 0 || size <= 0) return s;
        s.count = size < value ? size : value;
        s.amount = size >= value ? 1 : value / size;
        s.remainder = value % s.count;
        return s;
    }

    std::vector<int> Amounts() const {
        std::vector<int> out(static_cast<std::size_t>(count), amount);
        if (remainder > 0) out.push_back(remainder);
        return out;
    }
};
