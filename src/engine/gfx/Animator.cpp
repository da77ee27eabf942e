/*
 * Runs a state machine over animation clips: each state names a clip and a speed, and transitions
 * move between states when their conditions on named float parameters hold. Enabled animators
 * stand in one shared list, which StepAll goes through. A step first advances the current clip,
 * then takes at most one transition. Play, SetController and transitions all change state through
 * Enter, which starts the clip and shows its pose at once.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/GfxSystems.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Holds plain pointers, so both OnDisable and the destructor take the animator out; removing one
// that is absent does nothing.
std::vector<Animator*>& Enabled() {
  static std::vector<Animator*> v;
  return v;
}
void Unregister(Animator* a) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), a), v.end());
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, so the hash is the same whether
    // char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  // The first named state becomes the default. Name and hash are both read before the name is
  // moved into the list.
  if (default_.empty()) default_ = name;
  int hash = Animator::StringToHash(name);
  states_.push_back({std::move(name), hash, std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
  transitions_.push_back(std::move(t));
  return *this;
}

const AnimatorState* AnimatorController::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// Should two names share a hash, the state added first is found.
const AnimatorState* AnimatorController::Find(int hash) const {
  for (const auto& s : states_)
    if (s.hash == hash) return &s;
  return nullptr;
}

Animator::~Animator() { Unregister(this); }

void Animator::OnEnable() {
  // Removing first keeps an animator from being listed, and so stepped, twice.
  Unregister(this);
  Enabled().push_back(this);
  GfxSystems::Ensure();
}

void Animator::OnDisable() { Unregister(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The state pointer belongs to the former controller and must not outlive the change. With a
  // null controller the animator stays idle.
  state_ = nullptr;
  playback_ = {};
  if (controller_)
    if (const AnimatorState* s = controller_->Find(controller_->defaultState())) Enter(s, 0.f);
}

// The start is a share of the clip's length: 0.5 of a 2 s clip starts at 1 s, and values outside 0
// to 1 are clamped by Start. Entering the current state again restarts it.
bool Animator::Enter(const AnimatorState* s, float normalizedTime) {
  state_ = s;
  float len = s->clip ? s->clip->length : 0.f;
  playback_.Start(s->clip, normalizedTime * len);
  if (s->clip) s->clip->Apply(gameObject(), playback_.time());
  return true;
}

// An unknown name leaves the current state playing.
bool Animator::Play(std::string_view name, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->Find(name) : nullptr;
  if (!s) {
    LogWarning("Animator on " + gameObject()->name() + " has no state " + std::string(name));
    return false;
  }
  return Enter(s, normalizedTime);
}

bool Animator::Play(int hash, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->Find(hash) : nullptr;
  if (!s) {
    LogWarning("Animator on " + gameObject()->name() + " has no state with hash " + std::to_string(hash));
    return false;
  }
  return Enter(s, normalizedTime);
}

// A trigger is a parameter set to 1 whose name is also remembered, so Step can tell it from an
// ordinary parameter and reset it once a transition has used it.
void Animator::SetTrigger(std::string_view name) {
  params_[std::string(name)] = 1.f;
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  params_[std::string(name)] = 0.f;
  std::erase(triggers_, std::string(name));
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

// A parameter never set reads as 0, so IfNot holds for it.
float Animator::Param(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.f : it->second;
}

// All conditions must hold; a transition without conditions passes at once.
bool Animator::ConditionsHold(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    float v = Param(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v != 0.f; break;
      case AnimatorCondition::Mode::IfNot: ok = v == 0.f; break;
      case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Step(float dt) {
  if (!controller_ || !state_) return;
  // Event listeners may destroy this animator during Advance, so it must be checked before any
  // member is read again.
  Ref<Animator> self(this);
  const AnimatorState* before = state_;
  playback_.Advance(gameObject(), dt * speed_ * state_->speed, [&](const std::string& e) { onEvent_.Invoke(e); });
  if (!self || state_ != before) return;  // a listener switched the state itself
  // List order is priority: the first transition that passes every test wins. An empty from
  // matches any state.
  for (const AnimatorTransition& t : controller_->transitions()) {
    if (!t.from.empty() && t.from != state_->name) continue;
    if (t.from.empty() && t.to == state_->name) continue;  // any-state does not re-enter itself
    // The time counts whole laps, so for a looping clip an exit time of 0.75 stays passed after
    // the first 0.75 of a lap instead of coming round again.
    if (t.hasExitTime && playback_.normalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    const AnimatorState* next = controller_->Find(t.to);
    // Skipped before the triggers are touched, so a transition to an unknown state does not use
    // them up.
    if (!next) continue;
    // Only triggers named by the transition being taken are reset; others stay set until a
    // transition uses them or ResetTrigger is called.
    for (const auto& c : t.conditions)
      if (std::find(triggers_.begin(), triggers_.end(), c.parameter) != triggers_.end()) ResetTrigger(c.parameter);
    Enter(next, 0.f);
    break;
  }
}

void Animator::StepAll(float dt) {
  // A snapshot, since playing may add or remove players; its storage is kept between frames
  // (a nested step would find it taken and use a fresh one).
  static std::vector<Ref<Animator>> scratch;
  std::vector<Ref<Animator>> list = std::move(scratch);
  list.clear();
  for (Animator* a : Enabled()) list.emplace_back(a);
  // An earlier animator's listeners may have destroyed or disabled a later one, so each is checked
  // just before its step.
  for (auto& r : list)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Step(dt);
  // Drops the references but keeps the capacity, which goes back to scratch for the next frame.
  list.clear();
  scratch = std::move(list);
}

}  // namespace engine
