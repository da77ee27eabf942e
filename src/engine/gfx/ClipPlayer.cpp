/*
 * Keeps named animation clips per component and advances whichever one is playing. Enabled players
 * sit in one shared list that OnEnable and OnDisable maintain and StepAll walks. Play finds a clip
 * by name and starts the playback, which StepAll then moves on by the frame time scaled by the
 * player's speed.
 */
#include "engine/ClipPlayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/GfxSystems.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::vector<ClipPlayer*>& Enabled() {
  static std::vector<ClipPlayer*> v;
  return v;
}
void Unregister(ClipPlayer* p) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
}  // namespace

ClipPlayer::~ClipPlayer() { Unregister(this); }

void ClipPlayer::OnEnable() {
  // Removing first keeps the list free of duplicates, so no player is stepped twice in a frame.
  Unregister(this);
  Enabled().push_back(this);
  GfxSystems::Ensure();
}

void ClipPlayer::OnDisable() { Unregister(this); }

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  // A clip of the same name is replaced, so a lookup has at most one match.
  std::erase_if(clips_, [&](const auto& c) { return c->name == clip->name; });
  clips_.push_back(std::move(clip));
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c.get();
  return nullptr;
}

float ClipPlayer::GetClipLength(std::string_view name) const {
  const AnimationClip* c = GetClip(name);
  return c ? c->length : 0.f;
}

bool ClipPlayer::Play(std::string_view name) {
  for (const auto& c : clips_)
    if (c->name == name) {
      playback_.Start(c);
      // Applies time 0 at once instead of waiting for the next StepAll.
      c->Apply(gameObject(), 0.f);
      return true;
    }
  LogWarning("ClipPlayer on " + gameObject()->name() + " has no clip " + std::string(name));
  return false;
}

void ClipPlayer::Stop() { playback_.Stop(); }

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return playback_.playing() && playback_.clip() && playback_.clip()->name == name;
}

void ClipPlayer::StepAll(float dt) {
  // A snapshot, since playing may add or remove players; its storage is kept between frames
  // (a nested step would find it taken and use a fresh one).
  static std::vector<Ref<ClipPlayer>> scratch;
  std::vector<Ref<ClipPlayer>> list = std::move(scratch);
  list.clear();
  for (ClipPlayer* p : Enabled()) list.emplace_back(p);
  // An earlier player in this loop may have destroyed or disabled a later one, so each entry is
  // checked again just before its step.
  for (auto& r : list)
    if (ClipPlayer* p = r.get(); p && p->isActiveAndEnabled())
      p->playback_.Advance(p->gameObject(), dt * p->speed_, nullptr);
  list.clear();
  scratch = std::move(list);
}

}  // namespace engine
