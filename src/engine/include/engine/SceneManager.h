#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A scene load in progress. Progress runs from 0 to 0.9 over a few frames, holds at 0.9 while
// allowSceneActivation is false, then the scene activates in a frame's scene step and progress
// reads 1. The object stays valid until Engine::Shutdown.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneKey() const { return key_; }
  bool allowSceneActivation = true;
  // Called once when the scene has activated (at once when it already has).
  void OnCompleted(std::function<void()> fn);

 private:
  friend class SceneManager;
  std::string key_;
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
  static void Register(std::string key, std::function<void()> builder);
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
