#pragma once

#include <cstdint>

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawRevision.h"
#include "engine/Math.h"

namespace engine {

// Position, scale and rotation (degrees about the screen axis) relative to the parent, and the
// object's place in the hierarchy. World values are derived from the parent chain.
class Transform final : public Component {
 public:
  Transform();

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  // The product of the scales up the chain (rotation ignored).
  Vec3 lossyScale() const;
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  float rotation() const;
  void SetRotation(float worldDegrees);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when worldPositionStays, else the local ones.
  // A parent that is this transform or one of its descendants is refused (logged).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  // Counts every parent change anywhere, so caches of what lies above an object know when to
  // look again.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }
  // Counts changes of the local position or scale of objects holding a rectangle layout (a
  // component of ComponentKind::kRectTransform), and the layout changes such components report
  // through TouchLayout, so cached canvas rectangles know when to look again.
  static uint64_t layoutVersion() { return layoutVersion_; }
  static void TouchLayout() {
    ++layoutVersion_;
    DrawRevision::Touch();
  }
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  const std::vector<Transform*>& children() const { return children_; }

 private:
  static inline uint64_t hierarchyVersion_ = 0;
  static inline uint64_t layoutVersion_ = 0;
  void PlacementChanged();
  friend class GameObject;
  friend class World;

  Vec3 localPosition_{};
  Vec3 localScale_{1.f, 1.f, 1.f};
  float localRotation_ = 0.f;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
