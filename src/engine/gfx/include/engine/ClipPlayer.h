#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

// The simple clip player: a set of named clips, one playing at a time, each clip's length
// known. Events of the playing clip go to the object's AnimationEventListener components.
class ClipPlayer : public Component {
 public:
  ~ClipPlayer() override;
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* GetClip(std::string_view name) const;
  // 0 for a clip it does not have.
  float GetClipLength(std::string_view name) const;
  // Starts the clip from its beginning; false (and a warning) for an unknown name.
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playback_.playing(); }
  bool IsPlaying(std::string_view name) const;
  const AnimationClip* current() const { return playback_.clip(); }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s < 0.f ? 0.f : s; }

  void OnEnable() override;
  void OnDisable() override;
  static void StepAll(float dt);

 private:
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  ClipPlayback playback_;
  float speed_ = 1.f;
};

}  // namespace engine
