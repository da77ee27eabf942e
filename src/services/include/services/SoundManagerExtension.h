#pragma once

#include "services/AudioEnums.h"

class SoundComponent;

// How the game plays sounds. Every call finds the sound manager on its own and does nothing
// when the scene has none.
class SoundManagerExtension {
public:
    SoundManagerExtension() = delete;

    static void PlayAudioSound(AudioEnums::SoundId soundId);
    static void PlayAudioMusic(AudioEnums::MusicId musicId, bool IsLoop, bool IsReset, bool IsAnalyze);
    static void SetVolumeSound(float value, bool is_use_animation);
    static void SetVolumeMusic(float value, bool is_use_animation);
    static void SetStateSound(bool is_enable);
    static void SetStateMusic(bool is_enable);
    static void RegisterSoundComponent(SoundComponent* component);
    static void RemoveSoundComponent(SoundComponent* component);
};
