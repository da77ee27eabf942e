/*
 * Runs coroutines on a headless world and checks on which frame each wait ends and what stops a
 * routine. Starting one runs it at once up to its first wait; after that the engine resumes it
 * during later steps, following the Update pass. Routines report through pointers to the test's
 * locals, so these must outlive the routine or the world that drives it. A component's routines
 * end when it is destroyed or deactivated, while those without an owner last until they are
 * stopped or the engine shuts down.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;
  int alive = 0;
  ~Host() override { destroyed = true; }
  // Static so that it can be read after the object is gone. Any Host that dies sets it, so a test
  // has to clear it first.
  static inline bool destroyed = false;
};

// Notes the frame at each step so the test can check when each wait ended.
Routine Waits(Host* h, bool* ready) {
  auto note = [h](const char* what) { h->log.push_back(std::string(what) + "@" + std::to_string(Time::frameCount())); };
  note("begin");
  co_await NextFrame{};
  note("frame");
  co_await WaitSeconds{0.5f};
  note("seconds");
  co_await WaitUntil{[ready] { return *ready; }};
  note("until");
  co_await WaitWhile{[ready] { return *ready; }};
  note("while");
}

TEST(RoutineTest, WaitsEndOnTheExpectedFrames) {
  HeadlessWorld world;  // 60 frames a second
  GameObject* go = GameObject::Create("host");
  Host* h = go->AddComponent<Host>();
  bool ready = false;
  world.Step();  // frame 1
  RoutineHandle r = h->StartRoutine(Waits(h, &ready));
  EXPECT_TRUE(r);
  EXPECT_EQ(h->log, (std::vector<std::string>{"begin@1"}));  // the first part runs at once
  world.Step(40);  // frames 2..41
  // The half second is counted from frame 2, where the wait began; at 60 frames a second that is
  // 30 frames, so it ends on frame 32.
  EXPECT_EQ(h->log, (std::vector<std::string>{"begin@1", "frame@2", "seconds@32"}));
  ready = true;
  world.Step();
  EXPECT_EQ(h->log.back(), "until@42");
  ready = false;
  world.Step();
  EXPECT_EQ(h->log.back(), "while@43");
  EXPECT_FALSE(Routines::IsRunning(r));
}

TEST(RoutineTest, GameTimeFollowsTimeScaleRealTimeDoesNot) {
  HeadlessWorld world;
  Host* h = GameObject::Create("host")->AddComponent<Host>();
  int game = 0, real = 0;
  // The pointer is passed as a parameter and not captured. Parameters are copied into the
  // coroutine's frame, while captures stay in the lambda object, which dies at the end of this
  // statement, before the routine resumes.
  h->StartRoutine([](int* n) -> Routine { co_await WaitSeconds{1.f}; ++*n; }(&game));
  h->StartRoutine([](int* n) -> Routine { co_await WaitRealSeconds{1.f}; ++*n; }(&real));
  Time::SetTimeScale(0.5f);
  // By now 1.05 real seconds have gone by but only about 0.525 of game time. The next second
  // brings game time to about 1.025, and the small excess keeps rounding from deciding the result.
  world.Advance(1.05f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  world.Advance(1.f);
  EXPECT_EQ(game, 1);
}

Routine Inner(std::vector<int>* out) {
  out->push_back(1);
  co_await NextFrame{};
  out->push_back(2);
}

Routine Outer(std::vector<int>* out) {
  out->push_back(0);
  co_await Inner(out);
  out->push_back(3);
  co_await Inner(out);
  out->push_back(4);
}

TEST(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerContinues) {
  HeadlessWorld world;
  Host* h = GameObject::Create("host")->AddComponent<Host>();
  std::vector<int> out;
  h->StartRoutine(Outer(&out));
  EXPECT_EQ(out, (std::vector<int>{0, 1}));
  world.Step();
  // One step finishes the first inner routine, returns to the caller and starts the second inner
  // one. Neither entering nor leaving a nested routine costs a frame.
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 1}));
  world.Step();
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 1, 2, 4}));
  EXPECT_EQ(Routines::Count(), 0u);
}

// Counts once at the start and once per frame, so after k steps the value is k + 1. The tests
// below rely on that.
Routine Counter(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

TEST(RoutineTest, StopOneOrAll) {
  HeadlessWorld world;
  Host* h = GameObject::Create("host")->AddComponent<Host>();
  int a = 0, b = 0, c = 0;
  RoutineHandle ra = h->StartRoutine(Counter(&a));
  h->StartRoutine(Counter(&b));
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartRoutine(Counter(&c));
  world.Step(2);
  h->StopRoutine(ra);
  world.Step(2);
  // Two steps before the stop give 1 + 2. The second routine has had four steps and stands at 5,
  // and the one on the other component reaches 7 after six.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  h->StopAllRoutines();
  world.Step(2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 7);  // another component's routine is untouched
}

TEST(RoutineTest, RoutinesEndWithDestroyOrDeactivationAndNeverResumeOnADeadObject) {
  HeadlessWorld world;
  int a = 0, b = 0;
  GameObject* parent = GameObject::Create("parent");
  Host* onChild = GameObject::Create("child", parent->transform())->AddComponent<Host>();
  onChild->StartRoutine(Counter(&a));
  Host* doomed = GameObject::Create("doomed")->AddComponent<Host>();
  doomed->StartRoutine(Counter(&b));
  world.Step();
  parent->SetActive(false);  // deactivating an ancestor ends it
  Destroy(doomed->gameObject());
  world.Step(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);  // no step after the Destroy call, though the memory lived to the frame end
  parent->SetActive(true);
  world.Step();
  EXPECT_EQ(a, 2);  // stopped routines do not come back
  EXPECT_EQ(Routines::Count(), 0u);
  // Starting on an inactive object does nothing.
  parent->SetActive(false);
  EXPECT_FALSE(onChild->StartRoutine(Counter(&a)));
  EXPECT_TRUE(world.Logged("inactive"));
}

Routine SelfDestroying(Host* h, int* after) {
  co_await NextFrame{};
  // The object is only marked here, so h can still be used on the next line; its memory goes at
  // the end of the frame.
  Destroy(h->gameObject());
  h->StopAllRoutines();  // stopping oneself while running is safe
  ++*after;              // the current step still finishes
  co_await NextFrame{};
  ++*after;              // never reached
}

TEST(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  HeadlessWorld world;
  // Hosts from earlier tests may have set the flag, which would make the last check pass for
  // nothing.
  Host::destroyed = false;
  Host* h = GameObject::Create("host")->AddComponent<Host>();
  int after = 0;
  h->StartRoutine(SelfDestroying(h, &after));
  world.Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(Host::destroyed);
}

class DestroysInUpdate : public Component {
 public:
  void Update() override { Destroy(gameObject()); }
};

TEST(RoutineTest, DestroyDuringUpdateStopsTheRoutineBeforeTheRoutineStep) {
  HeadlessWorld world;
  GameObject* go = GameObject::Create("host");
  Host* h = go->AddComponent<Host>();
  int n = 0;
  h->StartRoutine(Counter(&n));
  go->AddComponent<DestroysInUpdate>();
  world.Step(2);
  // Only the first part, run by StartRoutine, has counted. The Destroy comes in the Update pass of
  // the first step, before routines are resumed.
  EXPECT_EQ(n, 1);
}

TEST(RoutineTest, OwnerlessRoutinesRunUntilStoppedOrShutdown) {
  int n = 0;
  {
    HeadlessWorld world;
    RoutineHandle r = Routines::Start(Counter(&n));
    world.Step(3);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(Routines::IsRunning(r));
  }
  HeadlessWorld again;
  again.Step(3);
  // The first world's end stopped the routine. Had it carried on in the second, the count would
  // have reached 7.
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace

namespace {
// A condition that captures several locals by reference is too big for std::function's inline
// buffer, so it lives on the heap; g++ 12 used to free it twice when the wait ended.
Routine WaitsOnLocals(int* seen, const bool* go) {
  int a = 1, b = 2, c = 3;
  // The captured references point to variables in the coroutine's frame, which stays in place
  // while the routine is suspended, so the condition can read them on later frames.
  co_await WaitUntil{[&] { return *go && a + b + c == 6; }};
  ++*seen;
  co_await WaitWhile{[&] { return !*go || a + b + c != 6; }};
  ++*seen;
}
}  // namespace

TEST(RoutineTest, LargeWaitConditionsAreFreedOnce) {
  HeadlessWorld world;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int seen = 0;
  bool go = false;
  host->StartRoutine(WaitsOnLocals(&seen, &go));
  world.Step(3);
  EXPECT_EQ(seen, 0);
  go = true;
  // The flag stays true, so the first wait ends and the second has nothing to wait for; both
  // counts fall within these three steps.
  world.Step(3);
  EXPECT_EQ(seen, 2);
}

namespace {
Routine Throws(int* steps) {
  ++*steps;
  co_await NextFrame{};
  ++*steps;
  // Thrown after a wait, so the exception arises while the engine is resuming the routine and not
  // inside StartRoutine, where the test could have caught it.
  throw std::runtime_error("bad answer");
}

Routine CallsAThrower(int* steps, int* after) {
  co_await Throws(steps);
  ++*after;  // never reached: the failure ends the whole routine
}
}  // namespace

TEST(RoutineTest, AThrowingRoutineEndsWithAnErrorNamingItAndItsOwnerAndTheGameGoesOn) {
  HeadlessWorld world;
  std::vector<std::string> errors;
  int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
    // The line arrives as a view, so it is copied into a string to be read after the call.
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  Host* h = GameObject::Create("PayCenter")->AddComponent<Host>();
  int steps = 0, after = 0, ticks = 0;
  h->StartRoutine(CallsAThrower(&steps, &after));
  h->StartRoutine(Counter(&ticks));
  world.Step(3);
  // The listener holds a reference to the local vector, so it has to be removed before the test
  // returns.
  Log::RemoveListener(listener);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(ticks, 4);  // the owner's other routine runs on
  // The exception leaves two nested routines but must be reported once. That one line has to give
  // the source file, the object, the component type and the exception's text.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("RoutineTest.cpp"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("PayCenter"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Host"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("bad answer"), std::string::npos) << errors[0];
  h->StopAllRoutines();
  EXPECT_EQ(Routines::Count(), 0u);
}
