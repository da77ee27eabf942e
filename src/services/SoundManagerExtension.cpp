/*
 * Gives callers access to the sound manager without holding a pointer to it: each call looks up
 * the current instance and forwards its arguments unchanged. When there is no instance the call
 * does nothing and reports nothing, and the request is not kept for a manager created later.
 */
#include "services/SoundManagerExtension.h"

#include "services/SoundManager.h"

void SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId soundId) {
    if (SoundManager* m = SoundManager::FindInstance()) m->PlaySound(soundId);
}

void SoundManagerExtension::PlayAudioMusic(AudioEnums::MusicId musicId, bool IsLoop, bool IsReset, bool IsAnalyze) {
    if (SoundManager* m = SoundManager::FindInstance()) m->PlayMusic(musicId, IsLoop, IsReset, IsAnalyze);
}

void SoundManagerExtension::SetVolumeSound(float value, bool is_use_animation) {
    if (SoundManager* m = SoundManager::FindInstance()) m->SetVolumeSound(value, is_use_animation);
}

void SoundManagerExtension::SetVolumeMusic(float value, bool is_use_animation) {
    if (SoundManager* m = SoundManager::FindInstance()) m->SetVolumeMusic(value, is_use_animation);
}

void SoundManagerExtension::SetStateSound(bool is_enable) {
    if (SoundManager* m = SoundManager::FindInstance()) m->SetStateSound(is_enable);
}

void SoundManagerExtension::SetStateMusic(bool is_enable) {
    if (SoundManager* m = SoundManager::FindInstance()) m->SetStateMusic(is_enable);
}

// A component registered while no manager exists is not remembered; it has to register again once
// there is one, or it will miss later volume and mute changes.
void SoundManagerExtension::RegisterSoundComponent(SoundComponent* component) {
    if (SoundManager* m = SoundManager::FindInstance()) m->RegisterSoundComponent(component);
}

void SoundManagerExtension::RemoveSoundComponent(SoundComponent* component) {
    if (SoundManager* m = SoundManager::FindInstance()) m->RemoveSoundComponent(component);
}
