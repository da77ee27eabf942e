#pragma once

#include <cstdint>
#include <vector>

#include "services/CSingleton.h"

// The process-wide random source over the engine's generator. Its first use seeds the generator
// from the system's entropy source, unless the generator has already been seeded on purpose (a
// test, a replayed automation run), in which case that seed is kept so such runs repeat exactly.
class RandomCenter : public CSingleton<RandomCenter> {
public:
    void InitState(std::uint32_t seed);
    float GetRandom();                        // [0, 1]
    float GetFloatRange(float min, float max);  // [min, max]
    int GetIntRange(int min, int max);        // min .. max - 1
    // Distinct integers from min .. max - 1: in draw order when count < max - min (giving up
    // after 100000 draws), else every value in ascending order; empty when min >= max.
    std::vector<int> GetRandomList(int min, int max, int count);

    // Seeds the engine's generator from entropy unless it was seeded already; true when it
    // seeded. The constructor runs this once.
    static bool EnsureSeeded();

private:
    friend class CSingleton<RandomCenter>;
    RandomCenter();
};
