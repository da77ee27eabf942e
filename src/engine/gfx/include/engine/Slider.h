#pragma once

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiEvent.h"

namespace engine {

// A horizontal slider from minValue (left) to maxValue (right), 0..1 unless set. A press or drag
// sets the value under the pointer; the fill rectangle's right anchor and the handle follow.
class Slider : public Component, public PointerHandler {
 public:
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetRange(float min, float max);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  UiEvent<float>& onValueChanged() { return onValueChanged_; }
  void SetFillRect(RectTransform* r) { fill_ = Ref<RectTransform>(r); UpdateVisuals(); }
  void SetHandleRect(RectTransform* r) { handle_ = Ref<RectTransform>(r); UpdateVisuals(); }

  bool IsInteractable() const override;
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }

 private:
  void SetFromPointer(Vec2 canvasPoint);
  void UpdateVisuals();
  float value_ = 0.f, min_ = 0.f, max_ = 1.f;
  bool interactable_ = true;
  UiEvent<float> onValueChanged_;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine
