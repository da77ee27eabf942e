#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Audio.h"
#include "services/AudioEnums.h"
#include "services/Singleton.h"
#include "services/SoundProperties.h"

class SoundComponent;

// Plays effects by id (one of the id's clips at random, overlapping) and music by id (with a
// fade out and in), and carries the player's volumes and on/off settings to its own two players
// and to every registered effect player of the scene.
class SoundManager : public Singleton<SoundManager> {
public:
    // May be set by the scene; otherwise made at creation.
    engine::Ref<engine::AudioSource> _MusicAudioSource;
    engine::Ref<engine::AudioSource> _SoundAudioSource;

    void PlaySound(AudioEnums::SoundId soundId);
    // IsAnalyze has no effect; it is kept for the callers' signature.
    void PlayMusic(AudioEnums::MusicId musicId, bool IsLoop, bool IsReset, bool IsAnalyze = false);

    void SetVolumeSound(float value, bool IsUseAnimation);
    void SetVolumeMusic(float value, bool IsUseAnimation);
    void SetStateSound(bool is_enable);
    void SetStateMusic(bool is_enable);

    void RegisterSound(const SoundProperties& soundProperties);
    void RemoveSound(const SoundProperties& soundProperties);
    void RegisterMusic(const MusicProperties& musicProperties);
    void RemoveMusic(const MusicProperties& musicProperties);

    void RegisterSoundComponent(SoundComponent* value);
    void RemoveSoundComponent(SoundComponent* value);

    // Paused: both channels fade to silence; resumed: back to the saved volumes.
    void PauseStateSound(bool pauseStatus);

    int ClipCount(AudioEnums::SoundId id) const;
    // The clip PlaySound picked last (tests, the automation summary).
    const std::shared_ptr<engine::AudioClip>& LastPlayedSound() const { return last_played_; }
    int MusicClipCount(AudioEnums::MusicId id) const;

protected:
    void OnCreated() override;
    void OnApplicationPause(bool paused) override { PauseStateSound(paused); }

private:
    using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;
    static void FadeVolume(engine::AudioSource* source, float to, std::function<void()> done = {});
    // Puts the track a switch is fading towards on the music player and plays it; false when no
    // switch is waiting.
    bool StartPendingTrack();

    std::vector<engine::Ref<SoundComponent>> sound_component;
    std::map<int, ClipList> _SoundDictionary;
    std::map<int, ClipList> _MusicDictionary;
    std::shared_ptr<engine::AudioClip> last_played_;
    // The track of a switch whose fade out is still running.
    std::shared_ptr<engine::AudioClip> pending_track_;
    bool pending_loop_ = false;
};
