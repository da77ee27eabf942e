/*
 * Maps between the fixed-size canvas and the window, centring the canvas at one uniform scale.
 * Both conversions use the same Letterbox result, so they undo each other.
 */
#include "engine/Screen.h"

#include <algorithm>

#include "engine/DrawRevision.h"
#include "engine/Input.h"

namespace engine {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that miss or merely touch give an empty rect.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.f, 0.f};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Screen::Letterbox(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0.f, 0.f, 0.f, 0.f};
  // The tighter axis sets the scale: a 100x200 canvas in a 300x400 window scales by 2, leaving 50
  // free on each side.
  float scale = std::min(float(windowWidth) / kCanvasWidth, float(windowHeight) / kCanvasHeight);
  float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
  return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

void Screen::SetSize(int width, int height) {
  if (std::max(1, width) != width_ || std::max(1, height) != height_) DrawRevision::Touch();
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // Input gets the conversion as a callback, which Reset removes again.
  Input::SetCanvasToScreen([](Vec2 c) { return Screen::CanvasToScreen(c); });
}

Vec2 Screen::CanvasToScreen(Vec2 canvas) {
  Rect box = Letterbox(width_, height_);
  float scale = box.width / kCanvasWidth;
  return {box.x + canvas.x * scale, box.y + canvas.y * scale};
}

Vec2 Screen::ScreenToCanvas(Vec2 screen) {
  Rect box = Letterbox(width_, height_);
  float scale = box.width / kCanvasWidth;
  // Avoids dividing by zero when the box is empty.
  if (scale <= 0.f) return screen;
  return {(screen.x - box.x) / scale, (screen.y - box.y) / scale};
}

void Screen::Reset() {
  width_ = kCanvasWidth;
  height_ = kCanvasHeight;
  safeArea_ = {0.f, 0.f, float(kCanvasWidth), float(kCanvasHeight)};
  Input::SetCanvasToScreen(nullptr);
}

}  // namespace engine
