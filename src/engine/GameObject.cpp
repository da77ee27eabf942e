/*
 * Implements scene objects as a thin layer over World, which creates them, attaches and activates
 * their components and destroys them. An object works out for itself whether it is active: its own
 * flag and those of its ancestors, reached through the transform, must all be set. Lookups by name
 * or tag scan the world's live objects and return the first active match.
 */
#include "engine/GameObject.h"

#include "World.h"
#include "engine/DrawRevision.h"
#include "engine/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& w = World::Get();
  GameObject* go = w.NewObject(std::move(name));
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool activate) {
  World::Get().Attach(this, std::move(component), activate);
}

void GameObject::Activate(Component* component) {
  // Does nothing while the object or an ancestor is inactive.
  if (activeInHierarchy()) World::Get().ActivateComponent(component);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->parentObject())
    if (!go->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  DrawRevision::Touch();
  // Compared with the state after the change: under an inactive parent, flipping this flag has no
  // effect on the hierarchy, so World is not told.
  bool before = activeInHierarchy();
  activeSelf_ = active;
  if (IsDestroyed()) return;
  if (activeInHierarchy() != before) World::Get().HierarchyActiveChanged(this, !before);
}

const std::string& GameObject::sceneName() const { return World::Get().SceneName(sceneId_); }

Component* GameObject::componentAt(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  Component* c = components_[static_cast<size_t>(index)].get();
  // A destroyed component can still hold its slot, so even an index within range may give nullptr.
  return c->IsDestroyed() ? nullptr : c;
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  for (const auto& c : components_)
    if (!c->IsDestroyed()) out.push_back(c.get());
  return out;
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

int GameObject::childObjectCount() const { return transform_->childCount(); }

GameObject* GameObject::childObject(int index) const {
  Transform* t = transform_->GetChild(index);
  return t ? t->gameObject() : nullptr;
}

void Destroy(GameObject* object) { World::Get().DestroyObject(object); }

void Destroy(Component* component) { World::Get().DestroyComponent(component); }

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  // The whole tree moves to the persistent scene, even when this is called on a child, because the
  // root is looked up first.
  World::Get().SetSubtreeScene(object->transform()->root()->gameObject(), World::kPersistentScene);
}

GameObject* FindGameObject(std::string_view name) {
  for (GameObject* go : World::Get().LiveObjects())
    if (go->activeInHierarchy() && go->name() == name) return go;
  return nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
  for (GameObject* go : World::Get().LiveObjects())
    if (go->activeInHierarchy() && go->tag() == tag) return go;
  return nullptr;
}

}  // namespace engine
