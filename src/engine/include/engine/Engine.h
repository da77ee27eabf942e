#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct EngineConfig {
  // Fixed step in seconds used by RunFrame; 0 measures the real time between frames.
  // Headless runs use a fixed step and run as fast as the CPU allows.
  float fixedStep = 1.f / 60.f;
  // With a fixed step: wait between frames so that the frames' time keeps pace with the wall
  // clock (a headless run that waits for servers), instead of running as fast as possible.
  bool paceToWall = false;
  float maxDeltaTime = 1.f / 3.f;
  bool headless = true;
  std::string dataDir;                 // empty: Storage's own choice
  std::optional<uint32_t> seed;        // seeds Random when given
};

// Points in the frame where other layers plug in their work without editing the core.
enum class Phase {
  FrameStart,  // first thing in a frame: network and other completions
  Input,       // platform events, then the pointer state of the frame is settled
  Animation,   // after the normal tweens: animators and clip events
  Triggers,    // after animation: trigger contacts
  Render,      // last, after deferred destroys
  PointerReady,  // right after the frame's pointer state is settled, before time and Update:
                 // the UI takes the pointer here before the world sees it
};

using SystemId = uint64_t;

// The frame loop. One frame runs, in this order:
//   FrameStart systems -> Input systems, then queued pointer events -> PointerReady systems ->
//   time step ->
//   template completions and scene loads -> pending Start -> Update -> routines ->
//   tweens (normal) -> Animation systems -> Trigger systems -> LateUpdate -> tweens (late) ->
//   deferred destroys -> Render systems.
class Engine {
 public:
  // Starts a fresh engine; a running one is shut down first.
  static void Init(const EngineConfig& config = {});
  // Destroys every object (with OnDisable/OnDestroy), drops routines, tweens, scene and
  // template registrations and systems.
  static void Shutdown();
  static bool IsInitialized();
  static const EngineConfig& config();

  // One frame with the configured fixed step (or the real time since the previous frame).
  static void RunFrame();
  // One frame with this unscaled step in seconds.
  static void Step(float dt);
  // Runs frames until Application::Quit, or until `frames` frames or `seconds` of game time
  // have passed (a limit of 0 or less is no limit). Returns the number of frames run.
  static int64_t Run(int64_t frames = 0, double seconds = 0.0);

  static bool InFrame();

  static SystemId AddSystem(Phase phase, std::function<void()> fn);
  static void RemoveSystem(SystemId id);
  // Shorthand for AddSystem(Phase::FrameStart, fn).
  static SystemId OnFrameStart(std::function<void()> fn) {
    return AddSystem(Phase::FrameStart, std::move(fn));
  }
  // Runs `fn` at the end of every Init from now on (kept across Shutdown), in the order added:
  // a layer registers once and gets its systems back in every fresh engine, tests included.
  static void AddInitHook(std::function<void()> fn);
  // Runs `fn` at the start of every Shutdown from now on, while the private folder and the log
  // are still the engine's: a layer finishes work that must not outlive the engine (a file
  // being written) before the objects go.
  static void AddShutdownHook(std::function<void()> fn);
  // Runs `fn` once at the start of the next frame (completions posted from anywhere on the
  // main thread).
  static void Post(std::function<void()> fn);
};

}  // namespace engine
