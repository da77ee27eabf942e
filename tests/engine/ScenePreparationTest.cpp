/*
 * Runs scene loads whose registration carries preparation jobs and checks how progress, activation
 * and the build line up with that work. One helper steps the engine frame by frame and records
 * what a load reports; another checks the shape of such a record. In the two asynchronous tests
 * the jobs spin on atomic flags, so the test decides when the work ends and must open every flag
 * for the load to finish.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Jobs.h"
#include "engine/SceneManager.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// What one load showed, frame by frame, with activation allowed from frame `allowAt` on.
struct LoadTrace {
  std::vector<float> progress;
  // Index into progress of the first frame that reported done; -1 means the load never finished.
  int doneFrame = -1;
};

// The flag is set before the step, so frame allowAt itself may activate. With allowAt 6 and 10
// frames, steps 0 to 5 run held and 6 to 9 run allowed.
LoadTrace Trace(AsyncOperation* op, int allowAt, int frames, float step) {
  LoadTrace t;
  op->allowSceneActivation = false;
  for (int f = 0; f < frames; ++f) {
    if (f == allowAt) op->allowSceneActivation = true;
    Engine::Step(step);
    t.progress.push_back(op->progress());
    if (op->isDone() && t.doneFrame < 0) t.doneFrame = f;
  }
  return t;
}

// Progress has to equal 1 exactly from doneFrame on and on no earlier frame, so a held load must
// not round up to 1.
void ExpectMonotonicReachingOneOnceAtTheEnd(const LoadTrace& t) {
  ASSERT_GE(t.doneFrame, 0);
  for (size_t i = 1; i < t.progress.size(); ++i) EXPECT_LE(t.progress[i - 1], t.progress[i]) << "frame " << i;
  for (size_t i = 0; i < t.progress.size(); ++i)
    EXPECT_EQ(t.progress[i] == 1.f, static_cast<int>(i) >= t.doneFrame) << "frame " << i;
}

TEST(ScenePreparationTest, AFixedStepLoadKeepsItsFramesAndActivatesOnlyOnceThePreparationIsIn) {
  HeadlessWorld world;
  std::atomic<bool> release{false}, workDone{false};
  // The flags form a chain: handedOver copies workDone and the build copies handedOver, so the
  // last is true only if work, hand-over and build ran in that order.
  bool handedOver = false, builtAfterHandOver = false;
  SceneManager::Register("plain", [] { GameObject::Create("plain-root"); });
  SceneManager::Register(
      "prepared", [&] { builtAfterHandOver = handedOver; },
      [&](JobGroup& jobs) {
        jobs.Add([&] { while (!release) std::this_thread::yield(); workDone = true; },
                 [&] { handedOver = workDone; });
      });
  const LoadTrace plain = Trace(SceneManager::LoadSceneAsync("plain"), 6, 10, world.step());

  AsyncOperation* op = SceneManager::LoadSceneAsync("prepared");
  // The worker is still busy when activation comes (unless this thread is slower than 50 ms):
  // the load waits for it rather than taking more frames.
  std::thread releaser([&] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); release = true; });
  const LoadTrace prepared = Trace(op, 6, 10, world.step());
  releaser.join();

  // Same frame count, step and allowed frame as the plain load, so the two records can be compared
  // entry by entry.
  EXPECT_EQ(prepared.progress, plain.progress);
  EXPECT_EQ(prepared.doneFrame, plain.doneFrame);
  EXPECT_TRUE(builtAfterHandOver);
  ExpectMonotonicReachingOneOnceAtTheEnd(prepared);
}

TEST(ScenePreparationTest, WithTheRealClockProgressFollowsTheWorkDone) {
  EngineConfig config;
  config.fixedStep = 0.f;
  config.headless = true;
  HeadlessWorld world;
  Engine::Init(config);
  std::atomic<bool> firstGo{false}, secondGo{false};
  struct OpenAtExit {  // a failed check must not leave the worker reading dead gates
    std::atomic<bool>& a;
    std::atomic<bool>& b;
    // Locals die in reverse order, so this runs while both flags still exist. They open before the
    // stop so that no worker is left spinning.
    ~OpenAtExit() {
      a = b = true;
      Jobs::Stop();
    }
  } openAtExit{firstGo, secondGo};
  SceneManager::Register("prepared", [] {}, [&](JobGroup& jobs) {
    // The last argument is a weight: this job counts for 1 of 1 + 3, a quarter of the work.
    jobs.Add([&] { while (!firstGo) std::this_thread::yield(); }, {}, 1.0);
    jobs.Add([&] { while (!secondGo) std::this_thread::yield(); }, {}, 3.0);
  });
  AsyncOperation* op = SceneManager::LoadSceneAsync("prepared");
  op->allowSceneActivation = false;
  LoadTrace t;
  // Gives up after 5000 steps, so work that never arrives fails the test instead of hanging it.
  auto stepUntil = [&](auto condition) {
    for (int i = 0; i < 5000 && !condition(); ++i) {
      Engine::Step(1.f / 60.f);
      t.progress.push_back(op->progress());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  };
  for (int i = 0; i < 5; ++i) {
    Engine::Step(1.f / 60.f);
    t.progress.push_back(op->progress());
  }
  EXPECT_EQ(op->progress(), 0.f);  // the frame schedule has passed, the work has not

  firstGo = true;
  ASSERT_TRUE(stepUntil([&] { return op->progress() > 0.f; }));
  // Work fills the range up to 0.9, so a quarter of it reads 0.225.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f * 0.25f);
  secondGo = true;
  ASSERT_TRUE(stepUntil([&] { return op->progress() >= 0.9f; }));
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  Engine::Step(1.f / 60.f);
  t.progress.push_back(op->progress());
  t.doneFrame = static_cast<int>(t.progress.size()) - 1;
  EXPECT_TRUE(op->isDone());
  Engine::Step(1.f / 60.f);
  t.progress.push_back(op->progress());
  ExpectMonotonicReachingOneOnceAtTheEnd(t);
}

TEST(ScenePreparationTest, LoadSceneWaitsForThePreparationBeforeBuilding) {
  HeadlessWorld world;
  std::vector<std::string> steps;
  SceneManager::Register("prepared", [&] { steps.push_back("build"); }, [&](JobGroup& jobs) {
    // The sleep would let the build come first if LoadScene did not wait. No step follows, so both
    // entries must be there when the call returns.
    jobs.Add([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, [&] { steps.push_back("done"); });
  });
  ASSERT_TRUE(SceneManager::LoadScene("prepared"));
  EXPECT_EQ(steps, (std::vector<std::string>{"done", "build"}));
}

}  // namespace
