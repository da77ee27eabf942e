/*
 * Checks that a value is split into at most size equal whole shares, plus one for the remainder.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "battle/SparkSplit.h"

namespace {

TEST(SparkSplit, SharesAddUpToTheValue) {
    struct Case { int value, size; std::vector<int> amounts; };
    const std::vector<Case> cases = {
        {5, 15, std::vector<int>(5, 1)},
        {15, 15, std::vector<int>(15, 1)},
        {37, 15, [] { std::vector<int> v(15, 2); v.push_back(7); return v; }()},
        {16, 15, [] { std::vector<int> v(15, 1); v.push_back(1); return v; }()},
        {1, 15, {1}},
        {0, 15, {}},
        {-4, 15, {}},
        {10, 0, {}},
    };
    for (const auto& c : cases) {
        const auto amounts = SparkSplit::For(c.value, c.size).Amounts();
        EXPECT_EQ(amounts, c.amounts) << c.value << " at size " << c.size;
        // Where value or size is zero or less the list is empty, so its sum of 0 could not match a
        // value such as 10.
        if (c.value > 0 && c.size > 0) {
            EXPECT_EQ(std::accumulate(amounts.begin(), amounts.end(), 0), c.value);
        }
    }
}

}  // namespace
