#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/DrawRevision.h"

namespace engine {

class GameObject;

// Fades and locks a whole UI subtree: alpha multiplies down the hierarchy, and a group that is
// not interactable (or does not block raycasts) switches its subtree's controls off.
class CanvasGroup : public Component {
 public:
  static constexpr uint32_t kKind = ComponentKind::kCanvasGroup;
  using KindOwner = CanvasGroup;
  CanvasGroup() { AddKind(kKind); }

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { DrawRevision::Assign(alpha_, a < 0.f ? 0.f : (a > 1.f ? 1.f : a)); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) {
    if (v != interactable_) ++stateVersion_;
    interactable_ = v;
  }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

  // The product of the enabled groups' alphas from this object up.
  static float AlphaAt(const GameObject* go);
  // False when an enabled group on this object or above is not interactable.
  static bool InteractableAt(const GameObject* go);
  static bool BlocksRaycastsAt(const GameObject* go);
  // Counts changes of any group's interactable state (a flag, or a group turning on or off),
  // so controls can cache InteractableAt.
  static uint64_t stateVersion() { return stateVersion_; }

  void OnEnable() override { ++stateVersion_; }
  void OnDisable() override { ++stateVersion_; }

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  static inline uint64_t stateVersion_ = 0;
};

// Clips its children's drawing (and hit tests) to its own rectangle: the viewport of a scroll
// view.
class RectMask : public Component {
 public:
  static constexpr uint32_t kKind = ComponentKind::kRectMask;
  using KindOwner = RectMask;
  RectMask() { AddKind(kKind); }
};

}  // namespace engine
