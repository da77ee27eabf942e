#include "engine/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "World.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::map<std::string, std::function<void()>, std::less<>> g_builders;
std::vector<std::unique_ptr<AsyncOperation>> g_ops;
int g_asyncFrames = 3;
}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (done_) {
    if (fn) fn();
    return;
  }
  completed_ = std::move(fn);
}

void SceneManager::Register(std::string key, std::function<void()> builder) {
  g_builders[std::move(key)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view key) { return g_builders.find(key) != g_builders.end(); }

bool SceneManager::LoadScene(std::string_view key) {
  auto it = g_builders.find(key);
  if (it == g_builders.end()) {
    LogError("LoadScene: no scene registered as '" + std::string(key) + "'");
    return false;
  }
  World& w = World::Get();
  w.DestroyScene(w.activeSceneId);
  w.activeSceneId = w.nextSceneId++;
  w.activeSceneName = it->first;
  auto builder = it->second;  // a builder may register scenes
  if (builder) builder();
  return true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view key) {
  if (!IsRegistered(key)) {
    LogError("LoadSceneAsync: no scene registered as '" + std::string(key) + "'");
    return nullptr;
  }
  g_ops.push_back(std::make_unique<AsyncOperation>());
  g_ops.back()->key_ = std::string(key);
  return g_ops.back().get();
}

const AsyncOperation* SceneManager::PendingLoad() {
  for (auto it = g_ops.rbegin(); it != g_ops.rend(); ++it)
    if (!(*it)->done_ && !(*it)->failed_) return it->get();
  return nullptr;
}

const std::string& SceneManager::ActiveSceneName() { return World::Get().activeSceneName; }

void SceneManager::SetAsyncLoadFrames(int frames) { g_asyncFrames = std::max(1, frames); }

void SceneManager::ProcessAsync() {
  const float stepSize = 0.9f / static_cast<float>(g_asyncFrames);
  for (size_t i = 0; i < g_ops.size(); ++i) {
    AsyncOperation* op = g_ops[i].get();
    if (op->done_ || op->failed_) continue;
    if (op->progress_ < 0.9f) {
      op->progress_ = std::min(0.9f, op->progress_ + stepSize);
      if (0.9f - op->progress_ < 1e-4f) op->progress_ = 0.9f;
      continue;
    }
    if (!op->allowSceneActivation) continue;
    if (!LoadScene(op->key_)) {
      op->failed_ = true;
      continue;
    }
    op->progress_ = 1.f;
    op->done_ = true;
    if (op->completed_) {
      auto fn = std::move(op->completed_);
      fn();
    }
  }
}

void SceneManager::Clear() {
  g_builders.clear();
  g_ops.clear();
  g_asyncFrames = 3;
}

}  // namespace engine
