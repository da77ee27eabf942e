/*
 * Poses an object from keyframes and moves a clip's play position forward in time.
 * AnimationClip::Apply is stateless: it writes the pose for a given time. ClipPlayback holds the
 * position, and each Advance raises the events passed on the way before it applies the new pose.
 * Listeners may destroy the target or start another clip, so both are checked again after events
 * go out.
 */
#include "engine/AnimationClip.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

// Needs at least one key, and keys sorted by time; callers test for empty tracks. Times outside
// the keys hold the first or last value. With keys 10 at 0 s and 20 at 2 s, t = 0.5 gives a share
// of 0.25 and so 12.5. Two keys at one time make a jump: the earlier value at that moment, the
// later one just after.
template <class T, class Mix>
T Sample(const std::vector<Keyframe<T>>& keys, float t, Mix mix) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float span = b.time - a.time;
      return mix(a.value, b.value, span > 0.f ? (t - a.time) / span : 1.f);
    }
  }
  return keys.back().value;
}

// Sprites switch without blending. The small tolerance lets a frame appear on time when rounding
// leaves t a hair below its key.
const Sprite* Step(const std::vector<Keyframe<const Sprite*>>& keys, float t) {
  const Sprite* s = keys.front().value;
  for (const auto& k : keys)
    if (k.time <= t + 1e-6f) s = k.value;
  return s;
}

}  // namespace

// A property without keys is left as it is, so clips can drive separate parts of one object.
void AnimationClip::Apply(GameObject* target, float time) const {
  if (!target) return;
  Transform* tr = target->transform();
  float t = Clamp(time, 0.f, length);
  if (!position.empty()) tr->SetLocalPosition(Sample(position, t, [](Vec3 a, Vec3 b, float k) { return Lerp(a, b, k); }));
  if (!scale.empty()) tr->SetLocalScale(Sample(scale, t, [](Vec3 a, Vec3 b, float k) { return Lerp(a, b, k); }));
  if (!rotation.empty()) tr->SetLocalRotation(Sample(rotation, t, [](float a, float b, float k) { return Lerp(a, b, k); }));
  if (sprites.empty() && colors.empty()) return;
  auto* sr = target->GetComponent<SpriteRenderer>();
  if (!sr) return;
  if (!sprites.empty()) {
    // A null sprite in a key keeps the sprite shown before.
    if (const Sprite* s = Step(sprites, t)) sr->SetSprite(s);
  }
  if (!colors.empty()) sr->SetColor(Sample(colors, t, [](Color a, Color b, float k) { return Color::Lerp(a, b, k); }));
}

std::shared_ptr<AnimationClip> AnimationClip::FromFrames(std::string name, const std::vector<std::string>& names,
                                                         float fps, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->loop = loop;
  if (fps <= 0.f) fps = 12.f;
  for (size_t i = 0; i < names.size(); ++i) clip->sprites.push_back({float(i) / fps, Sprites::Get(names[i])});
  // Counts one frame past the last key so that the last sprite is shown as long as the others: 3
  // names at 10 fps give keys at 0, 0.1 and 0.2 and a length of 0.3.
  clip->length = float(names.size()) / fps;
  return clip;
}

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, float startTime) {
  clip_ = std::move(clip);
  time_ = clip_ ? Clamp(startTime, 0.f, clip_->length) : 0.f;
  total_ = time_;
  playing_ = clip_ != nullptr;
  // Makes the first Advance include events exactly at the start time, and apply the clip even when
  // no time has passed.
  fresh_ = true;
}

// Built on total_, which does not wrap: a looping 0.5 s clip reads 2.5 after 1.25 s. A missing or
// zero-length clip counts as finished.
float ClipPlayback::normalizedTime() const {
  if (!clip_ || clip_->length <= 0.f) return 1.f;
  return total_ / clip_->length;
}

void ClipPlayback::Raise(GameObject* target, float from, float to,
                         const std::function<void(const std::string&)>& onEvent) {
  Ref<GameObject> alive(target);
  for (const AnimationEvent& e : clip_->events) {
    // The start is normally excluded because the previous step already raised an event lying
    // exactly there.
    bool due = fresh_ ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
    if (!due) continue;
    if (onEvent) onEvent(e.name);
    if (!alive) return;
    for (int i = 0; i < target->componentCount(); ++i) {
      Component* c = target->componentAt(i);
      if (auto* l = dynamic_cast<AnimationEventListener*>(c); l && c->isActiveAndEnabled()) {
        l->OnAnimationEvent(e.name, *clip_);
        if (!alive) return;
      }
    }
  }
}

bool ClipPlayback::Advance(GameObject* target, float dt, const std::function<void(const std::string&)>& onEvent) {
  if (!playing_ || !clip_) return false;
  // No time passed (game time stopped) since this clip was last applied: its pose and events
  // are those of the last frame. Applying it again would only fight another clip driving the
  // same object and count a change in every frame of a still picture.
  if (dt <= 0.f && !fresh_) return playing_;
  auto keep = clip_;  // a listener may start another clip
  const float len = clip_->length;
  float from = time_;
  float to = time_ + std::max(0.f, dt);
  total_ += std::max(0.f, dt);
  if (len <= 0.f) {
    Raise(target, from, 0.f, onEvent);
    fresh_ = false;
    if (clip_ == keep) {
      clip_->Apply(target, 0.f);
      playing_ = clip_->loop;
    }
    return playing_;
  }
  if (!clip_->loop) {
    to = std::min(to, len);
    Raise(target, from, to, onEvent);
    fresh_ = false;
    if (clip_ != keep) return playing_;
    time_ = to;
    clip_->Apply(target, time_);
    if (time_ >= len) playing_ = false;
    return playing_;
  }
  // Looping: raise the events of every wrapped lap on the way.
  while (to >= len) {
    Raise(target, from, len, onEvent);
    if (clip_ != keep) return playing_;
    fresh_ = true;  // events at 0 are due again on the new lap
    from = 0.f;
    to -= len;
    if (to < len && from == 0.f && to == 0.f) break;
  }
  Raise(target, from, to, onEvent);
  if (clip_ != keep) return playing_;
  fresh_ = false;
  time_ = to;
  clip_->Apply(target, time_);
  return true;
}

}  // namespace engine
