#pragma once

#include <string>

// Where the benchmark's sprites stand on the 720x1280 canvas, shared by the engine scene and
// the bare SDL program so both draw exactly the same thing.
namespace benchlayout {

constexpr int kSprites = 300;
constexpr int kTexts = 50;
constexpr float kSpriteSize = 64.f;  // 128-pixel item icons drawn at half size

inline std::string SpriteName(int i) {
  static const char* kinds[] = {"weapon", "armor", "shield", "trinket"};
  static const int levels[] = {30, 30, 16, 6};
  int k = i % 4;
  int level = 1 + (i / 4) % levels[k];
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%02d", kinds[k], level);
  return buf;
}

// The centre of sprite i: 15 columns by 20 rows, 48 px apart, so neighbours overlap.
inline void SpriteCentre(int i, float& x, float& y) {
  x = 24.f + float(i % 15) * 48.f;
  y = 40.f + float(i / 15) * 60.f;
}

}  // namespace benchlayout
