#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/Jobs.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// A job's work that holds the worker until the test lets it go.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<bool> entered{false};
  void Pass() {
    entered = true;
    while (!open) std::this_thread::yield();
  }
  void WaitEntered() const {
    while (!entered) std::this_thread::yield();
  }
};

void WaitUntilNothingQueued() {
  while (Jobs::Queued() > 0) std::this_thread::yield();
}

TEST(JobsTest, WorkRunsOnTheWorkerAndCompletionsOnTheCollectorInOrder) {
  HeadlessWorld world;
  JobGroup group;
  Gate gate;
  std::vector<int> order;
  std::atomic<int> offMainWork{0};
  bool completionOnWorker = false;
  group.Add([&] { gate.Pass(); if (Jobs::OnWorkerThread()) ++offMainWork; },
            [&] { order.push_back(1); completionOnWorker |= Jobs::OnWorkerThread(); }, 1.0);
  group.Add([&] { if (Jobs::OnWorkerThread()) ++offMainWork; },
            [&] { order.push_back(2); completionOnWorker |= Jobs::OnWorkerThread(); }, 3.0);

  gate.WaitEntered();
  EXPECT_EQ(group.Collect(), 0);  // the first job still runs: nothing is handed over
  EXPECT_DOUBLE_EQ(group.progress(), 0.0);
  EXPECT_FALSE(group.done());

  gate.open = true;
  group.Finish();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(offMainWork, 2);
  EXPECT_FALSE(completionOnWorker);
  EXPECT_TRUE(group.done());
  EXPECT_DOUBLE_EQ(group.progress(), 1.0);
  EXPECT_EQ(group.Collect(), 0);  // each completion runs once
}

TEST(JobsTest, ACompletionMayQueueMoreWorkThatFinishWaitsFor) {
  HeadlessWorld world;
  JobGroup group;
  int ran = 0;
  group.Add([] {}, [&] {
    ++ran;
    group.Add([] {}, [&] { ++ran; });
  });
  group.Finish();
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(group.done());
}

TEST(JobsTest, DestroyingAGroupCancelsWhatIsQueuedAndWaitsForWhatRuns) {
  HeadlessWorld world;
  Gate gate;
  std::atomic<bool> firstDone{false}, secondRan{false};
  int completions = 0;
  std::thread opener;
  {
    auto group = std::make_unique<JobGroup>();
    group->Add([&] { gate.Pass(); firstDone = true; }, [&] { ++completions; });
    group->Add([&] { secondRan = true; }, [&] { ++completions; });
    gate.WaitEntered();
    // Opens the gate once the destructor has taken the second job off the queue.
    opener = std::thread([&] { WaitUntilNothingQueued(); gate.open = true; });
    group.reset();
    EXPECT_TRUE(firstDone);  // the running job was waited for
  }
  opener.join();
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(completions, 0);

  JobGroup next;  // the worker carries on with other groups
  bool ran = false;
  next.Add([] {}, [&] { ran = true; });
  next.Finish();
  EXPECT_TRUE(ran);
}

TEST(JobsTest, StopCancelsQueuedJobsOfEveryGroupAndTheWorkerStartsAgain) {
  HeadlessWorld world;
  Gate gate;
  JobGroup a, b;
  std::atomic<int> workRan{0};
  int completions = 0;
  a.Add([&] { gate.Pass(); ++workRan; }, [&] { ++completions; });
  a.Add([&] { ++workRan; }, [&] { ++completions; });
  b.Add([&] { ++workRan; }, [&] { ++completions; });
  gate.WaitEntered();
  std::thread opener([&] { WaitUntilNothingQueued(); gate.open = true; });
  Jobs::Stop();
  opener.join();
  EXPECT_EQ(workRan, 1);

  // Nothing is left to wait for: the finished job hands over, the cancelled ones do not.
  a.Finish();
  b.Finish();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(a.done());
  EXPECT_DOUBLE_EQ(b.progress(), 1.0);

  b.Add([&] { ++workRan; }, [&] { ++completions; });
  b.Finish();
  EXPECT_EQ(workRan, 2);
  EXPECT_EQ(completions, 2);
}

TEST(JobsTest, ShutdownWithJobsQueuedIsClean) {
  std::atomic<int> workRan{0};
  int completions = 0;
  {
    HeadlessWorld world;
    // Owned past the shutdown, as a scene load's preparation is until the engine clears it.
    auto group = std::make_unique<JobGroup>();
    for (int i = 0; i < 50; ++i)
      group->Add([&] { std::this_thread::sleep_for(std::chrono::microseconds(200)); ++workRan; },
                 [&] { ++completions; });
    Engine::Shutdown();
    const int ran = workRan;
    EXPECT_LT(ran, 50);
    group->Finish();  // returns: the rest was cancelled
    EXPECT_TRUE(group->done());
    EXPECT_EQ(workRan.load(), ran);  // nothing ran after the shutdown
    EXPECT_EQ(completions, ran);     // what did run hands over, once
  }
  EXPECT_EQ(Jobs::Queued(), 0);
}

}  // namespace
