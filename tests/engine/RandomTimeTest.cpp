/*
 * Checks the random generator's bounds and repeatability, the clocks, and the order in which an
 * engine runs its registered systems. Seeding fixes the random sequence, so these tests give the
 * same result on each run. The time and engine tests each create a world of their own, which
 * starts the clocks and frame count afresh, and then compare exact counts after a known number of
 * steps.
 */
#include <gtest/gtest.h>

#include <set>

#include "HeadlessWorld.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

TEST(RandomTest, RangesHonourTheirBounds) {
  Random::InitState(1);
  EXPECT_TRUE(Random::IsSeeded());
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);  // upper bound excluded
    seen.insert(v);
    float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    float u = Random::Value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
  // All four values 0 to 3 must have come up, so a generator stuck on a few of them fails even
  // though it keeps the bounds.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range gives the lower argument back instead of dividing by a zero
  // or negative width.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
  // The width of this range is 4294967295, which overflows a signed 32-bit subtraction.
  int wide = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(77);
  std::vector<uint32_t> a;
  for (int i = 0; i < 16; ++i) a.push_back(Random::NextUInt());
  Random::InitState(77);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::NextUInt(), a[i]);
  Random::InitState(78);
  EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(RandomTest, UnitValueReachesBothEnds) {
  // With 2^24 evenly spaced outcomes both ends occur; find them among enough draws of one seed.
  Random::InitState(3);
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // About 20 of the 200000 draws should fall below 1e-4, so this margin passes without needing an
  // exact 0.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.f - 1e-4f);
}

TEST(TimeTest, FixedStepScaleAndClamp) {
  HeadlessWorld world;
  world.Step(60);
  EXPECT_NEAR(Time::time(), 1.f, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.f, 1e-4);
  EXPECT_EQ(Time::frameCount(), 60);
  Time::SetTimeScale(0.5f);
  // Sixty more frames at half scale add 0.5 s of game time but a full second of unscaled time,
  // hence 1.5 and 2.
  world.Step(60);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime(), 2.f, 1e-4);
  EXPECT_NEAR(Time::deltaTime(), 1.f / 120.f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60.f, 1e-6);
  // Back to full scale first, because the clamped step is compared with the maximum itself.
  Time::SetTimeScale(1.f);
  // A long stall is clamped to the maximum step in game time.
  Engine::Step(5.f);
  EXPECT_NEAR(Time::deltaTime(), Time::maxDeltaTime(), 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 5.f, 1e-6);
  // The smoothed value lies between the usual 1/60 and the clamped step, so one stall moves it
  // only part of the way.
  EXPECT_GT(Time::smoothDeltaTime(), 1.f / 60.f);
  EXPECT_LT(Time::smoothDeltaTime(), Time::maxDeltaTime());
  Time::SetTimeScale(-3.f);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST(EngineTest, SystemsRunInFramePhaseOrderAndMayRemoveThemselves) {
  HeadlessWorld world;
  std::vector<std::string> order;
  // Registered in the reverse of the expected order, so the result can only come from the phases.
  Engine::AddSystem(Phase::Render, [&] { order.push_back("render"); });
  Engine::AddSystem(Phase::Triggers, [&] { order.push_back("triggers"); });
  Engine::AddSystem(Phase::Animation, [&] { order.push_back("animation"); });
  Engine::AddSystem(Phase::Input, [&] { order.push_back("input"); });
  SystemId once = 0, later = 0;
  // Both ids are captured by reference because they are assigned only after the lambdas are built;
  // a copy would hold 0.
  once = Engine::OnFrameStart([&] {
    order.push_back("start");
    Engine::RemoveSystem(once);
    Engine::RemoveSystem(later);  // removed before its turn in the same phase: it never runs
  });
  later = Engine::OnFrameStart([&] { order.push_back("later"); });
  Engine::Post([&] { order.push_back("posted"); });
  world.Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "posted", "input", "animation", "triggers", "render",
                                              "input", "animation", "triggers", "render"}));
  EXPECT_EQ(Engine::Run(5), 5);
  EXPECT_EQ(Time::frameCount(), 7);
  double t0 = Time::timeAsDouble();
  // With zero as the frame count the run is bounded by the 0.5 seconds instead.
  Engine::Run(0, 0.5);
  EXPECT_NEAR(Time::timeAsDouble() - t0, 0.5, 1e-6);
}

TEST(EngineTest, InitHooksRunInEveryFreshEngineAndSystemsDoNotOutliveIt) {
  // Hooks are process-wide and outlive this test: they count into statics, registered once.
  static int inits = 0, frames = 0;
  static bool registered = false;
  if (!registered) {
    registered = true;
    Engine::AddInitHook([] {
      ++inits;
      Engine::AddSystem(Phase::Render, [] { ++frames; });
    });
  }
  // Clears what other worlds in this process have counted since the hook was registered.
  inits = frames = 0;
  {
    HeadlessWorld world;
    world.Step(3);
  }
  HeadlessWorld again;
  again.Step(2);
  EXPECT_EQ(inits, 2);
  // Three frames plus two. A system left over from the first engine would count twice in the
  // second and give 7.
  EXPECT_EQ(frames, 5);  // one system per engine, not one more per Init
}

}  // namespace
