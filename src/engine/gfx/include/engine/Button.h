#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/UiEvent.h"

namespace engine {

// A clickable control. Its target graphic (the Graphic on its object unless set) is tinted by
// state: normal, pressed while held, dimmed when not interactable. A click is a press and a
// release over the button.
class Button : public Component, public PointerHandler {
 public:
  UiEvent<>& onClick() { return onClick_; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) {
    interactable_ = v;
    ApplyTint();
  }
  bool isPressed() const { return pressed_; }
  void SetTargetGraphic(Graphic* g) {
    target_ = Ref<Graphic>(g);
    ApplyTint();
  }
  Graphic* targetGraphic() const;
  void SetColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedTint_ = pressed;
    disabled_ = disabled;
    ApplyTint();
  }
  // Runs on every click of every button before its listeners (the click sound).
  static void SetClickHook(std::function<void(Button&)> hook);
  // What a click does, for code that presses the button itself.
  void Click();

  bool IsInteractable() const override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  // A group above may have changed; the tint is set again only when something it depends on did.
  void LateUpdate() override;

 private:
  void ApplyTint();
  bool GroupsInteractable() const;
  UiEvent<> onClick_;
  Ref<Graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
  Color normal_ = Color::White();
  Color pressedTint_{0.78f, 0.78f, 0.78f, 1.f};
  Color disabled_{0.6f, 0.6f, 0.6f, 0.5f};
  // What the last ApplyTint saw, so LateUpdate can tell whether anything changed.
  mutable uint64_t groupVersion_ = ~uint64_t{0};
  mutable uint64_t hierarchyVersion_ = ~uint64_t{0};
  mutable bool groupsInteractable_ = true;
  Ref<Graphic> tinted_;
  Color lastTint_{};
};

}  // namespace engine
