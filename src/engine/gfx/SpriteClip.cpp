#include "engine/SpriteClip.h"

#include <algorithm>

namespace engine {
namespace {

// One axis: the part [from, from + size) of the frame against the stored [lo, hi), drawn on
// [pos, pos + extent) (reversed when mirrored). Moves pos/extent with the cut and answers the
// stored start; false when nothing is left.
bool ClipAxis(int from, int size, int lo, int hi, bool mirrored, float& pos, float& extent, int& start, int& kept) {
  const int a = std::max(from, lo), b = std::min(from + size, hi);
  if (b <= a || size <= 0) return false;
  start = a;
  kept = b - a;
  const int cutLow = a - from, cutHigh = from + size - b;
  if (cutLow == 0 && cutHigh == 0) return true;  // untouched: dst as given
  const float perPixel = extent / float(size);
  const int lead = mirrored ? cutHigh : cutLow;   // the cut at dst's start
  const int trail = mirrored ? cutLow : cutHigh;  // and at its end
  pos += float(lead) * perPixel;
  extent -= float(lead + trail) * perPixel;
  return extent > 0.f;
}

}  // namespace

bool ClipToStored(const Sprite& s, const SDL_Rect& part, const SDL_FRect& dst, SDL_FPoint center, bool flipX,
                  bool flipY, FrameCopy& out) {
  FrameCopy c;
  c.dst = dst;
  int sx = 0, sy = 0;
  if (!ClipAxis(part.x, part.w, s.trim.l, s.w - s.trim.r, flipX, c.dst.x, c.dst.w, sx, c.src.w)) return false;
  if (!ClipAxis(part.y, part.h, s.trim.t, s.h - s.trim.b, flipY, c.dst.y, c.dst.h, sy, c.src.h)) return false;
  c.src.x = s.x + (sx - s.trim.l);
  c.src.y = s.y + (sy - s.trim.t);
  c.center = {center.x - (c.dst.x - dst.x), center.y - (c.dst.y - dst.y)};
  out = c;
  return true;
}

bool ClipToStored(const Sprite& s, const SDL_FRect& dst, SDL_FPoint center, bool flipX, bool flipY, FrameCopy& out) {
  return ClipToStored(s, SDL_Rect{0, 0, s.w, s.h}, dst, center, flipX, flipY, out);
}

}  // namespace engine
