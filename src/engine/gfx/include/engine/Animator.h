#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/UiEvent.h"

namespace engine {

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.f;
};

// From one state (empty: from any state) to another when every condition holds and, with an
// exit time, once the source state has played that fraction of its clip.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.f;
};

// States with their clips and the transitions between them; shared by every animator that
// uses it (the per-object values live in the Animator).
class AnimatorController {
 public:
  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.f);
  AnimatorController& AddTransition(AnimatorTransition t);
  // The state entered first (the first added unless set).
  void SetDefaultState(std::string name) { default_ = std::move(name); }
  const std::string& defaultState() const { return default_; }
  const AnimatorState* Find(std::string_view name) const;
  const AnimatorState* Find(int hash) const;
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string default_;
};

// Plays the states of a controller on its object: states by name or by name hash, a playback
// speed, bool/int/float parameters and triggers that drive the transitions, and the clips'
// events raised to the object's AnimationEventListener components and to onEvent.
class Animator : public Component {
 public:
  // The hash states are found by (stable across runs).
  static int StringToHash(std::string_view name);

  ~Animator() override;
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Starts a state from normalizedTime (0 = its start). Unknown states log a warning and keep
  // the current one; false then.
  bool Play(std::string_view state, float normalizedTime = 0.f);
  bool Play(int stateHash, float normalizedTime = 0.f);

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s < 0.f ? 0.f : s; }
  void SetBool(std::string_view name, bool v) { params_[std::string(name)] = v ? 1.f : 0.f; }
  bool GetBool(std::string_view name) const { return Param(name) != 0.f; }
  void SetInteger(std::string_view name, int v) { params_[std::string(name)] = float(v); }
  int GetInteger(std::string_view name) const { return int(Param(name)); }
  void SetFloat(std::string_view name, float v) { params_[std::string(name)] = v; }
  float GetFloat(std::string_view name) const { return Param(name); }
  // A bool that resets itself when a transition uses it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  const std::string& currentStateName() const;
  int currentStateHash() const { return state_ ? state_->hash : 0; }
  bool IsInState(std::string_view name) const { return state_ && state_->name == name; }
  float normalizedTime() const { return playback_.normalizedTime(); }
  const AnimationClip* currentClip() const { return playback_.clip(); }

  UiEvent<const std::string&>& onEvent() { return onEvent_; }

  void OnEnable() override;
  void OnDisable() override;
  // Advances every enabled animator by the frame's game time (the animation step).
  static void StepAll(float dt);
  void Step(float dt);

 private:
  float Param(std::string_view name) const;
  bool Enter(const AnimatorState* state, float normalizedTime);
  bool ConditionsHold(const AnimatorTransition& t);
  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  ClipPlayback playback_;
  float speed_ = 1.f;
  std::map<std::string, float, std::less<>> params_;
  std::vector<std::string> triggers_;
  UiEvent<const std::string&> onEvent_;
};

}  // namespace engine
