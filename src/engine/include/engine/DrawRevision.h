#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts every change that can alter a drawn pixel: transforms, the hierarchy, objects and
// components coming, going or switching on and off, and every setter of what a drawable shows
// (colours, sprites, texts, fills, layouts, canvas groups, sorting, the camera, the window).
// The renderer compares it with the value it last presented: when it has not moved, the frame
// shows the same picture and a window skips drawing it.
//
// Setters count only a real change (Assign), so a tween holding its end value, a clock text
// written with the same string or a layout applied again every frame leave the window idle.
// Anything new that changes what is drawn without going through such a setter must call Touch,
// or the window keeps showing the old picture (the idle check of the headless runner finds it).
class DrawRevision {
 public:
  static uint64_t current() { return revision_; }
  static void Touch() { ++revision_; }
  // field = value, counted only when the value differs.
  template <class T, class U>
  static bool Assign(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    ++revision_;
    return true;
  }

 private:
  static inline uint64_t revision_ = 0;
};

}  // namespace engine
