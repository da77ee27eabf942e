/*
 * Runs tweens in a headless world and compares the animated values at chosen moments. A tween
 * reads its start, then writes a new value on each step through a transform or a setter until its
 * time is up. The target given at creation ties things together: Kill, Complete and IsTweening
 * look tweens up by it, and its destruction drops them. Options such as ease, delay and loops are
 * chained on right after creation, before a step can advance the tween.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessWorld.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Serves both as the value being animated and as the target that owns the tween.
class Gauge : public Component {
 public:
  float fill = 0.f;
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum from Linear to Flash; an ease placed outside that range would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Flash); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.f), 0.f) << e;
    EXPECT_EQ(EaseValue(ease, 1.f), 1.f) << e;
    // Catches a curve that is still far off near the end and only jumps to 1 at the last moment.
    EXPECT_NEAR(EaseValue(ease, 0.999f), 1.f, 0.05f) << e;
  }
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);  // overshoots
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);   // pulls back first
  EXPECT_GT(EaseValue(Ease::Flash, 0.5f), 0.9f);   // most of a flash comes early
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
}

TEST(TweenTest, MoveScaleAndFloatReachTheirEndsAndCallBackOnce) {
  HeadlessWorld world;
  GameObject* go = GameObject::Create("coin");
  auto* g = go->AddComponent<Gauge>();
  int done = 0;
  Tweens::Move(go->transform(), {3, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  // Half the length of the others, so it has already finished at the first check below.
  Tweens::Scale(go->transform(), 2.f, 0.5f);
  Tweens::Float(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.f, 1.f).SetEase(Ease::Linear);
  world.Advance(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-3);
  EXPECT_NEAR(g->fill, 0.5f, 1e-3);
  EXPECT_EQ(go->transform()->localScale(), (Vec3{2, 2, 2}));
  // Brings the total to 1.1 s, past every end. The comparisons are exact because a finished tween
  // must land on its end value, not near it.
  world.Advance(0.6f);
  EXPECT_EQ(go->transform()->position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(g->fill, 1.f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST(TweenTest, DelayLoopsAndLocalMoves) {
  HeadlessWorld world;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* go = GameObject::Create("icon", parent->transform());
  // The parent stands at x = 10, so a world x that stays 10 shows that the move is local. Halfway
  // through, 0.25 s after the delay, y is 1.
  Tweens::MoveLocal(go->transform(), {0, 2, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Advance(0.5f);
  EXPECT_NEAR(go->transform()->localPosition().y, 0.f, 1e-4);  // start read after the delay
  world.Advance(0.25f);
  EXPECT_NEAR(go->transform()->localPosition().y, 1.f, 1e-3);
  EXPECT_NEAR(go->transform()->position().x, 10.f, 1e-3);

  auto* g = go->AddComponent<Gauge>();
  int done = 0;
  Tweens::Float(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.f, 0.5f)
      .SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  // 0.5 s up and 0.25 s of the way down: half of the return, so 0.5.
  world.Advance(0.75f);
  EXPECT_NEAR(g->fill, 0.5f, 1e-3);  // on the way back
  world.Advance(0.3f);
  EXPECT_EQ(g->fill, 0.f);  // an even yoyo ends where it began
  EXPECT_EQ(done, 1);

  int restarts = 0;
  Tween& forever = Tweens::Float(g, [g] { return 0.f; }, [g](float v) { g->fill = v; }, 1.f, 0.1f);
  // A negative count loops without end. Two seconds make about twenty laps, and none of them
  // counts as a completion.
  forever.SetLoops(-1).OnComplete([&] { ++restarts; });
  world.Advance(2.f);
  EXPECT_TRUE(Tweens::IsTweening(g));
  EXPECT_EQ(restarts, 0);
  // Returns how many tweens it stopped.
  EXPECT_EQ(Tweens::Kill(g), 1);
  EXPECT_FALSE(Tweens::IsTweening(g));
}

TEST(TweenTest, CompleteAndKillActOnEveryTweenOfOneTarget) {
  HeadlessWorld world;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int callbacks = 0;
  Tweens::Move(a->transform(), {5, 0, 0}, 1.f).OnComplete([&] { ++callbacks; });
  // Only one step runs before Complete, so this tween is still in its two-second delay at that
  // point.
  Tweens::Scale(a->transform(), 3.f, 1.f).SetDelay(2.f).OnComplete([&] { ++callbacks; });
  Tweens::Move(b->transform(), {5, 0, 0}, 1.f).OnComplete([&] { ++callbacks; });
  world.Step();
  // Counts the move and the scale of this target and leaves the other object's move alone. The
  // second argument says whether completion callbacks run.
  EXPECT_EQ(Tweens::Complete(a->transform(), true), 2);
  EXPECT_EQ(a->transform()->position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(a->transform()->localScale(), (Vec3{3, 3, 3}));  // even one still in its delay
  EXPECT_EQ(callbacks, 2);
  Tweens::Move(a->transform(), {0, 0, 0}, 1.f).OnComplete([&] { ++callbacks; });
  EXPECT_EQ(Tweens::Complete(a->transform(), false), 1);
  EXPECT_EQ(callbacks, 2);
  float bx = b->transform()->position().x;
  // Unlike Complete, Kill leaves the value where it is and calls nothing back.
  EXPECT_EQ(Tweens::Kill(b->transform()), 1);
  world.Step(10);
  EXPECT_EQ(b->transform()->position().x, bx);  // stays where it stood
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(Tweens::Kill(b->transform()), 0);
}

TEST(TweenTest, TweenOfADestroyedTargetIsDroppedSilently) {
  HeadlessWorld world;
  GameObject* go = GameObject::Create("enemy");
  int done = 0;
  Tweens::Move(go->transform(), {1, 1, 0}, 0.5f).OnComplete([&] { ++done; });
  // Owned by the object itself, while the move above is owned by its transform; destroying the
  // object has to drop both.
  Tweens::DelayedCall(go, 0.2f, [&] { ++done; });
  world.Step();
  Destroy(go);
  world.Advance(1.f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
  EXPECT_EQ(world.CountLog(LogLevel::Error) + world.CountLog(LogLevel::Warning), 0);
  // A tween with no owner belongs to nothing and runs to its end.
  float v = 0.f;
  Tweens::Float(nullptr, [&] { return v; }, [&](float x) { v = x; }, 2.f, 0.1f).OnComplete([&] { ++done; });
  world.Advance(0.2f);
  EXPECT_EQ(v, 2.f);
  EXPECT_EQ(done, 1);
}

TEST(TweenTest, UnscaledAndLatePhaseTweens) {
  HeadlessWorld world;
  auto* g = GameObject::Create("ui")->AddComponent<Gauge>();
  float late = 0.f;
  // With game time stopped, only the unscaled tween moves: 0.25 s of 0.5 s gives 0.5.
  Time::SetTimeScale(0.f);
  Tweens::Float(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.f, 0.5f).SetUnscaled().SetEase(Ease::Linear);
  Tweens::Float(g, [&] { return late; }, [&](float v) { late = v; }, 1.f, 0.5f);
  world.Advance(0.25f);
  EXPECT_NEAR(g->fill, 0.5f, 1e-3);
  EXPECT_EQ(late, 0.f);  // paused game time
  Time::SetTimeScale(1.f);

  // A late tween sees LateUpdate's value of the frame: it runs after LateUpdate.
  struct Writer : Component {
    float* target = nullptr;
    void LateUpdate() override { *target = -1.f; }
  };
  float v = 0.f;
  GameObject* go = GameObject::Create("w");
  go->AddComponent<Writer>()->target = &v;
  // Ten seconds long, so after two steps the value is small but positive. Had LateUpdate written
  // last, it would read -1.
  Tweens::Float(go, [] { return 0.f; }, [&](float x) { v = x; }, 1.f, 10.f).SetUpdate(TweenPhase::Late).SetEase(Ease::Linear);
  world.Step(2);
  EXPECT_GT(v, 0.f);
}

TEST(TweenTest, CallbacksMayStartAndKillTweens) {
  HeadlessWorld world;
  GameObject* go = GameObject::Create("fade");
  auto* g = go->AddComponent<Gauge>();
  int stage = 0;
  // The transition pattern: up, then a callback starts the way back down.
  Tweens::Float(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.f, 0.35f)
      .SetEase(Ease::Flash)
      .OnComplete([&] {
        stage = 1;
        // Has to come before the next tween is started, since Kill would take that one too.
        Tweens::Kill(g);  // killing its own target from inside the callback is safe
        Tweens::Float(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 0.f, 0.35f)
            .SetEase(Ease::Flash)
            .OnComplete([&] { stage = 2; });
      });
  world.Advance(0.4f);
  EXPECT_EQ(stage, 1);
  // The first tween ended at 0.35 s, so the way back has only just begun and the fill is still
  // above zero.
  EXPECT_GT(g->fill, 0.f);
  // 0.8 s in all, past the 0.7 s that both halves take.
  world.Advance(0.4f);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(g->fill, 0.f);
}

}  // namespace
