/*
 * Checks the three interval timers against the simulated clock of a headless world. A test moves
 * the clock by steps or seconds and then queries the timer; a positive answer may itself schedule
 * the next period, so the order and number of the queries matter as much as the time.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Time.h"
#include "HeadlessWorld.h"
#include "services/HighIntervalTime.h"
#include "services/IntervalRandomTime.h"
#include "services/IntervalTime.h"

namespace {

// The fixed step of the headless world is 1/60 s; a quarter second is 15 steps.
constexpr float kStep = 1.f / 60.f;

TEST(IntervalTimeTest, AnswersOnlyStrictlyAfterTheMoment) {
    engine::testing::HeadlessWorld world;
    IntervalTime timer(0.5f);
    timer.nextTime = engine::Time::time();  // "now" is exactly the moment
    EXPECT_FALSE(timer.IsNextTime());
    world.Step(1);
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_FALSE(timer.IsNextTime());  // the next period starts now
    EXPECT_NEAR(timer.nextTime, engine::Time::time() + 0.5f, 1e-5f);
    timer.ForceNextTime();
    EXPECT_TRUE(timer.IsNextTime());
}

TEST(IntervalTimeTest, FirstPeriodCanDifferFromTheOthers) {
    engine::testing::HeadlessWorld world;
    // The first period is 0.1 s and later ones 1 s. The answer at about 0.15 s moves the next
    // moment to about 1.15 s, so the query at 0.65 s fails and the one at 1.25 s succeeds.
    IntervalTime timer(0.1f, 1.f);
    world.Advance(0.05f);
    EXPECT_FALSE(timer.IsNextTime());
    world.Advance(0.1f);
    EXPECT_TRUE(timer.IsNextTime());
    world.Advance(0.5f);
    EXPECT_FALSE(timer.IsNextTime());
    world.Advance(0.6f);
    EXPECT_TRUE(timer.IsNextTime());
}

TEST(HighIntervalTimeTest, FirstQueryAnswersAndALaggingTimerCatchesUp) {
    engine::testing::HeadlessWorld world;
    HighIntervalTime timer(1.f);
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_FALSE(timer.IsNextTime());
    world.Advance(3.f + kStep);  // three intervals behind
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_FALSE(timer.IsNextTime());
    // Four answers, the first at time 0 and three while catching up, add four intervals of 1 s.
    EXPECT_FLOAT_EQ(timer.nextTime, 4.f);  // no drift: whole intervals from 0
}

TEST(IntervalRandomTimeTest, AnswersAtOnceThenWaitsARandomPeriod) {
    engine::testing::HeadlessWorld world;
    IntervalRandomTime timer(2.f, 3.f);
    EXPECT_FLOAT_EQ(timer.x(), 2.f);
    EXPECT_FLOAT_EQ(timer.y(), 3.f);
    world.Step(1);  // the clock above 0
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_TRUE(timer.IsNextTime());  // no rescheduling
    EXPECT_TRUE(timer.IsAutoNextTime());
    const float wait = timer.nextTime - engine::Time::time();
    EXPECT_GE(wait, 2.f);
    EXPECT_LE(wait, 3.f);
    EXPECT_FALSE(timer.IsAutoNextTime());
    // The longest possible wait plus one step, so the outcome does not depend on the random value
    // drawn.
    world.Advance(3.f + kStep);
    EXPECT_TRUE(timer.IsAutoNextTime());
}

}  // namespace
