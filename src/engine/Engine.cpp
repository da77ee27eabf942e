#include "engine/Engine.h"
#include "engine/Jobs.h"

#include <memory>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "World.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

struct System {
  SystemId id;
  // On the heap, so the callable stays put while the list grows under it.
  std::unique_ptr<std::function<void()>> fn;
};

struct EngineState {
  bool initialized = false;
  bool inFrame = false;
  EngineConfig config;
  std::array<std::vector<System>, 6> systems;
  // Removed systems' callables, kept while a system may be running (one may remove itself or
  // the one running) and freed after the frame.
  std::vector<std::unique_ptr<std::function<void()>>> removed;
  bool anyRemoved = false;
  SystemId nextSystem = 1;
  std::vector<std::function<void()>> posted;
  Clock::time_point start;
  Clock::time_point lastFrame;
  bool hadFrame = false;
  double virtualRealtime = 0.0;
};

EngineState& E() {
  static EngineState s;
  return s;
}

std::vector<std::function<void()>>& InitHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

std::vector<std::function<void()>>& ShutdownHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void RunSystems(Phase phase) {
  auto& list = E().systems[static_cast<size_t>(phase)];
  // By index: a system may add systems (they run from the next frame) or remove some.
  for (size_t i = 0, n = list.size(); i < n && i < list.size(); ++i)
    if (std::function<void()>* fn = list[i].fn.get()) (*fn)();
}

void DropRemovedSystems() {
  EngineState& e = E();
  if (!e.anyRemoved) return;
  for (auto& list : e.systems) std::erase_if(list, [](const System& s) { return !s.fn; });
  e.removed.clear();
  e.anyRemoved = false;
}

void RunPosted() {
  auto posted = std::move(E().posted);
  E().posted.clear();
  for (auto& fn : posted) fn();
}
}  // namespace

void Engine::Init(const EngineConfig& config) {
  if (E().initialized) Shutdown();
  EngineState& e = E();
  e.config = config;
  if (!config.dataDir.empty()) Storage::SetPrivateDir(config.dataDir);
  Log::CloseFile();
  PlayerPrefs::Reload();
  Time::Reset();
  Time::SetMaxDeltaTime(config.maxDeltaTime);
  if (config.seed) Random::InitState(*config.seed);
  e.start = e.lastFrame = Clock::now();
  e.hadFrame = false;
  e.virtualRealtime = 0.0;
  e.initialized = true;
  auto hooks = InitHooks();  // a hook may register another (it runs from the next Init)
  for (auto& fn : hooks) fn();
}

void Engine::AddInitHook(std::function<void()> fn) { InitHooks().push_back(std::move(fn)); }

void Engine::AddShutdownHook(std::function<void()> fn) { ShutdownHooks().push_back(std::move(fn)); }

void Engine::Shutdown() {
  EngineState& e = E();
  if (!e.initialized) return;
  Jobs::Stop();  // nothing queued outlives the objects its completion would hand over to
  auto hooks = ShutdownHooks();
  for (auto& fn : hooks) fn();
  // A preference changed in the last frames is written before the folder may go.
  PlayerPrefs::Save();
  Routines::Clear();
  Tweens::Clear();
  World::Get().Clear();
  Routines::Clear();  // OnDestroy hooks may have started some
  Tweens::Clear();
  SceneManager::Clear();
  Templates::Clear();
  Application::Reset();
  Input::Reset();
  // A system may be running (a shutdown from inside a frame): its callable outlives the frame.
  for (auto& list : e.systems) {
    for (auto& sys : list)
      if (sys.fn) e.removed.push_back(std::move(sys.fn));
    list.clear();
  }
  e.anyRemoved = !e.removed.empty();
  if (!e.inFrame) DropRemovedSystems();
  e.posted.clear();
  Log::CloseFile();
  e.initialized = false;
}

bool Engine::IsInitialized() { return E().initialized; }

const EngineConfig& Engine::config() { return E().config; }

bool Engine::InFrame() { return E().inFrame; }

void Engine::RunFrame() {
  EngineState& e = E();
  if (e.config.fixedStep > 0.f) {
    Step(e.config.fixedStep);
    if (e.config.paceToWall) {
      // Frames ahead of the wall clock wait for it; frames behind it (a slow machine) do not
      // run faster to catch up, the step stays fixed.
      auto due = e.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(e.virtualRealtime));
      if (due > Clock::now()) std::this_thread::sleep_until(due);
    }
    return;
  }
  auto now = Clock::now();
  float dt = e.hadFrame ? std::chrono::duration<float>(now - e.lastFrame).count() : 0.f;
  e.lastFrame = now;
  e.hadFrame = true;
  Step(dt);
}

void Engine::Step(float dt) {
  EngineState& e = E();
  if (!e.initialized) Init(e.config);
  e.inFrame = true;
  World& world = World::Get();

  RunSystems(Phase::FrameStart);
  RunPosted();
  RunSystems(Phase::Input);
  Input::BeginFrame();
  RunSystems(Phase::PointerReady);

  double realtime;
  if (e.config.fixedStep > 0.f) {
    e.virtualRealtime += dt > 0.f ? dt : 0.f;
    realtime = e.virtualRealtime;
  } else {
    realtime = std::chrono::duration<double>(Clock::now() - e.start).count();
  }
  Time::Advance(dt, realtime);

  Templates::ProcessPending();
  SceneManager::ProcessAsync();
  world.RunStarts();
  world.RunUpdate(false);
  Routines::Step();
  Tweens::Update(TweenPhase::Normal);
  RunSystems(Phase::Animation);
  RunSystems(Phase::Triggers);
  world.RunUpdate(true);
  Tweens::Update(TweenPhase::Late);
  world.FlushDestroys();
  RunSystems(Phase::Render);
  PlayerPrefs::EndFrame();
  e.inFrame = false;
  DropRemovedSystems();
}

int64_t Engine::Run(int64_t frames, double seconds) {
  int64_t ran = 0;
  // On the unscaled clock: a run whose game time was stopped still ends.
  const double startTime = Time::unscaledTimeAsDouble();
  while (!Application::isQuitting()) {
    if (frames > 0 && ran >= frames) break;
    if (seconds > 0.0 && Time::unscaledTimeAsDouble() - startTime + 1e-9 >= seconds) break;
    RunFrame();
    ++ran;
  }
  return ran;
}

SystemId Engine::AddSystem(Phase phase, std::function<void()> fn) {
  SystemId id = E().nextSystem++;
  E().systems[static_cast<size_t>(phase)].push_back(
      {id, std::make_unique<std::function<void()>>(std::move(fn))});
  return id;
}

void Engine::RemoveSystem(SystemId id) {
  EngineState& e = E();
  for (auto& list : e.systems)
    for (auto& sys : list)
      if (sys.id == id && sys.fn) {
        e.removed.push_back(std::move(sys.fn));
        e.anyRemoved = true;
      }
  if (!e.inFrame) DropRemovedSystems();
}

void Engine::Post(std::function<void()> fn) { E().posted.push_back(std::move(fn)); }

}  // namespace engine
