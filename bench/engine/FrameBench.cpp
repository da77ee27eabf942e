// Cost of one engine frame: an empty scene, and a busy one with 1,000 idle components,
// 100 running routines and 100 running tweens.
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace {

using namespace engine;

// Does next to nothing in Update, so that the engine's own cost of calling each component
// dominates.
class Idle : public Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

// Never returns, so the number of running routines stays constant while frames are timed.
Routine Loop() {
  for (;;) {
    co_await WaitSeconds{0.05f};
    co_await NextFrame{};
  }
}

void BM_EmptyFrame(benchmark::State& state) {
  testing::HeadlessWorld world;
  for (auto _ : state) Engine::Step(testing::HeadlessWorld::kStep);
}
BENCHMARK(BM_EmptyFrame);

void BM_BusyFrame(benchmark::State& state) {
  testing::HeadlessWorld world;
  std::vector<Idle*> idle;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("idle");
    idle.push_back(go->AddComponent<Idle>());
  }
  // The first 100 objects carry both a routine and a tween; the other 900 only have their Update.
  for (int i = 0; i < 100; ++i) idle[static_cast<size_t>(i)]->StartRoutine(Loop());
  for (int i = 0; i < 100; ++i) {
    Transform* t = idle[static_cast<size_t>(i)]->transform();
    // A loop count of -1 repeats without end, so no tween finishes during the run.
    Tweens::Move(t, {10.f, 0.f, 0.f}, 1.f).SetLoops(-1, LoopType::Yoyo);
  }
  world.Step();
  for (auto _ : state) Engine::Step(testing::HeadlessWorld::kStep);
  // A routine or tween that had ended would make the frames cheaper than intended, so such a
  // result is reported as an error.
  if (Routines::Count() != 100 || Tweens::Count() != 100) state.SkipWithError("load did not stay running");
}
BENCHMARK(BM_BusyFrame);

}  // namespace
