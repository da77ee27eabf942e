#pragma once

#include <cstdint>

namespace engine {

// The engine's one random generator (xoshiro128**). Until InitState is called it is seeded from
// the system's entropy on first use.
class Random {
 public:
  static void InitState(uint32_t seed);
  static bool IsSeeded();
  // lo <= result < hi; returns lo when hi <= lo.
  static int Range(int lo, int hi);
  // lo <= result <= hi (either order).
  static float Range(float lo, float hi);
  // 0 <= result <= 1.
  static float Value();
  static uint32_t NextUInt();
  // Forgets the seed (the next draw seeds from entropy unless InitState comes first).
  static void Reset();
};

}  // namespace engine
