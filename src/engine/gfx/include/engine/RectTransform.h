#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

// Scale then offset, per axis: how a rectangle's local layout lands on the canvas once the
// scales of it and its ancestors are applied.
struct Affine2 {
  float sx = 1.f, sy = 1.f, tx = 0.f, ty = 0.f;
  constexpr Vec2 Apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  constexpr Rect Apply(const Rect& r) const {
    Vec2 a = Apply(Vec2{r.x, r.y});
    return {a.x, a.y, r.width * sx, r.height * sy};
  }
  constexpr Affine2 Then(const Affine2& outer) const {  // outer after this
    return {sx * outer.sx, sy * outer.sy, tx * outer.sx + outer.tx, ty * outer.sy + outer.ty};
  }
};

// The layout rectangle of a UI element, in canvas pixels (origin top-left, y down). Anchors
// and pivot are fractions of the parent's rectangle and of the element's own, measured from
// the top-left. The anchored position is the Transform's local position (x, y), so move tweens
// on the Transform move UI elements; the Transform's local scale scales the element about its
// pivot. A parent without a RectTransform (a Canvas root) stands for the whole canvas.
class RectTransform : public Component {
 public:
  static constexpr uint32_t kKind = ComponentKind::kRectTransform;
  using KindOwner = RectTransform;
  RectTransform() {
    AddKind(kKind);
    Transform::TouchLayout();  // children of this object now lay out in its rectangle
  }

  // A new object with a RectTransform under `parent` (a Transform of a canvas or UI element).
  static RectTransform* Create(std::string name, Transform* parent, Vec2 size = {100.f, 100.f});

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  // Setting the value already held changes nothing (layouts applied every frame stay cached).
  void SetAnchorMin(Vec2 v) { SetLayout(v, anchorMax_, pivot_, sizeDelta_); }
  void SetAnchorMax(Vec2 v) { SetLayout(anchorMin_, v, pivot_, sizeDelta_); }
  void SetAnchors(Vec2 min, Vec2 max) { SetLayout(min, max, pivot_, sizeDelta_); }
  void SetPivot(Vec2 v) { SetLayout(anchorMin_, anchorMax_, v, sizeDelta_); }
  void SetSizeDelta(Vec2 v) { SetLayout(anchorMin_, anchorMax_, pivot_, v); }
  void SetAnchoredPosition(Vec2 p);
  // Anchors at the parent's corners with these insets (left, top, right, bottom).
  void Stretch(float left = 0.f, float top = 0.f, float right = 0.f, float bottom = 0.f);
  // Fixed size placed with its top-left corner at (x, y) of the parent's rectangle.
  void Place(float x, float y, float width, float height);

  // The rectangle in the parent's layout space (scales not applied).
  Rect rect() const { Refresh(); return rect_; }
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // Local layout to canvas, with this element's and its ancestors' scales.
  Affine2 toCanvas() const { Refresh(); return toCanvas_; }
  // Where the element is drawn on the canvas.
  Rect canvasRect() const { Refresh(); return canvasRect_; }
  // The centre of canvasRect in world units through the main camera (the canvas point itself
  // when there is no camera).
  Vec3 worldCenter() const;
  RectTransform* parentRect() const;

 private:
  void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);
  // The three rectangles are kept until anything they could depend on changes: a layout setter
  // or a move or scale of a laid-out element (Transform::layoutVersion), a parent change
  // (Transform::hierarchyVersion) or a Destroy (a destroyed RectTransform no longer counts as
  // a parent's rectangle). Any such change anywhere recomputes on the next read, so a tween
  // moving a panel is seen in the same frame.
  static uint64_t LayoutStamp() {
    return Transform::layoutVersion() + Transform::hierarchyVersion() + Object::destroyedCount();
  }
  void Refresh() const {
    if (stamp_ != LayoutStamp()) Recompute();
  }
  void Recompute() const;

  mutable uint64_t stamp_ = ~uint64_t{0};
  mutable Rect rect_{};
  mutable Rect canvasRect_{};
  mutable Affine2 toCanvas_{};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
