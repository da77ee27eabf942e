/*
 * Creates objects from factories registered under a key, either directly through Create or
 * deferred through Instantiate. A deferred request is stamped with the current frame, and
 * ProcessPending serves it in a later one, then passes the object to the callback.
 */
#include "engine/Templates.h"

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// hasParent records that a parent was asked for, so a parent that died can be told from a request
// for none.
struct Request {
  std::string key;
  bool hasParent = false;
  Ref<Transform> parent;
  std::function<void(GameObject*)> done;
  int64_t frame = 0;
};
std::map<std::string, Templates::Factory, std::less<>> g_factories;
std::vector<Request> g_pending;
}  // namespace

void Templates::Register(std::string key, Factory factory) { g_factories[std::move(key)] = std::move(factory); }

bool Templates::Has(std::string_view key) { return g_factories.find(key) != g_factories.end(); }

void Templates::Instantiate(std::string key, Transform* parent, std::function<void(GameObject*)> done) {
  // An unknown key is dropped with a warning, and its callback is not called.
  if (!Has(key)) {
    LogWarning("Templates: no template registered for key '" + key + "'");
    return;
  }
  g_pending.push_back({std::move(key), parent != nullptr, Ref<Transform>(parent), std::move(done), Time::frameCount()});
}

GameObject* Templates::Create(std::string_view key, Transform* parent) {
  auto it = g_factories.find(key);
  if (it == g_factories.end()) {
    LogWarning("Templates: no template registered for key '" + std::string(key) + "'");
    return nullptr;
  }
  return it->second(parent);
}

size_t Templates::PendingCount() { return g_pending.size(); }

void Templates::ProcessPending() {
  // Due requests are moved out first, so factories and callbacks may call Instantiate without
  // disturbing the list being walked.
  std::vector<Request> due;
  std::erase_if(g_pending, [&](Request& r) {
    if (r.frame >= Time::frameCount()) return false;  // requested in this frame: the next one
    due.push_back(std::move(r));
    return true;
  });
  for (Request& r : due) {
    if (r.hasParent && !r.parent) continue;  // the parent died while the load was pending
    GameObject* go = Create(r.key, r.parent.get());
    if (r.done) r.done(go);
  }
}

void Templates::Clear() {
  g_factories.clear();
  g_pending.clear();
}

}  // namespace engine
