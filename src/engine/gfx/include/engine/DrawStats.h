#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_FRect;

namespace engine {

// Pixels and draw calls of the frames drawn, counted where the engine hands a draw to SDL: each
// call's destination clipped to the render target and its clip rectangle. A measure of
// overdraw (how many times each canvas pixel is written in a frame), not of the renderer's own
// work; a rotated copy counts its unrotated rectangle.
class DrawStats {
 public:
  struct Counts {
    int64_t drawCalls = 0;
    double pixels = 0.0;
  };
  // One draw that writes the rectangle `dst` of the current target (null: the whole target).
  static void Count(SDL_Renderer* renderer, const SDL_FRect* dst);
  // One draw of `pixels` already measured (triangles).
  static void CountPixels(double pixels);
  // The renderer's frame boundaries: what the frame just drawn counted, and the sum over the
  // frames since Reset.
  static void EndFrame();
  static const Counts& lastFrame();
  static const Counts& total();
  static int64_t framesCounted();
  static void Reset();
};

// The byte an alpha in [0, 1] becomes for SDL's colour and alpha modulation; a draw whose alpha
// byte is 0 leaves every pixel as it was and is skipped.
uint8_t AlphaByte(float alpha);

}  // namespace engine
