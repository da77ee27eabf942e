#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;

struct PointerEventData {
  Vec2 position;       // canvas pixels
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event
};

// What a UI control implements (beside Component) to receive the pointer. A press goes to the
// nearest handler at or above the graphic under the pointer; a click is a release over the same
// handler. Controls that drag (sliders, scroll views) say so in HandlesDrag.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool IsInteractable() const { return true; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  // Keyboard focus (input fields).
  virtual bool Focusable() const { return false; }
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  virtual void OnTextInput(std::string_view /*utf8*/) {}
  virtual void OnEditKey(int /*EditKey*/) {}
};

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel, Tab };

// Routes the pointer to the UI each frame, before any Update runs, and keyboard text to the
// focused control. A press that lands on a UI raycast target belongs to the UI until it is
// released: the world's pointer (Pointer below) does not see it.
class EventSystem {
 public:
  static constexpr float kDragThreshold = 10.f;  // canvas pixels before a press becomes a drag

  static void Process();
  // The pointer's current press began on the UI (or, with no press, it hovers a target).
  static bool IsPointerOverUI();
  static Component* focused();
  static void SetFocus(Component* control);  // nullptr clears it
  static void InjectText(std::string_view utf8);
  static void InjectKey(EditKey key);
  static void Reset();
};

// The pointer as world code should read it: positions in screen, canvas and world coordinates,
// and press/release/held that stay false while the UI owns the press.
class Pointer {
 public:
  static bool GetDown();
  static bool GetUp();
  static bool Get();
  static bool OverUI() { return EventSystem::IsPointerOverUI(); }
  static Vec2 screenPosition();
  static Vec2 canvasPosition();
  // Through the main camera; the canvas point when there is no camera.
  static Vec3 worldPosition();
};

}  // namespace engine
