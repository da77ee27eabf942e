#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop advances it. deltaTime is the frame's real step clamped to
// maxDeltaTime() and multiplied by timeScale(); the unscaled values ignore the scale.
class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float smoothDeltaTime() { return smoothDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  // Real seconds since Engine::Init; in a fixed-step (headless) run it is the sum of the
  // unscaled steps, so headless runs are reproducible.
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  // Seconds of the wall clock (monotonic) since Engine::Init, in every run: what a device's
  // clock moves by while the game runs, also when headless frames run faster or slower than
  // it. Request stamps, the save's stamp and limits that wait for a server count on it.
  static double wallSinceStartup();
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  static float maxDeltaTime() { return maxDeltaTime_; }
  static void SetMaxDeltaTime(float seconds) { maxDeltaTime_ = seconds > 0.f ? seconds : 0.f; }
  static int64_t frameCount() { return frameCount_; }

  // Engine internals.
  static void Reset();
  static void Advance(float unscaledStep, double realtimeNow);

 private:
  static inline float deltaTime_ = 0.f;
  static inline float smoothDeltaTime_ = 0.f;
  static inline double time_ = 0.0;
  static inline float unscaledDeltaTime_ = 0.f;
  static inline double unscaledTime_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline float timeScale_ = 1.f;
  static inline float maxDeltaTime_ = 1.f / 3.f;
  static inline int64_t frameCount_ = 0;
};

}  // namespace engine
