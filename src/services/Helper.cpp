/*
 * Random picks built on the engine's generator: chance tests, a choice between two values and a
 * whole number from a range.
 */
#include "services/Helper.h"

#include "engine/Random.h"

bool Helper::IsMatchRandom(float max_value) { return engine::Random::Value() < max_value; }

// Both bounds are excluded, so equal bounds never match.
bool Helper::IsMatchRandom(float min_value, float max_value) {
    float r = engine::Random::Value();
    return min_value < r && r < max_value;
}

int Helper::RandomTwoValue(int value_a, int value_b) {
    return engine::Random::Range(0, 2) == 1 ? value_a : value_b;
}

float Helper::RandomTwoValue(float value_a, float value_b) {
    return engine::Random::Range(0, 2) == 1 ? value_a : value_b;
}

// The + 1 makes value_b itself a possible result.
int Helper::RandomFromValueToValue(int value_a, int value_b) { return engine::Random::Range(value_a, value_b + 1); }
