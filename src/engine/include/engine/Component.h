#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Bits for the component kinds the frame's own paths look up (the canvas walk, layout, the
// draw lists), so those lookups test a bit instead of a dynamic_cast. A class owns a bit by
// declaring `static constexpr uint32_t kKind` and `using KindOwner = <itself>;` and adding the
// bit in its constructor; its subclasses carry the bit too, and a lookup by a subclass (whose
// KindOwner is not itself) falls back to dynamic_cast.
namespace ComponentKind {
inline constexpr uint32_t kGraphic = 1u << 0;
inline constexpr uint32_t kCanvasGroup = 1u << 1;
inline constexpr uint32_t kRectMask = 1u << 2;
inline constexpr uint32_t kRectTransform = 1u << 3;
inline constexpr uint32_t kSpriteRenderer = 1u << 4;
}  // namespace ComponentKind

namespace detail {
template <class T>
concept OwnsKind = requires {
  { T::kKind } -> std::convertible_to<uint32_t>;
  typename T::KindOwner;
} && std::is_same_v<typename T::KindOwner, T>;
}  // namespace detail

// Behaviour attached to a GameObject. Every hook is optional:
//  - Awake: once, when the object is first active in the hierarchy (at AddComponent when it
//    already is);
//  - OnEnable / OnDisable: each time the component becomes enabled-and-active or stops being so;
//  - Start: once, before the first Update, in the frame's pending-start step;
//  - Update / LateUpdate: every frame while enabled and active;
//  - OnDestroy: at the end of the frame in which Destroy was called (only after Awake ran).
// Routines started on a component end when it is destroyed or its object is deactivated.
class Component : public Object {
 public:
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the component as not needing the per-frame call, so the frame loop
  // stops calling classes that do not override them. An override must not call these.
  virtual void Update() { skipUpdate_ = true; }
  virtual void LateUpdate() { skipLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // The ComponentKind bits of this component's class and its bases.
  uint32_t kinds() const { return kinds_; }
  bool HasKind(uint32_t kind) const { return (kinds_ & kind) != 0; }

  // Starts a routine that ends with this component. Returns an empty handle (and logs a
  // warning) when the object is inactive or destroyed.
  RoutineHandle StartRoutine(Routine routine, RoutineSite where = RoutineSite::Here());
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Shorthands for gameObject()->... (defined in GameObject.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;
  void AddKind(uint32_t kind) { kinds_ |= kind; }

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool startQueued_ = false;
  bool updates_ = true;        // false for Transform, which never gets per-frame calls
  bool skipUpdate_ = false;    // the class does not override Update / LateUpdate
  bool skipLateUpdate_ = false;
  uint32_t kinds_ = 0;
  uint64_t attachOrder_ = 0;  // rank among the world's components: the order of per-frame calls
};

}  // namespace engine

#include "engine/GameObject.h"
