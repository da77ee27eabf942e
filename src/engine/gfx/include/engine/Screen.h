#pragma once

#include "engine/Math.h"

namespace engine {

// An axis-aligned rectangle; in canvas space the origin is the top-left corner and y grows
// downward.
struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The overlap of two rectangles (zero size when they do not meet).
  static Rect Intersect(const Rect& a, const Rect& b);
  constexpr bool operator==(const Rect&) const = default;
};

// The screen and the virtual portrait canvas. Everything is laid out on a 720x1280 canvas which
// is scaled uniformly into the window and centred, with bars on the long sides (letterbox).
// Screen pixels have their origin at the window's top-left corner.
class Screen {
 public:
  static constexpr int kCanvasWidth = 720;
  static constexpr int kCanvasHeight = 1280;

  // Where the canvas lands inside a window of this size (in screen pixels).
  static Rect Letterbox(int windowWidth, int windowHeight);

  // The window size in pixels; the canvas size until a window exists.
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height);
  static Vec2 CanvasToScreen(Vec2 canvas);
  static Vec2 ScreenToCanvas(Vec2 screen);

  // The part of the canvas not covered by notches and rounded corners, in canvas pixels. The
  // whole canvas on desktop; the platform layer (or a test) sets it on phones.
  static Rect safeArea() { return safeArea_; }
  static void SetSafeArea(Rect canvasRect) { safeArea_ = canvasRect; }
  static void Reset();

 private:
  static inline int width_ = kCanvasWidth;
  static inline int height_ = kCanvasHeight;
  static inline Rect safeArea_{0.f, 0.f, float(kCanvasWidth), float(kCanvasHeight)};
};

}  // namespace engine
