/*
 * Holds a value within a range and shows it through the fill and handle anchors. Pointer input and
 * SetValue pass through the same clamping, and listeners hear just real changes.
 */
#include "engine/Slider.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

bool Slider::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::SetRange(float min, float max) {
  min_ = min;
  // A reversed range collapses to min, where normalizedValue gives 0. The old value is clamped
  // again without notifying.
  max_ = max < min ? min : max;
  SetValueWithoutNotify(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v, min_, max_);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged_.Invoke(value_);
}

void Slider::SetFromPointer(Vec2 p) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->canvasRect();
  if (r.width <= 0.f) return;
  SetValue(min_ + Clamp01((p.x - r.x) / r.width) * (max_ - min_));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* f = fill_.get()) {
    // The right anchor carries the value: 0.25 fills a quarter of the parent, at whatever size it
    // has.
    f->SetAnchors({0.f, 0.f}, {t, 1.f});
    f->SetSizeDelta({0.f, 0.f});
    f->SetAnchoredPosition({0.f, 0.f});
  }
  if (RectTransform* h = handle_.get()) {
    h->SetAnchors({t, 0.5f}, {t, 0.5f});
    h->SetPivot({0.5f, 0.5f});
    h->SetAnchoredPosition({0.f, 0.f});
  }
}

}  // namespace engine
