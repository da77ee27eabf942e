/*
 * Works out UI rectangles from anchors, pivot, size delta and the position held in Transform.
 * Setters change the inputs and mark layouts as changed; Recompute then derives the local rect,
 * the transform to the canvas and the canvas rect together and stamps them. A rect with no parent
 * RectTransform lays out against the whole canvas.
 */
#include "engine/RectTransform.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent, Vec2 size) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  return rt;
}

Vec2 RectTransform::anchoredPosition() const { return transform()->localPosition().xy(); }

// The anchored position is the x and y of the local position; z is kept.
void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3 l = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
  // Equal values return early, so repeating a layout each frame does not make cached rects stale.
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ && sizeDelta == sizeDelta_) return;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  Transform::TouchLayout();
}

// Arguments are margins from the parent's edges. In a parent 200 wide, left 10 and right 30 give
// width 160 and offset -10, so the rect runs from 10 to 170.
void RectTransform::Stretch(float left, float top, float right, float bottom) {
  SetLayout({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-(left + right), -(top + bottom)});
  SetAnchoredPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

// Anchors and pivot all sit at the parent's top-left, so x and y are the rect's own top-left
// corner.
void RectTransform::Place(float x, float y, float width, float height) {
  SetLayout({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {width, height});
  SetAnchoredPosition({x, y});
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Recompute() const {
  // Parents first (their own caches answer when still current); the stamp is taken before, so
  // a change made meanwhile is not mistaken for included.
  const uint64_t stamp = LayoutStamp();
  RectTransform* parent = parentRect();
  Rect pr = parent ? parent->rect() : Rect{0.f, 0.f, float(Screen::kCanvasWidth), float(Screen::kCanvasHeight)};
  // Children lay out in their parent's own space, whose origin is the parent's top-left.
  if (parent) pr.x = pr.y = 0.f;
  Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  // With both anchors at one point the size is the delta alone; with spread anchors the delta is
  // added to the span.
  Vec2 size = (amax - amin) + sizeDelta_;
  Vec2 ref = amin + Vec2{(amax.x - amin.x) * pivot_.x, (amax.y - amin.y) * pivot_.y} + anchoredPosition();
  const Rect r{ref.x - size.x * pivot_.x, ref.y - size.y * pivot_.y, size.x, size.y};

  Affine2 outer;
  if (parent) {
    Rect p = parent->rect();
    // The parent's own space starts at its top-left corner.
    outer = Affine2{1.f, 1.f, p.x, p.y}.Then(parent->toCanvas());
  }
  Vec3 s = transform()->localScale();
  Vec2 pv{r.x + r.width * pivot_.x, r.y + r.height * pivot_.y};
  // Scales about the pivot, which stays put: with the pivot at 50 and scale 2 the offset is -50,
  // so 50 maps to 50 and 60 to 70.
  Affine2 self{s.x, s.y, pv.x - pv.x * s.x, pv.y - pv.y * s.y};
  rect_ = r;
  toCanvas_ = self.Then(outer);
  canvasRect_ = toCanvas_.Apply(rect_);
  stamp_ = stamp;
}

// Without a main camera the canvas point itself is returned, at z 0.
Vec3 RectTransform::worldCenter() const {
  Vec2 c = canvasRect().center();
  if (const Camera* cam = Camera::main()) return cam->CanvasToWorldPoint(c);
  return {c.x, c.y, 0.f};
}

}  // namespace engine
