/*
 * Keeps the process-wide pause and quit flags and tells the scene and outside listeners when they
 * change. Components of active objects hear first, then the registered callbacks in id order. Both
 * listener lists draw ids from one counter, so a single removal call serves either.
 */
#include "engine/Application.h"

#include <map>

#include "World.h"

namespace engine {

namespace {
bool g_paused = false;
bool g_quitting = false;
int g_nextId = 1;
std::map<int, std::function<void(bool)>> g_pauseListeners;
std::map<int, std::function<void()>> g_quitListeners;

// Every live component of every active object, gathered first so hooks may change the scene.
std::vector<Ref<Component>> AllComponents() {
  std::vector<Ref<Component>> out;
  for (GameObject* go : World::Get().LiveObjects())
    if (go->activeInHierarchy())
      for (Component* c : go->components()) out.emplace_back(c);
  return out;
}
}  // namespace

void Application::Pause(bool paused) {
  if (g_paused == paused) return;
  g_paused = paused;
  for (auto& ref : AllComponents())
    if (Component* c = ref.get()) c->OnApplicationPause(paused);
  // Iterates a copy, because a callback may add or remove listeners and erasing from the map
  // itself could invalidate the loop.
  auto listeners = g_pauseListeners;
  for (auto& [id, fn] : listeners) fn(paused);
}

bool Application::isPaused() { return g_paused; }

void Application::Quit() {
  if (g_quitting) return;
  // Set before the hooks run, so a Quit call from inside one returns at once.
  g_quitting = true;
  for (auto& ref : AllComponents())
    if (Component* c = ref.get()) c->OnApplicationQuit();
  auto listeners = g_quitListeners;
  for (auto& [id, fn] : listeners) fn();
}

bool Application::isQuitting() { return g_quitting; }

int Application::AddPauseListener(std::function<void(bool)> fn) {
  g_pauseListeners[g_nextId] = std::move(fn);
  return g_nextId++;
}

int Application::AddQuitListener(std::function<void()> fn) {
  g_quitListeners[g_nextId] = std::move(fn);
  return g_nextId++;
}

void Application::RemoveListener(int id) {
  g_pauseListeners.erase(id);
  g_quitListeners.erase(id);
}

void Application::Reset() {
  g_paused = g_quitting = false;
  g_pauseListeners.clear();
  g_quitListeners.clear();
}

}  // namespace engine
