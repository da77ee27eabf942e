#pragma once

#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack, OutBounce, OutElastic,
  Flash,  // a quick flash: most of the change in the first part, settling exactly on the end
};

// The eased value of t in [0, 1]; 0 maps to 0 and 1 to 1 (Back and Elastic overshoot between).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };
enum class TweenPhase { Normal, Late };

// One running tween, owned by Tweens. The reference the builders return is for chaining
// settings right away; do not keep it (act on tweens through their target instead).
class Tween {
 public:
  // Builds the per-frame setter when the tween starts (after its delay), so start values are
  // read then; the setter receives the eased progress.
  using Setup = std::function<std::function<void(float eased)>()>;

  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  // Total number of cycles; -1 repeats forever. Yoyo cycles run forward and back in turn.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
  }
  Tween& SetUpdate(TweenPhase phase) { phase_ = phase; return *this; }
  Tween& SetUnscaled(bool unscaled = true) { unscaled_ = unscaled; return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

  bool IsActive() const { return !killed_; }
  Object* target() const { return targetKey_; }
  float duration() const { return duration_; }

 private:
  friend class Tweens;
  Tween(Object* target, float duration, Setup setup);
  void Advance(float dt);
  void Finish(bool withCallbacks);
  float FinalProgress() const;
  bool TargetAlive() const { return !hasTarget_ || static_cast<bool>(target_); }

  Ref<Object> target_;
  Object* targetKey_;
  bool hasTarget_;
  float duration_;
  Setup setup_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_;
  Ease ease_ = Ease::OutQuad;
  float delay_ = 0.f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  TweenPhase phase_ = TweenPhase::Normal;
  bool unscaled_ = false;
  bool started_ = false;
  bool killed_ = false;
  float elapsed_ = 0.f;
  int cyclesDone_ = 0;
};

// Builders and the registry of running tweens. A tween belongs to its target (a Transform,
// component or GameObject): Complete and Kill act on every tween of one target, and a tween
// whose target was destroyed is dropped without a call. Tweens created before a tween step of
// the frame are advanced in it; those created during it start with the next one.
class Tweens {
 public:
  static Tween& Move(Transform* t, Vec3 to, float duration);
  static Tween& MoveLocal(Transform* t, Vec3 to, float duration);
  static Tween& Scale(Transform* t, Vec3 to, float duration);
  static Tween& Scale(Transform* t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
  static Tween& Rotate(Transform* t, float toDegrees, float duration);
  // A float property through getter and setter; `owner` is the target the tween belongs to.
  // A null owner makes a tween that belongs to nothing: it runs until it ends or Kill(nullptr).
  static Tween& Float(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration);
  // Calls fn once after `seconds` (a tween with no property), unless the owner died.
  static Tween& DelayedCall(Object* owner, float seconds, std::function<void()> fn);
  // Any other property: `setup` reads the start values when the tween starts and returns the
  // setter of the eased progress.
  static Tween& Custom(Object* owner, float duration, Tween::Setup setup);

  // Jumps every tween of the target to its end value and removes it; completion callbacks run
  // when asked. Returns how many tweens it completed.
  static int Complete(Object* target, bool withCallbacks = false);
  // Removes every tween of the target where it stands, without callbacks.
  static int Kill(Object* target, bool complete = false);
  static bool IsTweening(Object* target);
  static size_t Count();

  // Engine internals.
  static void Update(TweenPhase phase);
  static void Clear();
};

}  // namespace engine
