/*
 * Parses a hex colour of six or eight digits, with or without a leading #, and returns white with
 * ok set to false on malformed text.
 */
#include "engine/Math.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(std::string_view hex, bool* ok) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (ok) *ok = false;
  if (hex.size() != 6 && hex.size() != 8) return White();
  float c[4] = {1.f, 1.f, 1.f, 1.f};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return White();
    // Two digits make one channel: 80 gives 128 / 255, about 0.502. With six digits the fourth
    // channel stays 1.
    c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  if (ok) *ok = true;
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine
