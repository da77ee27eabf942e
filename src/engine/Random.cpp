/*
 * Keeps one generator state for the whole process and draws every number from it. InitState seeds
 * it for a repeatable sequence; without that, the first draw of NextUInt seeds it from
 * std::random_device. Both Range overloads and Value build on NextUInt, so each call moves the
 * shared sequence on, except an integer Range with an empty interval.
 */
#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
struct State {
  uint32_t s[4] = {0, 0, 0, 0};
  bool seeded = false;   // by InitState
  bool ready = false;    // by InitState or entropy
};
State g;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  g.s[0] = static_cast<uint32_t>(a);
  g.s[1] = static_cast<uint32_t>(a >> 32);
  g.s[2] = static_cast<uint32_t>(b);
  g.s[3] = static_cast<uint32_t>(b >> 32);
  g.ready = true;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint32_t seed) {
  Seed(seed);
  g.seeded = true;
}

bool Random::IsSeeded() { return g.seeded; }

void Random::Reset() { g = State{}; }

uint32_t Random::NextUInt() {
  // The step below maps an all-zero state to itself, so drawing before seeding would return 0
  // forever.
  if (!g.ready) {
    std::random_device rd;
    Seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
  }
  uint32_t* s = g.s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, because hi - lo can exceed an int when lo is negative and hi is large.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Multiply and shift scale 32 random bits to 0..span-1, so hi is exclusive. With lo -2, hi 3 and
  // a draw of 0x80000000, span is 5, r is 2 and the result is 0.
  uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps: both 0 and 1 are reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float lo, float hi) {
  float v = lo + (hi - lo) * Value();
  // Guard the rounding of lo + (hi - lo) * 1 so the bounds hold exactly.
  float mn = lo < hi ? lo : hi, mx = lo < hi ? hi : lo;
  return v < mn ? mn : (v > mx ? mx : v);
}

}  // namespace engine
