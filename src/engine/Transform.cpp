/*
 * Keeps a tree of local positions, scales and rotations about the z axis, and derives world values
 * by walking the parent links on each call, with no cached matrices. Setters for world values
 * convert to local ones through the parent and then use the local setters, which mark the picture
 * as changed. SetParent relinks the tree and can keep the world placement, while the order of
 * children serves as the order of siblings.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "World.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
[[gnu::noinline]] Vec3 RotateBy(Vec3 p, float degrees) {
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// Most transforms are not rotated: that test stays in the caller's loop.
inline Vec3 Rotate(Vec3 p, float degrees) { return degrees == 0.f ? p : RotateBy(p, degrees); }
// A scale of zero has no inverse; returning 0 keeps infinities and NaN out of the placement.
float SafeDiv(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

Transform::Transform() { updates_ = false; }

Vec3 Transform::TransformPoint(Vec3 p) const {
  // Each level, this one first, places the point in its parent's space.
  for (const Transform* t = this; t; t = t->parent_) {
    // The order is scale, rotate, move. The point (1, 0) under scale 2, rotation 90 and position
    // (5, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec3 scaled{p.x * t->localScale_.x, p.y * t->localScale_.y, p.z * t->localScale_.z};
    p = Rotate(scaled, t->localRotation_) + t->localPosition_;
  }
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The root's level first, down to this one: the chain is gathered on the stack (a deeper
  // hierarchy hands the part above to the same function).
  constexpr int kDepth = 32;
  const Transform* chain[kDepth];
  int n = 0;
  const Transform* above = this;
  // At a depth of 40 the 32 lowest levels are gathered here, and the remaining 8 are handled by
  // the recursive call below.
  for (; above && n < kDepth; above = above->parent_) chain[n++] = above;
  Vec3 q = above ? above->InverseTransformPoint(world) : world;
  while (n > 0) {
    const Transform* t = chain[--n];
    // Undoes TransformPoint in reverse order: (5, 2) minus (5, 0) is (0, 2), turned by -90 it is
    // (2, 0), and divided by scale 2 it is (1, 0) again.
    q = Rotate(q - t->localPosition_, -t->localRotation_);
    const Vec3 s = t->localScale_;
    if (s.x == 1.f && s.y == 1.f && s.z == 1.f) continue;  // a division by 1 changes nothing
    q = {SafeDiv(q.x, s.x), SafeDiv(q.y, s.y), SafeDiv(q.z, s.z)};
  }
  return q;
}

Vec3 Transform::position() const {
  // The own position is already in the parent's space, so the walk starts at the parent and leaves
  // out the own scale and rotation.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetLocalPosition(Vec3 p) {
  // An unchanged value returns early, so setting the same position each frame does not count as a
  // change.
  if (p == localPosition_) return;
  localPosition_ = p;
  PlacementChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  PlacementChanged();
}

void Transform::SetLocalRotation(float degrees) { DrawRevision::Assign(localRotation_, degrees); }

void Transform::PlacementChanged() {
  DrawRevision::Touch();
  // World objects move every frame; only a move of a laid-out element touches the layouts.
  if (gameObject_ && (gameObject_->componentKinds() & ComponentKind::kRectTransform)) ++layoutVersion_;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 Transform::lossyScale() const {
  // Multiplies the scales axis by axis and ignores rotations between the levels, so it is an
  // approximation under a rotated parent with uneven scale.
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  // Angles simply add up along the chain: for 90 degrees in the world under a parent at 30, the
  // local angle becomes 60.
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.f));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf starts at the transform itself, so this refuses both a descendant and the transform
  // as its own parent, either of which would make the parent walks endless.
  if (newParent && newParent->IsChildOf(this)) {
    LogError("SetParent: '" + gameObject()->name() + "' cannot become a child of itself or of its descendant");
    return;
  }
  ++hierarchyVersion_;
  DrawRevision::Touch();
  GameObject* go = gameObject();
  // Active state and world placement are read before relinking, because afterwards they would be
  // computed through the new parent.
  bool wasActive = go->activeInHierarchy();
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scale = lossyScale();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    // The whole subtree moves to the scene of its new parent; detaching to no parent leaves the
    // scene as it was.
    World::Get().SetSubtreeScene(go, newParent->gameObject()->sceneId_);
  }

  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // A world scale of 2 under a parent of scale 4 needs a local scale of 0.5. An axis on which
    // the parent has scale 0 gets 0.
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1.f, 1.f, 1.f};
    SetLocalScale({SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)});
  }
  // A live object never sits under a destroyed one: it goes with its new parent.
  if (newParent && newParent->IsDestroyed()) {
    World::Get().DestroyObject(go);
    return;
  }
  bool nowActive = go->activeInHierarchy();
  // Reported only when the effective state really changed, for instance when an active object
  // moves under an inactive parent.
  if (nowActive != wasActive && !go->IsDestroyed()) World::Get().HierarchyActiveChanged(go, nowActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  // For "a/b" the head is "a" and the rest is searched below it. Without a slash the head is the
  // whole name.
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* child : children_) {
    if (child->IsDestroyed() || child->gameObject()->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // If the rest is not found here, the loop goes on to later siblings, so several children may
    // share the name of the head.
    if (Transform* found = child->Find(name.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int before = GetSiblingIndex();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index counts positions among the other siblings. Moving A to
  // 2 in [A, B, C] leaves [B, C] and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  // Siblings draw in this order: a real move changes the picture.
  if (index != before) DrawRevision::Touch();
}

void Transform::SetAsLastSibling() {
  // The count still includes this child, so it is one too high and the clamp brings it to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
