/*
 * Keeps the frame clocks, which Advance moves once per call from the step it is given. Unscaled
 * time takes the full step and game time the capped, scaled one: after a one-second stall at scale
 * 1 they grow by 1 and 1/3.
 */
#include "engine/Time.h"

#include <chrono>

#include <algorithm>

namespace engine {

namespace {
std::chrono::steady_clock::time_point& WallStart() {
  static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}
}  // namespace

double Time::wallSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart()).count();
}

void Time::Reset() {
  WallStart() = std::chrono::steady_clock::now();
  deltaTime_ = smoothDeltaTime_ = unscaledDeltaTime_ = 0.f;
  time_ = unscaledTime_ = realtime_ = 0.0;
  timeScale_ = 1.f;
  maxDeltaTime_ = 1.f / 3.f;
  frameCount_ = 0;
}

void Time::Advance(float unscaledStep, double realtimeNow) {
  ++frameCount_;
  unscaledDeltaTime_ = std::max(0.f, unscaledStep);
  unscaledTime_ += unscaledDeltaTime_;
  // A long stall (debugger, swapped-out app) must not turn into one giant game step.
  deltaTime_ = std::min(unscaledDeltaTime_, maxDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  // Moves a fifth of the way to the new step: from 0.010, a 0.020 step gives 0.012. The first
  // frame has no history, so it is taken whole.
  smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + 0.2f * (deltaTime_ - smoothDeltaTime_);
  realtime_ = realtimeNow;
}

}  // namespace engine
