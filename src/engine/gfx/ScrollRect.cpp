/*
 * Scrolls content vertically inside the viewport by moving its anchored position. The offset is
 * read back from the content's rect, 0 at the top and Range() at the bottom, while the normalized
 * position runs the other way, 1 at the top.
 */
#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

float ScrollRect::Range() const {
  auto* viewport = GetComponent<RectTransform>();
  RectTransform* c = content_.get();
  if (!viewport || !c) return 0.f;
  return std::max(0.f, c->rect().height - viewport->rect().height);
}

float ScrollRect::Scroll() const {
  RectTransform* c = content_.get();
  return c ? -c->rect().y : 0.f;  // the content's top sits at the viewport's top at 0
}

void ScrollRect::SetScroll(float offset) {
  RectTransform* c = content_.get();
  if (!c) return;
  float before = Scroll();
  offset = std::clamp(offset, 0.f, Range());
  Vec2 p = c->anchoredPosition();
  // Moves by the difference, whatever the anchors: going from 10 to 30 lowers y by 20.
  c->SetAnchoredPosition({p.x, p.y + (before - offset)});
  if (before != offset) onValueChanged_.Invoke(verticalNormalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
  float range = Range();
  return range <= 0.f ? 1.f : 1.f - std::clamp(Scroll() / range, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetScroll((1.f - Clamp01(v)) * Range()); }

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragStartScroll_ = Scroll(); }

void ScrollRect::OnDrag(const PointerEventData& e) {
  auto* viewport = GetComponent<RectTransform>();
  float scale = viewport ? viewport->toCanvas().sy : 1.f;
  if (scale <= 0.f) scale = 1.f;
  // Dragging up (smaller y) shows what lies further down.
  SetScroll(dragStartScroll_ - (e.position.y - e.pressPosition.y) / scale);
}

}  // namespace engine
