/*
 * Counts draw calls and estimates the pixels they cover, per frame and in total. Count and
 * CountPixels add to the current frame; EndFrame publishes it as the last frame, adds it to the
 * sum and starts again from zero, so it must run once per frame.
 */
#include "engine/DrawStats.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {
DrawStats::Counts current, last, sum;
int64_t frames = 0;
}  // namespace

void DrawStats::Count(SDL_Renderer* renderer, const SDL_FRect* dst) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // When drawing into a texture, its size replaces the output size as the limit.
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  float x0 = 0.f, y0 = 0.f, x1 = float(w), y1 = float(h);
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    x0 = std::max(x0, float(clip.x));
    y0 = std::max(y0, float(clip.y));
    x1 = std::min(x1, float(clip.x + clip.w));
    y1 = std::min(y1, float(clip.y + clip.h));
  }
  if (dst) {
    x0 = std::max(x0, dst->x);
    y0 = std::max(y0, dst->y);
    x1 = std::min(x1, dst->x + dst->w);
    y1 = std::min(y1, dst->y + dst->h);
  }
  ++current.drawCalls;
  // A 100 by 50 rectangle at x -20 adds 80 * 50 = 4000 pixels. One wholly outside still counts as
  // a call.
  if (x1 > x0 && y1 > y0) current.pixels += double(x1 - x0) * double(y1 - y0);
}

void DrawStats::CountPixels(double pixels) {
  ++current.drawCalls;
  current.pixels += std::max(0.0, pixels);
}

void DrawStats::EndFrame() {
  last = current;
  sum.drawCalls += current.drawCalls;
  sum.pixels += current.pixels;
  ++frames;
  current = {};
}

const DrawStats::Counts& DrawStats::lastFrame() { return last; }
const DrawStats::Counts& DrawStats::total() { return sum; }
int64_t DrawStats::framesCounted() { return frames; }

void DrawStats::Reset() {
  current = last = sum = {};
  frames = 0;
}

uint8_t AlphaByte(float alpha) { return uint8_t(std::lround(Clamp01(alpha) * 255.f)); }

}  // namespace engine
