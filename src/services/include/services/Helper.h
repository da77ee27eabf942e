#pragma once

// Shared static helpers. The random tests draw from the engine's generator.
class Helper {
public:
    // A uniform r from [0, 1] (both ends possible) is below `max_value`.
    static bool IsMatchRandom(float max_value);
    // min_value < r < max_value, r as above.
    static bool IsMatchRandom(float min_value, float max_value);
    // value_a or value_b with equal chance, never a value between (1 from {0, 1} picks value_a).
    static int RandomTwoValue(int value_a, int value_b);
    static float RandomTwoValue(float value_a, float value_b);
    // Uniform integer from value_a to value_b, both included.
    static int RandomFromValueToValue(int value_a, int value_b);
};
