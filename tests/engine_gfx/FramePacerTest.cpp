// The window's frame schedule, on a simulated clock (microsecond ticks).
#include <gtest/gtest.h>

#include "engine/FramePacer.h"

using namespace engine;

namespace {

constexpr uint64_t kPeriod60 = 16667, kPeriod30 = 33333;

TEST(FramePacerTest, EachFrameIsDueOnePeriodAfterThePreviousWasDueUnlessAWholePeriodLate) {
  struct Case {
    const char* what;
    uint64_t started;  // when the frame began (the previous frame was due at 100000)
    uint64_t period;
    uint64_t nextDue;
  } cases[] = {
      {"on time", 100000 + kPeriod60, kPeriod60, 100000 + 2 * kPeriod60},
      {"woke under a millisecond early", 100000 + kPeriod60 - 900, kPeriod60, 100000 + 2 * kPeriod60},
      {"woke 5 ms late: the next wait is 5 ms shorter", 100000 + kPeriod60 + 5000, kPeriod60, 100000 + 2 * kPeriod60},
      {"just under a period late", 100000 + 2 * kPeriod60 - 1, kPeriod60, 100000 + 2 * kPeriod60},
      {"a period late: a fresh schedule", 100000 + 2 * kPeriod60, kPeriod60, 100000 + 3 * kPeriod60},
      {"a stall of 200 ms: no burst", 300000, kPeriod60, 300000 + kPeriod60},
      {"down to 30 fps", 100000 + kPeriod30, kPeriod30, 100000 + 2 * kPeriod30},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    EXPECT_EQ(pacer.Due(c.period), 0u) << c.what;  // the first frame waits for nothing
    pacer.Started(100000 - c.period, c.period);
    pacer.Started(100000, c.period);
    ASSERT_EQ(pacer.Due(c.period), 100000 + c.period) << c.what;
    pacer.Started(c.started, c.period);
    EXPECT_EQ(pacer.Due(c.period), c.nextDue) << c.what;
  }
}

TEST(FramePacerTest, APressThatCutsTheSlowWaitShortStartsTheScheduleAgainFromThere) {
  FramePacer pacer;
  pacer.Started(100000, kPeriod30);
  pacer.StartedEarly(110000);  // 10 ms into a 33-ms wait
  EXPECT_EQ(pacer.Due(kPeriod60), 110000 + kPeriod60);
  pacer.Reset();
  EXPECT_EQ(pacer.Due(kPeriod60), 0u);
}

// Frames of `work` ticks whose sleeps (whole milliseconds, as SDL_Delay takes them) each wake
// late by a varying amount, waited for as the window does: frames begun in ten seconds.
int FramesInTenSeconds(uint64_t period, uint64_t work, const std::vector<uint64_t>& lateWakes) {
  FramePacer pacer;
  uint64_t now = 0;
  size_t sleeps = 0;
  int frames = 0;
  while (now < 10000000) {
    ++frames;
    now += work;
    const uint64_t due = pacer.Due(period);
    while (now < due && (due - now) / 1000 > 0) now += (due - now) / 1000 * 1000 + lateWakes[sleeps++ % lateWakes.size()];
    pacer.Started(now, period);
  }
  return frames;
}

TEST(FramePacerTest, SleepsThatWakeLateDoNotLowerTheRate) {
  // Up to 4 ms late, as a loaded machine wakes a thread: the rate stays at 60 (and 30); counting
  // each wait from the moment the last one ended gives 56.5 (and 28.9) with these wakes.
  const std::vector<uint64_t> late = {300, 4000, 1200, 2500, 80, 3100, 700, 1900};
  EXPECT_NEAR(FramesInTenSeconds(kPeriod60, 8000, late), 600, 2);
  EXPECT_NEAR(FramesInTenSeconds(kPeriod30, 8000, late), 300, 2);
  // Frames longer than the period: as fast as they go, no waits.
  EXPECT_NEAR(FramesInTenSeconds(kPeriod60, 20000, late), 500, 1);
}

}  // namespace
