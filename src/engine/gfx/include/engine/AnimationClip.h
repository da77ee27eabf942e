#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
struct Sprite;

template <class T>
struct Keyframe {
  float time = 0.f;
  T value{};
};

// A named event at a time in a clip ("start", "action", "end", or any name the game uses).
struct AnimationEvent {
  float time = 0.f;
  std::string name;
};

// A keyframe clip: local position, local scale and rotation interpolate linearly between keys,
// colours interpolate too, sprite frames step. A curve without keys
// leaves its property alone. Events are raised when playback passes their time.
struct AnimationClip {
  std::string name;
  float length = 0.f;
  bool loop = false;
  std::vector<Keyframe<Vec3>> position;
  std::vector<Keyframe<Vec3>> scale;
  std::vector<Keyframe<float>> rotation;
  std::vector<Keyframe<const Sprite*>> sprites;  // applied to the object's SpriteRenderer
  std::vector<Keyframe<Color>> colors;            // applied to the object's SpriteRenderer
  std::vector<AnimationEvent> events;

  // Writes the clip's values at `time` (clamped to the clip) to the object.
  void Apply(GameObject* target, float time) const;
  // A flip-book clip over the named sprites at `fps` frames a second (length = frames / fps).
  // Unknown names are logged once each and leave a gap.
  static std::shared_ptr<AnimationClip> FromFrames(std::string name, const std::vector<std::string>& spriteNames,
                                                   float fps, bool loop);
};

// Objects that want a clip's events implement this beside Component.
class AnimationEventListener {
 public:
  virtual ~AnimationEventListener() = default;
  virtual void OnAnimationEvent(const std::string& eventName, const AnimationClip& clip) = 0;
};

// One clip being played: advances time, raises the events passed on the way (to the object's
// listeners) and applies the clip. Shared by the animator and the clip player.
class ClipPlayback {
 public:
  void Start(std::shared_ptr<const AnimationClip> clip, float startTime = 0.f);
  void Stop() { playing_ = false; }
  // Advances by dt seconds; false once a non-looping clip has reached its end.
  bool Advance(GameObject* target, float dt, const std::function<void(const std::string&)>& onEvent);
  const AnimationClip* clip() const { return clip_.get(); }
  bool playing() const { return playing_; }
  float time() const { return time_; }
  // Time over length; past 1 after loops.
  float normalizedTime() const;

 private:
  void Raise(GameObject* target, float from, float to, const std::function<void(const std::string&)>& onEvent);
  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0.f;        // within the clip
  float total_ = 0.f;       // since start, loops included
  bool playing_ = false;
  bool fresh_ = false;      // events at the start time are still due
};

}  // namespace engine
