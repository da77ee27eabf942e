#include "services/RandomCenter.h"

#include <algorithm>
#include <random>

#include "engine/Random.h"

RandomCenter::RandomCenter() { EnsureSeeded(); }

bool RandomCenter::EnsureSeeded() {
    // A seed from the clock's milliseconds would give only 1000 distinct generators, so many
    // players would share a user number and repeat each other's order numbers. Take the seed from
    // the system's entropy source instead; keep a seed someone set on purpose.
    if (engine::Random::IsSeeded()) return false;
    std::random_device entropy;
    engine::Random::InitState(static_cast<std::uint32_t>(entropy()));
    return true;
}

void RandomCenter::InitState(std::uint32_t seed) { engine::Random::InitState(seed); }

float RandomCenter::GetRandom() { return engine::Random::Value(); }

float RandomCenter::GetFloatRange(float min, float max) { return engine::Random::Range(min, max); }

int RandomCenter::GetIntRange(int min, int max) { return engine::Random::Range(min, max); }

std::vector<int> RandomCenter::GetRandomList(int min, int max, int count) {
    std::vector<int> result;
    if (count < max - min) {
        for (int draws = 0; draws < 100000 && static_cast<int>(result.size()) < count; ++draws) {
            int value = GetIntRange(min, max);
            if (std::find(result.begin(), result.end(), value) == result.end()) result.push_back(value);
        }
    } else if (min < max) {
        for (int value = min; value < max; ++value) result.push_back(value);
    }
    return result;
}
