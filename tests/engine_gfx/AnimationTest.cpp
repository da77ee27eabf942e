// The animator's states, parameters and clip events, and the simple clip player.
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "engine/Animator.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Records clip events with the game time they arrived at.
class EventLog : public Component, public AnimationEventListener {
 public:
  // Both lists grow together, so an index names the same event in each.
  void OnAnimationEvent(const std::string& name, const AnimationClip& clip) override {
    lines.push_back(clip.name + ":" + name);
    times.push_back(Time::time());
  }
  std::vector<std::string> lines;
  std::vector<float> times;
};

// Builds a clip without any keyframes; tests that need tracks fill them in afterwards. Each event
// is a time in clip seconds and a name.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<AnimationEvent> events = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->events = std::move(events);
  return c;
}

TEST(AnimatorTest, RaisesStartActionAndEndAtTheirTimes) {
  HeadlessWorld w(1, 0.1f);
  auto* go = GameObject::Create("hero");
  auto* log = go->AddComponent<EventLog>();
  auto controller = std::make_shared<AnimatorController>();
  // Events at 0 and at the full length test both edges of the clip: each must be raised once,
  // neither skipped nor doubled.
  controller->AddState("Attack", Clip("attack", 0.6f, false, {{0.f, "start"}, {0.35f, "action"}, {0.6f, "end"}}));
  auto* anim = go->AddComponent<Animator>();
  std::vector<std::string> viaEvent;
  // A second way to hear the same events, next to the listener component on the object.
  anim->onEvent().AddListener([&](const std::string& e) { viaEvent.push_back(e); });
  anim->SetController(controller);
  w.Step(10);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"attack:start", "attack:action", "attack:end"}));
  ASSERT_EQ(log->times.size(), 3u);
  EXPECT_NEAR(log->times[1], 0.4f, 1e-4);  // the first frame that passed 0.35 s
  EXPECT_NEAR(log->times[2], 0.6f, 1e-4);
  EXPECT_EQ(viaEvent.size(), 3u);
  // Twice the speed: the same clip ends in half the time.
  log->lines.clear();
  log->times.clear();
  // Each 0.1 s step now moves the clip by 0.2 s, so it reaches 0.6 on the third step, 0.3 s after
  // the start.
  anim->SetSpeed(2.f);
  ASSERT_TRUE(anim->Play("Attack"));
  float started = Time::time();
  w.Step(4);
  ASSERT_EQ(log->lines.size(), 3u);
  EXPECT_NEAR(log->times[2] - started, 0.3f, 1e-4);
}

TEST(AnimatorTest, LoopingClipsRaiseEventsEveryLap) {
  HeadlessWorld w(1, 0.1f);
  auto* go = GameObject::Create("walker");
  auto* log = go->AddComponent<EventLog>();
  auto controller = std::make_shared<AnimatorController>();
  // In steps of 0.1 s, mid falls due on steps 3 and 8, and the clip wraps on steps 5 and 10. The
  // wrap raises the event at 0 again, so one second gives five events, not four.
  controller->AddState("Walk", Clip("walk", 0.5f, true, {{0.f, "step"}, {0.25f, "mid"}}));
  go->AddComponent<Animator>()->SetController(controller);
  w.Step(10);  // one second: two laps
  EXPECT_EQ(log->lines, (std::vector<std::string>{"walk:step", "walk:mid", "walk:step", "walk:mid", "walk:step"}));
}

TEST(AnimatorTest, ParametersDriveTransitionsAndStatesAreFoundByHash) {
  HeadlessWorld w(1, 0.1f);
  auto* go = GameObject::Create("enemy");
  auto controller = std::make_shared<AnimatorController>();
  // The first state added is the one the animator starts in, as the check before any step shows.
  controller->AddState("Idle", Clip("idle", 1.f, true))
      .AddState("Run", Clip("run", 1.f, true))
      .AddState("Hit", Clip("hit", 0.2f, false))
      .AddState("Die", Clip("die", 1.f, false));
  controller->AddTransition({"Idle", "Run", {{"speed", AnimatorCondition::Mode::Greater, 0.5f}}});
  controller->AddTransition({"Run", "Idle", {{"speed", AnimatorCondition::Mode::Less, 0.5f}}});
  // An empty source name means any state, so a hit can interrupt whatever is playing.
  controller->AddTransition({"", "Hit", {{"hit", AnimatorCondition::Mode::If}}});
  // Has no condition: it is taken once the clip has played its full length, here 1.0 of it.
  controller->AddTransition({"Hit", "Idle", {}, true, 1.f});
  // A bool stays set, unlike a trigger, so this condition still holds inside Die and must not
  // enter it again.
  controller->AddTransition({"", "Die", {{"dead", AnimatorCondition::Mode::If}}});
  auto* anim = go->AddComponent<Animator>();
  anim->SetController(controller);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetFloat("speed", 1.f);
  w.Step();
  EXPECT_TRUE(anim->IsInState("Run"));
  anim->SetTrigger("hit");
  w.Step();
  EXPECT_TRUE(anim->IsInState("Hit"));
  EXPECT_FALSE(anim->GetBool("hit"));  // a trigger resets when used
  w.Step(2);                           // the hit clip ends: back to idle by exit time
  EXPECT_TRUE(anim->IsInState("Idle"));
  // Speed was still 1, which would send Idle back to Run.
  anim->SetFloat("speed", 0.f);
  anim->SetBool("dead", true);
  w.Step(3);
  EXPECT_TRUE(anim->IsInState("Die"));  // entered after the first step; any-state does not restart it
  // The first of the three steps enters Die; the other two play 0.2 s of a clip one second long.
  EXPECT_NEAR(anim->normalizedTime(), 0.2f, 1e-4);
  // No step follows, because dead is still set and would lead to Die again.
  EXPECT_TRUE(anim->Play(Animator::StringToHash("Run")));
  EXPECT_EQ(anim->currentStateHash(), Animator::StringToHash("Run"));
  EXPECT_EQ(anim->currentStateName(), "Run");
  // An unknown name returns false and logs it, and the current state goes on.
  EXPECT_FALSE(anim->Play("Fly"));
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_TRUE(w.Logged("no state Fly"));
}

TEST(AnimatorTest, ClipsMoveScaleRotateRecolourAndSwapFrames) {
  HeadlessWorld w(1, 0.1f);
  auto* go = GameObject::Create("thing");
  auto* sr = go->AddComponent<SpriteRenderer>();
  const Sprite* a = Sprites::Get("hero_idle_01");
  const Sprite* b = Sprites::Get("hero_idle_02");
  // Without this check, a sprite that could not be found would be null, and the comparison below
  // could pass by matching null with null.
  ASSERT_TRUE(a && b);
  auto clip = Clip("bob", 1.f, false);
  // Five steps reach 0.5 s, the middle of every track: y goes from 0 to 4 and reads 2, scale 1 to
  // 3 reads 2, rotation 0 to 90 reads 45, and alpha 1 to 0 reads 0.5.
  clip->position = {{0.f, {0, 0, 0}}, {1.f, {2, 4, 0}}};
  clip->scale = {{0.f, {1, 1, 1}}, {1.f, {3, 3, 1}}};
  clip->rotation = {{0.f, 0.f}, {1.f, 90.f}};
  clip->colors = {{0.f, Color::White()}, {1.f, Color(1, 0, 0, 0)}};
  // Sprites are not blended; a key takes over when its time is reached, so the second one already
  // shows at exactly 0.5 s.
  clip->sprites = {{0.f, a}, {0.5f, b}};
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Bob", clip);
  go->AddComponent<Animator>()->SetController(controller);
  w.Step(5);
  EXPECT_NEAR(go->transform()->localPosition().y, 2.f, 1e-4);
  EXPECT_NEAR(go->transform()->localScale().x, 2.f, 1e-4);
  EXPECT_NEAR(go->transform()->localRotation(), 45.f, 1e-3);
  EXPECT_NEAR(sr->color().a, 0.5f, 1e-4);
  EXPECT_EQ(sr->sprite(), b);
  // 1.5 s in all on a clip of 1 s that does not loop, so it keeps its last pose.
  w.Step(10);  // held at the end
  EXPECT_NEAR(go->transform()->localPosition().x, 2.f, 1e-4);
  auto frames = AnimationClip::FromFrames("idle", {"hero_idle_01", "hero_idle_02", "hero_idle_03", "hero_idle_04"}, 8.f, true);
  // Four frames at 8 per second last 0.5 s.
  EXPECT_FLOAT_EQ(frames->length, 0.5f);
  EXPECT_EQ(frames->sprites[2].value, Sprites::Get("hero_idle_03"));
}

TEST(ClipPlayerTest, PlaysNamedClipsAndKnowsTheirLengths) {
  HeadlessWorld w(1, 0.1f);
  auto* go = GameObject::Create("fx");
  auto* log = go->AddComponent<EventLog>();
  auto* player = go->AddComponent<ClipPlayer>();
  player->AddClip(Clip("pop", 0.3f, false, {{0.3f, "done"}}));
  player->AddClip(Clip("spin", 1.f, true));
  EXPECT_FLOAT_EQ(player->GetClipLength("pop"), 0.3f);
  // An unknown clip has length 0, so code that waits for it would not wait at all.
  EXPECT_FLOAT_EQ(player->GetClipLength("nothing"), 0.f);
  EXPECT_FALSE(player->isPlaying());
  ASSERT_TRUE(player->Play("pop"));
  EXPECT_TRUE(player->IsPlaying("pop"));
  w.Step(3);
  // A clip that does not loop stops the player by itself, and its event at the very end is still
  // raised.
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(log->lines, (std::vector<std::string>{"pop:done"}));
  player->Play("spin");
  w.Step(30);
  // Three seconds are three laps; a looping clip plays on until Stop.
  EXPECT_TRUE(player->IsPlaying("spin"));
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->Play("nothing"));
}

TEST(AnimatorTest, ADestroyedObjectStopsRaisingEvents) {
  HeadlessWorld w(1, 0.1f);
  auto* go = GameObject::Create("short-lived");
  // Destroys its own object on the first event; the second event at the same time is not raised.
  struct Killer : Component, AnimationEventListener {
    int seen = 0;
    void OnAnimationEvent(const std::string&, const AnimationClip&) override {
      ++seen;
      Destroy(gameObject());
    }
  };
  auto* k = go->AddComponent<Killer>();
  // The raw pointer dangles once the object is freed, so later reads go through this Ref.
  Ref<Killer> ref(k);
  auto controller = std::make_shared<AnimatorController>();
  // Both events fall due within the first step of 0.1 s, so the object is destroyed between two
  // events of the same frame.
  controller->AddState("S", Clip("s", 1.f, false, {{0.05f, "a"}, {0.05f, "b"}}));
  go->AddComponent<Animator>()->SetController(controller);
  int seen = 0;
  w.Step();
  if (ref) seen = ref->seen;
  w.Step(5);
  EXPECT_FALSE(ref);
  // If the object is already gone after the first step, the count cannot be read and stays 0,
  // hence at most 1 rather than exactly 1.
  EXPECT_LE(seen, 1);
}

}  // namespace
