#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Template factories by key (the addressable prefabs of the game).
class Templates {
 public:
  using Factory = std::function<GameObject*(Transform* parent)>;

  static void Register(std::string key, Factory factory);
  static bool Has(std::string_view key);
  // Creates the object on a later frame (the frame's template step) and then calls `done`
  // with it, on the main thread. An unknown key does nothing but log a warning; a parent
  // destroyed meanwhile cancels the request.
  static void Instantiate(std::string key, Transform* parent, std::function<void(GameObject*)> done = {});
  // Creates the object at once (pools pre-filling); nullptr for an unknown key.
  static GameObject* Create(std::string_view key, Transform* parent = nullptr);
  static size_t PendingCount();

  // Engine internals.
  static void ProcessPending();
  static void Clear();
};

}  // namespace engine
