/*
 * Maps keys to scene builders and switches the active scene, either at once or over several
 * frames. LoadScene runs the optional preparation to its end and then activates, while
 * LoadSceneAsync starts the preparation and returns an operation that ProcessAsync advances.
 * Progress climbs to 0.9, waits there for allowSceneActivation, and reaches 1 when the builder has
 * run. Operations stay in the list until Clear, so the returned pointers remain valid up to then.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "World.h"
#include "engine/Engine.h"
#include "engine/Jobs.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct SceneEntry {
  std::function<void()> builder;
  SceneManager::Preparation prepare;
};
std::map<std::string, SceneEntry, std::less<>> g_builders;
std::vector<std::unique_ptr<AsyncOperation>> g_ops;
int g_asyncFrames = 3;
}  // namespace

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

// Holds a single callback, so a later call replaces an earlier one. After completion the callback
// runs immediately, and an operation that failed does not call it.
void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (done_) {
    if (fn) fn();
    return;
  }
  completed_ = std::move(fn);
}

void SceneManager::Register(std::string key, std::function<void()> builder) {
  g_builders[std::move(key)] = {std::move(builder), nullptr};
}

void SceneManager::Register(std::string key, std::function<void()> builder, Preparation prepare) {
  g_builders[std::move(key)] = {std::move(builder), std::move(prepare)};
}

namespace {

void Activate(std::string_view key, const SceneEntry& entry) {
  World& w = World::Get();
  // The old scene goes before the new id is set, so whatever the builder creates belongs to a
  // fresh scene id.
  w.DestroyScene(w.activeSceneId);
  w.activeSceneId = w.nextSceneId++;
  w.activeSceneName = std::string(key);
  auto builder = entry.builder;  // a builder may register scenes
  if (builder) builder();
}

}  // namespace

bool SceneManager::IsRegistered(std::string_view key) { return g_builders.find(key) != g_builders.end(); }

bool SceneManager::LoadScene(std::string_view key) {
  auto it = g_builders.find(key);
  if (it == g_builders.end()) {
    LogError("LoadScene: no scene registered as '" + std::string(key) + "'");
    return false;
  }
  // Copied out of the map because the preparation may register scenes and so replace this very
  // entry.
  const std::string key_copy = it->first;
  const SceneEntry entry = it->second;
  if (entry.prepare) {
    JobGroup preparation;
    entry.prepare(preparation);
    preparation.Finish();
  }
  Activate(key_copy, entry);
  return true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view key) {
  if (!IsRegistered(key)) {
    LogError("LoadSceneAsync: no scene registered as '" + std::string(key) + "'");
    return nullptr;
  }
  g_ops.push_back(std::make_unique<AsyncOperation>());
  AsyncOperation* op = g_ops.back().get();
  op->key_ = std::string(key);
  if (const auto it = g_builders.find(key); it->second.prepare) {
    op->preparation_ = std::make_unique<JobGroup>();
    auto prepare = it->second.prepare;  // it may register scenes
    prepare(*op->preparation_);
  }
  return op;
}

const AsyncOperation* SceneManager::PendingLoad() {
  // Searched from the back, so with several loads in flight the one requested last is returned.
  for (auto it = g_ops.rbegin(); it != g_ops.rend(); ++it)
    if (!(*it)->done_ && !(*it)->failed_) return it->get();
  return nullptr;
}

const std::string& SceneManager::ActiveSceneName() { return World::Get().activeSceneName; }

// At least 1, because ProcessAsync divides by it.
void SceneManager::SetAsyncLoadFrames(int frames) { g_asyncFrames = std::max(1, frames); }

void SceneManager::ProcessAsync() {
  // With 3 frames each call adds 0.3, so progress reads 0.3, 0.6 and 0.9, and the fourth call at
  // the earliest activates the scene.
  const float stepSize = 0.9f / static_cast<float>(g_asyncFrames);
  const bool realClock = Engine::config().fixedStep <= 0.f;
  // The size is read again on each pass, as a builder or callback may request another load and
  // grow the list; op stays valid because each operation has its own allocation.
  for (size_t i = 0; i < g_ops.size(); ++i) {
    AsyncOperation* op = g_ops[i].get();
    if (op->done_ || op->failed_) continue;
    if (op->progress_ < 0.9f) {
      op->scheduled_ = std::min(0.9f, op->scheduled_ + stepSize);
      // Repeated float additions may stop just short of 0.9, which would cost an extra frame.
      if (0.9f - op->scheduled_ < 1e-4f) op->scheduled_ = 0.9f;
      float progress = op->scheduled_;
      // Under a fixed step, progress follows the frame count alone, so it does not depend on how
      // fast the jobs run.
      if (realClock && op->preparation_) {
        op->preparation_->Collect();
        const float prepared = op->preparation_->done() ? 0.9f : 0.9f * static_cast<float>(op->preparation_->progress());
        // The slower of the two leads: with the schedule at 0.9 and the jobs half done, progress
        // is 0.45.
        progress = std::min(progress, prepared);
      }
      op->progress_ = std::max(op->progress_, progress);
      continue;
    }
    if (!op->allowSceneActivation) continue;
    auto it = g_builders.find(op->key_);
    if (it == g_builders.end()) {
      LogError("LoadSceneAsync: no scene registered as '" + op->key_ + "'");
      op->failed_ = true;
      continue;
    }
    if (op->preparation_) {
      // With a fixed step the jobs may still be unfinished here, and the builder must not run
      // before them.
      op->preparation_->Finish();
      op->preparation_.reset();
    }
    Activate(it->first, SceneEntry(it->second));
    op->progress_ = 1.f;
    op->done_ = true;
    if (op->completed_) {
      // Moved out first, so the operation no longer holds the callback while it runs.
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
