/*
 * Animates values over time through a list of tweens, each with a setup function that reads the
 * start value and returns the function applying each eased step. Update advances the tweens of one
 * phase, and Finish applies the end value and runs the completion callback. Killed tweens are only
 * flagged while a walk is in progress and are erased when the outermost walk ends, so callbacks
 * may add, complete or kill tweens.
 */
#include "engine/Tween.h"

#include <vector>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<Tween>>& List() {
  static std::vector<std::unique_ptr<Tween>> list;
  return list;
}
// Above zero while tweens are being walked; removal waits until the walk ends.
int g_busy = 0;

void SweepKilled() {
  std::erase_if(List(), [](const std::unique_ptr<Tween>& t) { return !t->IsActive(); });
}
}  // namespace

Tween::Tween(Object* target, float duration, Setup setup)
    : target_(target), targetKey_(target), hasTarget_(target != nullptr), duration_(duration), setup_(std::move(setup)) {}

float Tween::FinalProgress() const {
  // A finite yoyo with an even number of cycles ends where it began.
  if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) return 0.f;
  return 1.f;
}

void Tween::Finish(bool withCallbacks) {
  if (killed_) return;
  // Set before the callback runs, so completing the same target from within it does not finish
  // this tween twice.
  killed_ = true;
  if (!TargetAlive()) return;
  // A tween completed during its delay has no apply function yet; the setup runs now so that the
  // end value can still be set.
  if (!started_) {
    started_ = true;
    apply_ = setup_ ? setup_() : nullptr;
  }
  if (apply_) apply_(EaseValue(ease_, FinalProgress()));
  if (withCallbacks && onComplete_) {
    auto fn = std::move(onComplete_);
    fn();
  }
}

void Tween::Advance(float dt) {
  if (killed_) return;
  if (!TargetAlive()) {
    killed_ = true;
    return;
  }
  if (delay_ > 0.f) {
    delay_ -= dt;
    if (delay_ > 0.f) return;
    // Time beyond the delay counts towards the animation: a delay of 0.1 with a step of 0.25
    // leaves 0.15.
    dt = -delay_;
    delay_ = 0.f;
  }
  if (!started_) {
    started_ = true;
    // The setup runs after the delay, so the start value is the one at that moment, not the one
    // when the tween was created.
    apply_ = setup_ ? setup_() : nullptr;
    // The setup is a caller's function and may itself have killed this tween or destroyed its
    // target.
    if (killed_ || !TargetAlive()) return;
  }
  // Finishes at once, which also keeps a zero duration away from the endless loop and the division
  // below.
  if (duration_ <= 0.f) {
    Finish(true);
    return;
  }
  elapsed_ += dt;
  // A long step may cover several cycles: with duration 1 and 2.3 elapsed, two cycles are counted
  // and 0.3 remains. A loop count of zero or less repeats without end.
  while (elapsed_ >= duration_) {
    ++cyclesDone_;
    if (loops_ > 0 && cyclesDone_ >= loops_) {
      Finish(true);
      return;
    }
    elapsed_ -= duration_;
  }
  float t = elapsed_ / duration_;
  // Odd cycles run backwards, so 0.3 into the second cycle gives 0.7.
  if (loopType_ == LoopType::Yoyo && cyclesDone_ % 2 == 1) t = 1.f - t;
  if (apply_) apply_(EaseValue(ease_, t));
}

Tween& Tweens::Custom(Object* owner, float duration, Tween::Setup setup) {
  List().push_back(std::unique_ptr<Tween>(new Tween(owner, duration, std::move(setup))));
  // The tween has its own allocation, so the reference survives growth of the list, but not the
  // sweep after the tween has ended.
  return *List().back();
}

Tween& Tweens::Move(Transform* t, Vec3 to, float duration) {
  return Custom(t, duration, [t, to]() -> std::function<void(float)> {
    Vec3 from = t->position();
    return [t, from, to](float e) { t->SetPosition(Lerp(from, to, e)); };
  });
}

Tween& Tweens::MoveLocal(Transform* t, Vec3 to, float duration) {
  return Custom(t, duration, [t, to]() -> std::function<void(float)> {
    Vec3 from = t->localPosition();
    return [t, from, to](float e) { t->SetLocalPosition(Lerp(from, to, e)); };
  });
}

Tween& Tweens::Scale(Transform* t, Vec3 to, float duration) {
  return Custom(t, duration, [t, to]() -> std::function<void(float)> {
    Vec3 from = t->localScale();
    return [t, from, to](float e) { t->SetLocalScale(Lerp(from, to, e)); };
  });
}

Tween& Tweens::Rotate(Transform* t, float toDegrees, float duration) {
  return Custom(t, duration, [t, toDegrees]() -> std::function<void(float)> {
    float from = t->localRotation();
    return [t, from, toDegrees](float e) { t->SetLocalRotation(Lerp(from, toDegrees, e)); };
  });
}

Tween& Tweens::Float(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                     float to, float duration) {
  return Custom(owner, duration,
                [getter = std::move(getter), setter = std::move(setter), to]() -> std::function<void(float)> {
                  float from = getter();
                  return [setter, from, to](float e) { setter(Lerp(from, to, e)); };
                });
}

Tween& Tweens::DelayedCall(Object* owner, float seconds, std::function<void()> fn) {
  // Without a setup nothing is applied, so the tween is a plain timer that ends in its callback.
  return Custom(owner, seconds, nullptr).SetEase(Ease::Linear).OnComplete(std::move(fn));
}

int Tweens::Complete(Object* target, bool withCallbacks) {
  int n = 0;
  // Callbacks may add tweens: walk by index over the ones present now.
  auto& list = List();
  ++g_busy;
  for (size_t i = 0, size = list.size(); i < size; ++i) {
    Tween* t = list[i].get();
    if (t->targetKey_ != target || !t->IsActive()) continue;
    t->Finish(withCallbacks);
    ++n;
  }
  --g_busy;
  if (g_busy == 0) SweepKilled();
  return n;
}

int Tweens::Kill(Object* target, bool complete) {
  // Completing applies the end values and runs the callbacks, while a plain kill leaves the values
  // where they are.
  if (complete) return Complete(target, true);
  int n = 0;
  for (auto& t : List()) {
    if (t->targetKey_ != target || !t->IsActive()) continue;
    t->killed_ = true;
    ++n;
  }
  // Inside a callback the list is still being walked further up the stack, so erasing is left to
  // that walk.
  if (g_busy == 0) SweepKilled();
  return n;
}

bool Tweens::IsTweening(Object* target) {
  for (auto& t : List())
    if (t->targetKey_ == target && t->IsActive() && t->TargetAlive()) return true;
  return false;
}

size_t Tweens::Count() {
  size_t n = 0;
  for (auto& t : List())
    if (t->IsActive() && t->TargetAlive()) ++n;
  return n;
}

void Tweens::Update(TweenPhase phase) {
  auto& list = List();
  ++g_busy;
  float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // The count is fixed up front, so tweens added by callbacks get their first step in a later
  // update.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Tween* t = list[i].get();
    if (t->phase_ != phase) continue;
    t->Advance(t->unscaled_ ? unscaled : scaled);
  }
  --g_busy;
  if (g_busy == 0) SweepKilled();
}

void Tweens::Clear() { List().clear(); }

}  // namespace engine
