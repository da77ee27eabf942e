/*
 * Keeps the life cycle of game objects and their components, from creation to freed memory. Attach
 * hands a component to its object and, when that object is active, runs Awake and OnEnable and
 * queues Start; RunStarts then marks it started, which lets it join the lists RunUpdate walks.
 * Destroying works in two steps: the Destroy calls only mark and queue, and FlushDestroys later
 * runs the closing hooks and frees the memory. In between, raw pointers in the lists stay valid,
 * so each loop tests the flags instead of expecting entries to vanish.
 */
#include "World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/DrawRevision.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
const std::string kPersistentName = "DontDestroyOnLoad";
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextInstanceId++) {}

World& World::Get() {
  static World world;
  return world;
}

GameObject* World::NewObject(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->sceneId_ = activeSceneId;
  objects_.push_back(std::move(owned));
  auto t = std::make_unique<Transform>();
  // Set before Attach, since the hierarchy walks in World read transform_ without a null test.
  go->transform_ = t.get();
  Attach(go, std::move(t));
  return go;
}

// With activate false the component gets its place in the order but no Awake until
// ActivateComponent is called for it. One added to an already destroyed object is marked destroyed
// too and gets neither hooks nor an order number; it is freed along with the object.
void World::Attach(GameObject* go, std::unique_ptr<Component> component, bool activate) {
  Component* c = component.get();
  DrawRevision::Touch();
  c->gameObject_ = go;
  go->componentKinds_ |= c->kinds_;
  go->components_.push_back(std::move(component));
  if (go->IsDestroyed()) {
    c->MarkDestroyed();
    return;
  }
  c->attachOrder_ = ++attachCount_;
  if (c->updates_) behaviours_.push_back(c);
  if (activate && go->activeInHierarchy()) ActivateComponent(c);
}

// Can be called repeatedly: awoken_, enableCalled_ and startQueued_ let each hook through once.
// They are set before the hook runs, so a hook that leads back here does not run itself again.
// Awake also runs for a disabled component on an active object; OnEnable needs enabled_.
void World::ActivateComponent(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->IsDestroyed() || !go->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Tested afresh because Awake may have disabled or destroyed the component or hidden its object.
  if (c->enabled_ && !c->enableCalled_ && !c->IsDestroyed() && go->activeInHierarchy()) {
    c->enableCalled_ = true;
    // Has an effect only for a component that was started earlier and is now enabled again; a new
    // one joins the lists from RunStarts.
    CallsGained(c);
    c->OnEnable();
  }
  QueueStart(c);
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_ || !c->updates_ || c->IsDestroyed()) return;
  c->startQueued_ = true;
  pendingStart_.emplace_back(c);
}

void World::HierarchyActiveChanged(GameObject* go, bool active) {
  // Hooks may change the hierarchy under us: re-check at every node and walk copies.
  if (go->IsDestroyed() || go->activeInHierarchy() != active) return;
  // Walks by index and reads the size each round, because a hook may attach components and make
  // the vector move its storage.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->IsDestroyed()) continue;
    if (active) {
      if (!go->activeInHierarchy()) break;
      ActivateComponent(c);
    } else {
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        CallsLost();
        c->OnDisable();
      }
      Routines::StopAll(c);
    }
  }
  std::vector<Transform*> children = go->transform_->children_;
  // A child switched off by itself was inactive before and stays so, hence its whole branch is
  // passed over.
  for (Transform* child : children)
    if (child->gameObject_->activeSelf_) HierarchyActiveChanged(child->gameObject_, active);
}

void World::MarkSubtree(GameObject* go) {
  if (go->IsDestroyed()) return;
  go->MarkDestroyed();
  for (auto& c : go->components_) {
    c->MarkDestroyed();
    Routines::StopAll(c.get());
  }
  for (Transform* child : go->transform_->children_) MarkSubtree(child->gameObject_);
}

// Only the top object is queued. Its descendants are marked with it, so destroying one of them
// afterwards returns early and nothing is finalized twice.
void World::DestroyObject(GameObject* go) {
  if (!go || go->IsDestroyed()) return;
  DrawRevision::Touch();
  MarkSubtree(go);
  destroyQueue_.push_back(go);
}

void World::DestroyComponent(Component* c) {
  if (!c || c->IsDestroyed()) return;
  if (dynamic_cast<Transform*>(c)) {
    LogWarning("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  DrawRevision::Touch();
  c->MarkDestroyed();
  Routines::StopAll(c);
  destroyQueue_.push_back(c);
}

void World::SetSubtreeScene(GameObject* go, int sceneId) {
  go->sceneId_ = sceneId;
  for (Transform* child : go->transform_->children_) SetSubtreeScene(child->gameObject_, sceneId);
}

// Looking at roots is enough, as children go with their root. DestroyObject leaves objects_
// unchanged, so the loop can call it directly.
void World::DestroyScene(int sceneId) {
  for (const auto& go : objects_)
    if (go->sceneId_ == sceneId && !go->transform_->parent_) DestroyObject(go.get());
}

void World::RunStarts() {
  // Components added by a Start are started in the same step.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the test below, so a component that is disabled now can be queued again
      // when it is next activated.
      c->startQueued_ = false;
      if (c->started_ || !c->enableCalled_) continue;
      // Must come before CallsGained, which turns away components that are not started.
      c->started_ = true;
      CallsGained(c);
      c->Start();
    }
  }
}

void World::InsertCall(std::vector<Component*>& list, Component* c) {
  auto at = std::lower_bound(list.begin(), list.end(), c->attachOrder_,
                             [](const Component* a, uint64_t order) { return a->attachOrder_ < order; });
  if (at != list.end() && *at == c) return;  // still there from before it was disabled
  const size_t index = static_cast<size_t>(at - list.begin());
  list.insert(at, c);
  // Keeps the pass on its current component. With orders 2, 5, 9 and the pass at index 1 (order
  // 5), inserting order 3 lands at index 1 and moves the pass to 2, still order 5; otherwise 5
  // would be called twice. Inserting order 7 lands at index 2 and is simply met next.
  if (passList_ == &list && index <= passIndex_) ++passIndex_;
}

void World::CallsGained(Component* c) {
  if (!c->updates_ || !c->started_ || !c->enableCalled_ || c->IsDestroyed()) return;
  if (!c->skipUpdate_) InsertCall(updaters_, c);
  if (!c->skipLateUpdate_) InsertCall(lateUpdaters_, c);
}

// Must not run during a pass: erasing entries would shift the list under passIndex_. RunUpdate
// therefore only sets pruneDue_ on the way and prunes after the loop.
void World::PruneCalls() {
  auto gone = [](const Component* c) { return !c->started_ || !c->enableCalled_ || c->IsDestroyed(); };
  std::erase_if(updaters_, [&](const Component* c) { return gone(c) || c->skipUpdate_; });
  std::erase_if(lateUpdaters_, [&](const Component* c) { return gone(c) || c->skipLateUpdate_; });
  pruneDue_ = false;
}

void World::RunUpdate(bool late) {
  const std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
  // What a call changes takes effect from the next component on: one disabled or destroyed
  // meanwhile is skipped by the test below, one enabled again joins the list (and is met if it
  // comes later), components attached meanwhile wait for their Start.
  passList_ = &list;
  for (passIndex_ = 0; passIndex_ < list.size(); ++passIndex_) {
    Component* c = list[passIndex_];
    if (!c->started_ || !c->enableCalled_ || c->IsDestroyed()) continue;
    if (late) {
      if (!c->skipLateUpdate_) c->LateUpdate();
      if (c->skipLateUpdate_) pruneDue_ = true;  // the base hook ran: the class has none
    } else {
      if (!c->skipUpdate_) c->Update();
      if (c->skipUpdate_) pruneDue_ = true;
    }
  }
  passList_ = nullptr;
  if (pruneDue_) PruneCalls();
}

void World::FinalizeObject(GameObject* go) {
  // Hooks of the whole subtree first, then the root leaves its (possibly live) parent.
  std::vector<GameObject*> subtree{go};
  // The list grows while it is walked, which gives parents before their children: A with children
  // B and C, and D under B, yields A, B, C, D.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform_->children_)
      subtree.push_back(child->gameObject_);
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      // A component that never had Awake gets no OnDestroy either.
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
  // Only the top object is unlinked, since a surviving parent would otherwise keep a pointer to
  // freed memory. Links inside the subtree can stay because all of it is freed together.
  if (Transform* parent = go->transform_->parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
    go->transform_->parent_ = nullptr;
  }
  for (GameObject* o : subtree) finalized_.push_back(o);
}

void World::FinalizeComponent(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Ownership moves to the graveyard instead of ending here, because behaviours_ and the call
      // lists may still point to the component until FlushDestroys has pruned them.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void World::FlushDestroys() {
  // OnDestroy may destroy more: loop until nothing is queued.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o))
        FinalizeObject(go);
      else
        FinalizeComponent(static_cast<Component*>(o));
    }
  }
  if (finalized_.empty() && graveyard_.empty()) return;
  // The tests read the components themselves, so this too has to happen before anything is freed.
  std::erase_if(behaviours_, [](Component* c) { return c->IsDestroyed(); });
  PruneCalls();  // before the memory goes
  graveyard_.clear();
  if (!finalized_.empty()) {
    std::unordered_set<GameObject*> dead(finalized_.begin(), finalized_.end());
    finalized_.clear();
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return dead.count(p.get()) > 0; });
  }
}

void World::Clear() {
  // Closing hooks may create new objects, so up to four rounds are made. Whatever is left after
  // that is freed below without its hooks.
  for (int pass = 0; pass < 4 && !objects_.empty(); ++pass) {
    for (const auto& go : objects_)
      if (!go->transform_->parent_) DestroyObject(go.get());
    FlushDestroys();
  }
  objects_.clear();
  behaviours_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  pruneDue_ = false;
  pendingStart_.clear();
  destroyQueue_.clear();
  graveyard_.clear();
  finalized_.clear();
  activeSceneId = 0;
  activeSceneName.clear();
  nextSceneId = 1;
}

// Objects marked but not yet freed are left out. The returned pointers own nothing and hold only
// until a flush frees their objects.
std::vector<GameObject*> World::LiveObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& go : objects_)
    if (!go->IsDestroyed()) out.push_back(go.get());
  return out;
}

// Any scene other than the persistent and the active one gives an empty name. That string is
// static because the result is a reference.
const std::string& World::SceneName(int sceneId) const {
  if (sceneId == kPersistentScene) return kPersistentName;
  static const std::string empty;
  return sceneId == activeSceneId ? activeSceneName : empty;
}

namespace detail {
std::vector<GameObject*> LiveObjects() { return World::Get().LiveObjects(); }
}  // namespace detail

}  // namespace engine
