#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// The engine's object store (private to the engine library): owns every GameObject, keeps the
// per-frame list of components, the pending starts and the deferred destroys.
class World {
 public:
  static constexpr int kPersistentScene = -1;

  static World& Get();

  GameObject* NewObject(std::string name);
  void Attach(GameObject* go, std::unique_ptr<Component> component, bool activate = true);

  // Runs Awake/OnEnable (and queues Start) or OnDisable for the subtree whose active-in-hierarchy
  // state became `active`.
  void HierarchyActiveChanged(GameObject* go, bool active);
  void QueueStart(Component* c);

  void DestroyObject(GameObject* go);
  void DestroyComponent(Component* c);
  void SetSubtreeScene(GameObject* go, int sceneId);
  // Destroys the root objects of one scene.
  void DestroyScene(int sceneId);

  void RunStarts();
  void RunUpdate(bool late);
  void FlushDestroys();
  // Destroys every object at once (hooks included) and frees them.
  void Clear();

  std::vector<GameObject*> LiveObjects() const;
  const std::string& SceneName(int sceneId) const;

  int activeSceneId = 0;
  std::string activeSceneName;
  int nextSceneId = 1;

  // Awake (once), OnEnable and the queued Start of a component whose object is active.
  void ActivateComponent(Component* c);

  // Which components get per-frame calls changed: `c` was enabled or started (it joins the
  // call lists when it is both), or some component was disabled.
  void CallsGained(Component* c);
  void CallsLost() { pruneDue_ = true; }

 private:
  void MarkSubtree(GameObject* go);
  void FinalizeObject(GameObject* go);
  void FinalizeComponent(Component* c);
  void InsertCall(std::vector<Component*>& list, Component* c);
  void PruneCalls();

  std::vector<std::unique_ptr<GameObject>> objects_;

  // Every component that may get per-frame calls, in attach order (the order of the calls).
  std::vector<Component*> behaviours_;
  uint64_t attachCount_ = 0;
  // The part of behaviours_ a frame calls, one list per hook, sorted by attach order: started,
  // enabled, alive and of a class that overrides the hook. Most components of the scene sit in
  // hidden panels or only draw, so a frame walks a few dozen instead of every one. A component
  // joins when it is started and enabled; one disabled, destroyed or found without the hook
  // stays until the next prune, and the pass skips it meanwhile.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  bool pruneDue_ = false;
  // The list a pass walks and where it stands, so a component joining during the pass is met
  // when it comes after the current one and left for the next frame when it comes before.
  const std::vector<Component*>* passList_ = nullptr;
  size_t passIndex_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Object*> destroyQueue_;
  std::vector<std::unique_ptr<Component>> graveyard_;
  std::vector<GameObject*> finalized_;
};

}  // namespace engine
