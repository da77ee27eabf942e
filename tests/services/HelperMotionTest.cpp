/*
 * Times the motion helpers frame by frame and checks where objects end up, how often the
 * completion callback fires, and that random helpers keep to their ranges. Each motion test starts
 * a helper on a transform, advances the headless world and reads the position or scale along the
 * way. The fixture provides an AppManager because the arc flight does nothing without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "HeadlessWorld.h"
#include "services/Helper.h"

namespace {

// One frame at 60 frames a second, used as slack around the exact end times.
constexpr float kStep = 1.f / 60.f;

class HelperMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("AppManager");
        // Kept inactive until load_default_assets is off, because the manager would otherwise come
        // alive with the flag at its default.
        go->SetActive(false);
        app = go->AddComponent<AppManager>();
        app->load_default_assets = false;
        go->SetActive(true);
        mover = engine::GameObject::Create("spark")->transform();
    }

    engine::testing::HeadlessWorld world;
    AppManager* app = nullptr;
    engine::Transform* mover = nullptr;
};

TEST_F(HelperMotionTest, ArcFlightTakesSixHundredthsPerUnitAndSwingsSideways) {
    mover->SetPosition({0.f, 0.f, 0.f});
    int done = 0;
    // The distance is 10 units, so at 0.06 s per unit the flight lasts 0.6 s and the first check
    // at 0.3 s is halfway, near y = 5.
    Helper::Fx2DMoveTo({0.f, 10.f, 0.f}, mover, [&] { ++done; });
    float widest = 0.f;
    world.Advance(0.3f);
    widest = std::fabs(mover->position().x);
    EXPECT_NEAR(mover->position().y, 5.f, 0.2f);
    EXPECT_GT(widest, 0.f);  // a bulge of |r| <= 2 at the middle
    EXPECT_LE(widest, 2.f);
    EXPECT_EQ(done, 0);
    // Stops one frame short of the end, and the next advance goes one frame past it, which
    // brackets the completion.
    world.Advance(0.3f - kStep);
    EXPECT_EQ(done, 0);
    world.Advance(2 * kStep);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(mover->position().y, 10.f, 0.2f);
    // Another second shows that the callback isn't repeated.
    world.Advance(1.f);
    EXPECT_EQ(done, 1);
}

TEST_F(HelperMotionTest, ArcFlightToTheSamePointCompletesAtOnceAndNeedsAnAppManager) {
    mover->SetPosition({3.f, 4.f, 0.f});
    int done = 0;
    Helper::Fx2DMoveTo({3.f, 4.f, 0.f}, mover, [&] { ++done; });
    // No frame has passed: with zero distance the callback runs inside the call itself.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mover->position(), engine::Vec3(3.f, 4.f, 0.f));

    engine::Destroy(app->gameObject());
    world.Step(1);
    Helper::Fx2DMoveTo({3.f, 9.f, 0.f}, mover, [&] { ++done; });
    // The flight would have been 5 units, or 0.3 s. After a full second neither the move nor the
    // callback has happened.
    world.Advance(1.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mover->position(), engine::Vec3(3.f, 4.f, 0.f));
}

TEST_F(HelperMotionTest, MergeSpreadsBothItemsAndBringsThemBack) {
    engine::Transform* other = engine::GameObject::Create("other")->transform();
    int done = 0;
    Helper::FxMergeTwo({2.f, 1.f, 0.f}, mover, other, [&] { ++done; });
    float leftmost = 2.f, rightmost = 2.f;
    int frames = 0;
    // The limit of 60 frames ends the loop if the callback never comes; the check on done then
    // fails instead of the test hanging.
    while (done == 0 && frames < 60) {
        world.Step(1);
        ++frames;
        leftmost = std::min(leftmost, mover->localPosition().x);
        rightmost = std::max(rightmost, other->localPosition().x);
    }
    EXPECT_EQ(done, 1);
    // 0.4 s is 24 frames, with two and a half frames of leeway. The items meet at x = 2 after
    // moving one unit apart each way, to 1 and 3.
    EXPECT_NEAR(frames * kStep, 0.4f, 2.5f * kStep);
    EXPECT_NEAR(leftmost, 1.f, 0.02f);
    EXPECT_NEAR(rightmost, 3.f, 0.02f);
    EXPECT_FLOAT_EQ(mover->localPosition().x, 2.f);
    EXPECT_FLOAT_EQ(other->localPosition().x, 2.f);
    EXPECT_FLOAT_EQ(other->localPosition().y, 1.f);
}

TEST_F(HelperMotionTest, PutDownPopSettlesAtTheRestScaleEvenWhenRepeated) {
    mover->SetLocalScale({2.f, 2.f, 2.f});
    int done = 0;
    Helper::FxPutNode(mover, [&] { ++done; });
    // The pop starts at once at 1.3 times the rest scale: 2 becomes 2.6.
    EXPECT_FLOAT_EQ(mover->localScale().x, 2.6f);
    world.Step(2);
    Helper::FxPutNode(mover, [&] { ++done; });  // completes the first pop before popping again
    EXPECT_EQ(done, 1);
    // Still 2.6 and not more, because the first pop was finished and the scale was back at 2
    // before the second one took its start value.
    EXPECT_FLOAT_EQ(mover->localScale().x, 2.6f);
    world.Advance(0.1f + kStep);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(mover->localScale().x, 2.f);
}

TEST_F(HelperMotionTest, MoveNodeReachesTheWorldPositionInAFifthOfASecond) {
    int done = 0;
    Helper::FxMoveNode({5.f, -1.f, 0.f}, mover, [&] { ++done; });
    world.Advance(0.1f);
    EXPECT_EQ(done, 0);
    world.Advance(0.1f + kStep);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mover->position(), engine::Vec3(5.f, -1.f, 0.f));
}

TEST(HelperRandomTest, TwoValueNeverGivesAValueBetweenAndRangesIncludeBothEnds) {
    engine::testing::HeadlessWorld world;
    // A fixed seed makes the 4000 draws repeat, so the counts below don't vary from run to run.
    engine::Random::InitState(1234);
    int ones = 0, threes = 0, lows = 0, highs = 0;
    for (int i = 0; i < 4000; ++i) {
        const int v = Helper::RandomTwoValue(1, 3);
        ASSERT_TRUE(v == 1 || v == 3);
        (v == 1 ? ones : threes)++;
        const int r = Helper::RandomFromValueToValue(5, 7);
        ASSERT_GE(r, 5);
        ASSERT_LE(r, 7);
        lows += r == 5;
        highs += r == 7;
    }
    // An even split gives 2000 each. Three equally likely values give about 1333 per end, so more
    // than 1000 shows that both 5 and 7 are drawn.
    EXPECT_NEAR(ones, 2000, 200);
    EXPECT_NEAR(threes, 2000, 200);
    EXPECT_GT(lows, 1000);
    EXPECT_GT(highs, 1000);
    EXPECT_EQ(Helper::RandomFromValueToValue(3, 3), 3);
    EXPECT_TRUE(Helper::IsMatchRandom(1.01f));
    EXPECT_FALSE(Helper::IsMatchRandom(0.f));
    EXPECT_EQ(Helper::Decorate("bg"), "<< bg >>");
}

TEST(HelperSceneTest, LoadSceneGoesToTheInitSceneUnlessThere) {
    engine::testing::HeadlessWorld world;
    int inits = 0;
    engine::SceneManager::Register("1.Scene-Init", [&] { ++inits; });
    engine::SceneManager::Register("4.Scene-Empty", [] {});
    engine::SceneManager::LoadScene("4.Scene-Empty");
    Helper::LoadScene();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "1.Scene-Init");
    // The init scene is already active, so this call must not load it again and the count stays at
    // 1.
    Helper::LoadScene();
    EXPECT_EQ(inits, 1);
}

}  // namespace
