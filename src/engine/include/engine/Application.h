#pragma once

#include <functional>

namespace engine {

// Pause/resume and quit of the whole application. The platform layer calls Pause on
// minimise, focus loss and the background events; components hear OnApplicationPause and
// OnApplicationQuit.
class Application {
 public:
  // Tells every component of an active object when the state changes (repeated calls are
  // ignored).
  static void Pause(bool paused);
  static bool isPaused();
  // Tells every component of an active object OnApplicationQuit once; the frame loop stops after the frame.
  static void Quit();
  static bool isQuitting();

  // Listeners outside components (services, the app); the id removes them.
  static int AddPauseListener(std::function<void(bool)> fn);
  static int AddQuitListener(std::function<void()> fn);
  static void RemoveListener(int id);

  static void Reset();
};

}  // namespace engine
