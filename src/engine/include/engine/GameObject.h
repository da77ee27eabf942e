#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

// A named object in a scene: a Transform, a tag, an active flag and components. The scene
// owns it; it is freed at the end of the frame in which it is destroyed.
class GameObject final : public Object {
 public:
  // Creates an object in the active scene, or under `parent` (in the parent's scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  Transform* transform() const { return transform_; }
  // The key of the scene the object belongs to ("" before any scene was loaded,
  // "DontDestroyOnLoad" for persistent objects).
  const std::string& sceneName() const;

  // Adds a component whose scene fields `init` sets before its Awake runs: the component is
  // attached (gameObject() works inside init), init(component) runs, then it wakes as
  // AddComponent would (at once on an active object, at the first activation otherwise).
  //   auto* reg = go->AddComponent<PoolFxRegister>([](PoolFxRegister& r) { r.poolData = {...}; });
  template <class T, class Init>
    requires std::is_invocable_v<Init&, T&>
  T* AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has a Transform");
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Attach(std::move(owned), /*activate=*/false);
    init(*raw);
    Activate(raw);
    return raw;
  }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has a Transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // The live component as a T, or nullptr: a bit test for the kinds that own a bit.
  template <class T>
  static T* As(Component* c) {
    if (c->IsDestroyed()) return nullptr;
    if constexpr (detail::OwnsKind<T>)
      return c->HasKind(T::kKind) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  // This object first, then up the parent chain; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int i = 0, n = childObjectCount(); i < n; ++i) {
      const GameObject* child = childObject(i);
      if (child->IsDestroyed()) continue;
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  // Every live component, in the order they were added (the Transform first).
  std::vector<Component*> components() const;
  // The same without building a list (per-frame paths): indexes stay valid while components are
  // added, and componentAt answers nullptr for one already destroyed.
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* componentAt(int index) const;
  // The hierarchy seen from objects (the same as through transform()).
  GameObject* parentObject() const;
  int childObjectCount() const;
  GameObject* childObject(int index) const;

 private:
  friend class World;
  friend class Transform;
  GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component, bool activate = true);
  // Wakes a component attached without activation (when this object is active in the hierarchy).
  void Activate(Component* component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return;
    for (const auto& c : components_)
      if (T* t = As<T>(c.get())) out.push_back(t);
    for (int i = 0, n = childObjectCount(); i < n; ++i)
      childObject(i)->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  int sceneId_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the end of the frame; the target reads as destroyed from the call on.
// Destroying a GameObject destroys its children and components with it.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(const Ref<GameObject>& object) { Destroy(object.get()); }
// Moves the object's root to the persistent scene, which survives scene loads.
void DontDestroyOnLoad(GameObject* object);

namespace detail {
std::vector<GameObject*> LiveObjects();
}

// The first live component of type T on an object active in the hierarchy, among all loaded
// scenes (persistent objects included), in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* go : detail::LiveObjects()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* go : detail::LiveObjects()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (T* c : go->GetComponents<T>()) out.push_back(c);
  }
  return out;
}
// The first live, active object with this name / tag.
GameObject* FindGameObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/Transform.h"
