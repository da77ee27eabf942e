#pragma once

#include <functional>

#include "engine/Math.h"

namespace engine {

// One pointer: the primary mouse button on desktop, the first finger on a phone. Positions are
// screen pixels with the origin at the top-left corner. Events are injected (by the platform
// layer, the test fixture or the automation driver) and settle at the frame's input step: a
// press and a release never land in the same frame, so every press is seen as held for at least
// one frame.
class Input {
 public:
  static bool GetPointerDown() { return pressedThisFrame_; }   // went down this frame
  static bool GetPointerUp() { return releasedThisFrame_; }    // went up this frame
  static bool GetPointer() { return held_; }                   // is down
  static Vec2 pointerPosition() { return position_; }

  static void InjectPointerDown(Vec2 screen);
  static void InjectPointerMove(Vec2 screen);
  static void InjectPointerUp(Vec2 screen);

  // Canvas (the 720x1280 portrait layout, origin top-left) to screen pixels. Identity until the
  // presentation layer installs the window's letterbox mapping.
  static Vec2 CanvasToScreen(Vec2 canvas);
  static void SetCanvasToScreen(std::function<Vec2(Vec2)> mapping);

  // Engine internals: settle queued events for a new frame; forget everything.
  static void BeginFrame();
  static void Reset();

 private:
  static inline bool pressedThisFrame_ = false;
  static inline bool releasedThisFrame_ = false;
  static inline bool held_ = false;
  static inline Vec2 position_{};
};

}  // namespace engine
