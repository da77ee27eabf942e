#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JobGroup;

// A scene load in progress. Progress runs from 0 to 0.9 over a few frames, holds at 0.9 while
// allowSceneActivation is false, then the scene activates in a frame's scene step and progress
// reads 1 (from that frame on, and only then). The object stays valid until Engine::Shutdown.
// A scene registered with a preparation has it queued on the worker when the load starts:
// with the real clock, progress then also waits for it (0.9 × the share of its work done, never
// ahead of the frame schedule); in a fixed-step run progress keeps the frame schedule, whatever
// the worker's speed, and activation waits for the rest of the preparation, so the run repeats
// exactly. Either way every completion of the preparation has run before the builder.
class AsyncOperation {
 public:
  AsyncOperation();
  ~AsyncOperation();
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneKey() const { return key_; }
  bool allowSceneActivation = true;
  // Called once when the scene has activated (at once when it already has).
  void OnCompleted(std::function<void()> fn);

 private:
  friend class SceneManager;
  std::string key_;
  std::unique_ptr<JobGroup> preparation_;
  float scheduled_ = 0.f;  // the frame schedule
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
  std::function<void()> completed_;
};

// Scenes are built by registered builder functions keyed by scene key. Loading one destroys
// every object of the current scene (at the end of the frame, like any Destroy) except the
// persistent ones, makes the new scene active and runs its builder.
class SceneManager {
 public:
  using Preparation = std::function<void(JobGroup&)>;
  static void Register(std::string key, std::function<void()> builder);
  // `prepare` queues the scene's work that needs no engine object (decoding, reading tables)
  // before the builder runs; LoadScene waits for it, LoadSceneAsync overlaps it with the frames
  // of the load.
  static void Register(std::string key, std::function<void()> builder, Preparation prepare);
  static bool IsRegistered(std::string_view key);
  // Loads at once; false (and an error line) for an unknown key.
  static bool LoadScene(std::string_view key);
  // nullptr for an unknown key.
  static AsyncOperation* LoadSceneAsync(std::string_view key);
  static const std::string& ActiveSceneName();
  // The most recent asynchronous load that has not activated yet; nullptr when none runs.
  static const AsyncOperation* PendingLoad();
  // Frames an asynchronous load takes to reach 0.9 (at least 1).
  static void SetAsyncLoadFrames(int frames);

  // Engine internals.
  static void ProcessAsync();
  static void Clear();
};

}  // namespace engine
