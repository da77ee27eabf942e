#pragma once

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiEvent.h"

namespace engine {

// A vertical scroll view. Put it on the viewport (with a RectMask to clip) and give it the
// content, a child of the viewport whose height is the list's. Dragging moves the content and
// stops at its ends; a press on a button in the list becomes a scroll once it moves far enough.
class ScrollRect : public Component, public PointerHandler {
 public:
  void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
  RectTransform* content() const { return content_.get(); }
  // 1 at the top of the content, 0 at the bottom (1 when it fits the viewport).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  // How far the content may move up (content taller than the viewport).
  float Range() const;
  void SetScroll(float offset);  // 0 top .. Range() bottom
  float Scroll() const;
  Ref<RectTransform> content_;
  float dragStartScroll_ = 0.f;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
