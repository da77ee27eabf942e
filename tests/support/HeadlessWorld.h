#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine::testing {

// A fresh headless engine for one test: a temporary private folder (removed afterwards), the
// random generator seeded, a fixed step of 1/60 s. Pointer calls take canvas coordinates
// (720x1280, origin top-left) and run one frame each, so the frame they ran in sees the event.
class HeadlessWorld {
 public:
  static constexpr float kStep = 1.f / 60.f;

  explicit HeadlessWorld(uint32_t seed = 12345, float step = kStep);
  ~HeadlessWorld();
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  // Runs n frames of the fixed step.
  void Step(int frames = 1);
  // Runs whole frames until at least `seconds` of game time (at time scale 1) have passed.
  void Advance(float seconds);
  // Runs frames until the condition holds or maxFrames ran; true when it held.
  template <class Pred>
  bool StepUntil(Pred condition, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  void PointerDown(float canvasX, float canvasY);
  void PointerMove(float canvasX, float canvasY);
  void PointerUp(float canvasX, float canvasY);
  // Down in one frame, up in the next.
  void Tap(float canvasX, float canvasY);

  const std::string& dataDir() const { return dataDir_; }
  float step() const { return step_; }
  // Every line logged since the world was made, and those of one level.
  const std::vector<std::string>& logLines() const { return lines_; }
  int CountLog(LogLevel level) const;
  bool Logged(std::string_view fragment) const;

 private:
  std::string dataDir_;
  float step_;
  int listener_ = 0;
  std::vector<std::string> lines_;
  std::vector<LogLevel> levels_;
};

}  // namespace engine::testing
