/*
 * Plays one-shot effects and one music track through two audio players, drawing a random clip from
 * the list registered under an id. A music change fades the current track out; the end of that
 * fade starts the clip waiting in pending_track_ and fades it up to the saved volume. Effect
 * volume and mute settings also go to the registered SoundComponents, whose refs are checked
 * before use. Clips must be registered before a play request for their id has an effect.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "core/Contains.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "services/SoundComponent.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

engine::AudioSource* MakePlayer(engine::Transform* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    return go->AddComponent<engine::AudioSource>();
}

// A null clip is skipped, but a clip added twice is stored twice and so is drawn more often: a
// list of A, A, B yields A two times in three.
template <class Map>
void AddClip(Map& map, int id, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    map[id].push_back(clip);
}

// Takes out one entry per call, so a clip registered twice needs two removals. The id goes away
// with its last clip, which keeps empty lists out of the map.
template <class Map>
void RemoveClip(Map& map, int id, const std::shared_ptr<engine::AudioClip>& clip) {
    auto it = map.find(id);
    if (it == map.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), clip);
    if (found != list.end()) list.erase(found);
    if (list.empty()) map.erase(it);
}

}  // namespace

// Players that are already assigned are kept. Both must exist before the settings are applied,
// because the setters skip a missing player.
void SoundManager::OnCreated() {
    if (!_SoundAudioSource) _SoundAudioSource = engine::Ref<engine::AudioSource>(MakePlayer(transform(), "Sound"));
    if (!_MusicAudioSource) _MusicAudioSource = engine::Ref<engine::AudioSource>(MakePlayer(transform(), "Music"));
    SetVolumeSound(Contains::SoundMount(), true);
    SetVolumeMusic(Contains::MusicMount(), true);
    SetStateSound(Contains::IsSoundOn());
    SetStateMusic(Contains::IsMusicOn());
}

// Volume fades run on the real clock, so they finish while the game is paused or slowed.
void SoundManager::FadeVolume(engine::AudioSource* source, float to, std::function<void()> done) {
    // The source may be destroyed in mid-fade, so the callbacks test a ref rather than use the raw
    // pointer.
    engine::Ref<engine::AudioSource> ref(source);
    auto& tween = engine::Tweens::Float(
        source, [ref] { return ref ? ref->volume() : 0.f; },
        [ref](float v) {
            if (ref) ref->SetVolume(v);
        },
        to, kFadeSeconds);
    tween.SetUnscaled(true);
    // The callback runs when the fade completes; killing the fade drops it, which SetVolumeMusic
    // has to make up for.
    if (done) tween.OnComplete(std::move(done));
}

void SoundManager::PlaySound(AudioEnums::SoundId soundId) {
    auto it = _SoundDictionary.find(static_cast<int>(soundId));
    engine::AudioSource* player = _SoundAudioSource.get();
    if (it == _SoundDictionary.end() || it->second.empty() || player == nullptr) return;
    const ClipList& clips = it->second;
    // Picks one of the clips sharing this id, so a repeated effect can vary.
    last_played_ = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    player->PlayOneShot(last_played_);
}

void SoundManager::PlayMusic(AudioEnums::MusicId musicId, bool IsLoop, bool IsReset, bool /*IsAnalyze*/) {
    engine::AudioSource* player = _MusicAudioSource.get();
    if (player == nullptr) return;
    // Twice: completing a fade out starts the fade in of its track, which completes too.
    engine::Tweens::Complete(player, true);
    engine::Tweens::Complete(player, true);
    // An id without clips ends the call here, with the current track still playing.
    auto it = _MusicDictionary.find(static_cast<int>(musicId));
    if (it == _MusicDictionary.end() || it->second.empty()) return;
    const ClipList& clips = it->second;
    std::shared_ptr<engine::AudioClip> clip =
        clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    // The test is on the clip's name, not on musicId. With one clip under the id, a repeated
    // request leaves the music running; with several, the draw may pick another one and switch.
    // IsReset restarts even the same clip.
    if (player->clip() && !IsReset && player->clip()->name() == clip->name()) return;

    // The choice is parked in members rather than in the callback, so that SetVolumeMusic can also
    // start it when it cuts the fade out short.
    pending_track_ = clip;
    pending_loop_ = IsLoop;
    // The fade may finish after the manager is gone, so the callback reaches it through a ref.
    engine::Ref<SoundManager> self(this);
    FadeVolume(player, 0.f, [self] {
        SoundManager* m = self.get();
        if (m == nullptr || !m->StartPendingTrack()) return;
        // The new track comes up to the player's saved music volume, not to full volume.
        if (engine::AudioSource* p = m->_MusicAudioSource.get()) FadeVolume(p, Contains::MusicMount());
    });
}

// Returns true when a waiting track was started, and false when nothing waits or the player is
// missing.
bool SoundManager::StartPendingTrack() {
    engine::AudioSource* player = _MusicAudioSource.get();
    if (!pending_track_ || player == nullptr) return false;
    player->SetClip(std::move(pending_track_));
    // An empty slot marks the switch as done, so a later call does not start the same track again.
    pending_track_.reset();
    player->SetLoop(pending_loop_);
    player->Play();
    return true;
}

void SoundManager::SetVolumeSound(float value, bool IsUseAnimation) {
    engine::AudioSource* player = _SoundAudioSource.get();
    if (player == nullptr) return;
    // Without this an older fade would keep running and pull the volume towards its own target.
    engine::Tweens::Kill(player);
    if (IsUseAnimation) {
        FadeVolume(player, value);
    } else {
        player->SetVolume(value);
    }
    for (const engine::Ref<SoundComponent>& ref : sound_component) {
        if (SoundComponent* c = ref.get()) c->SetVolume(value, IsUseAnimation);
    }
}

void SoundManager::SetVolumeMusic(float value, bool IsUseAnimation) {
    engine::AudioSource* player = _MusicAudioSource.get();
    if (player == nullptr) return;
    engine::Tweens::Kill(player);
    // Stopping the fade out of a track switch would drop the switch with it (a pause right after
    // a game starts left the game silent): the new track starts now, at the volume asked for.
    StartPendingTrack();
    if (IsUseAnimation) {
        FadeVolume(player, value);
    } else {
        player->SetVolume(value);
    }
}

// Mute is kept apart from volume, so switching effects off and on again does not lose the volume
// level.
void SoundManager::SetStateSound(bool is_enable) {
    if (engine::AudioSource* player = _SoundAudioSource.get()) player->SetMute(!is_enable);
    for (const engine::Ref<SoundComponent>& ref : sound_component) {
        if (SoundComponent* c = ref.get()) c->SetMute(!is_enable);
    }
}

void SoundManager::SetStateMusic(bool is_enable) {
    if (engine::AudioSource* player = _MusicAudioSource.get()) player->SetMute(!is_enable);
}

void SoundManager::RegisterSound(const SoundProperties& p) {
    AddClip(_SoundDictionary, static_cast<int>(p.SoundId), p.AudioClip);
}

void SoundManager::RemoveSound(const SoundProperties& p) {
    RemoveClip(_SoundDictionary, static_cast<int>(p.SoundId), p.AudioClip);
}

void SoundManager::RegisterMusic(const MusicProperties& p) {
    AddClip(_MusicDictionary, static_cast<int>(p.MusicId), p.AudioClip);
}

void SoundManager::RemoveMusic(const MusicProperties& p) {
    RemoveClip(_MusicDictionary, static_cast<int>(p.MusicId), p.AudioClip);
}

// A component already in the list is not added again, so it gets each setting once.
void SoundManager::RegisterSoundComponent(SoundComponent* value) {
    if (value == nullptr) return;
    const bool held = std::any_of(sound_component.begin(), sound_component.end(),
                                  [&](const engine::Ref<SoundComponent>& r) { return r.get() == value; });
    if (!held) sound_component.emplace_back(value);
}

void SoundManager::RemoveSoundComponent(SoundComponent* value) {
    // Entries whose component has been destroyed are swept out in the same pass.
    std::erase_if(sound_component, [&](const engine::Ref<SoundComponent>& r) { return !r || r.get() == value; });
}

// Pausing fades both volumes to zero and leaves the mute flags and saved settings alone, so
// resuming can read the levels back from Contains.
void SoundManager::PauseStateSound(bool pauseStatus) {
    if (pauseStatus) {
        SetVolumeSound(0.f, true);
        SetVolumeMusic(0.f, true);
    } else {
        SetVolumeSound(Contains::SoundMount(), true);
        SetVolumeMusic(Contains::MusicMount(), true);
    }
}

int SoundManager::ClipCount(AudioEnums::SoundId id) const {
    auto it = _SoundDictionary.find(static_cast<int>(id));
    return it == _SoundDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

int SoundManager::MusicClipCount(AudioEnums::MusicId id) const {
    auto it = _MusicDictionary.find(static_cast<int>(id));
    return it == _MusicDictionary.end() ? 0 : static_cast<int>(it->second.size());
}
