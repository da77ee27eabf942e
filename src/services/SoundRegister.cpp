/*
 * Adds its listed sound and music clips to the sound manager when enabled and takes the same lists
 * out again in Clear.
 */
#include "services/SoundRegister.h"

#include "services/SoundManager.h"

void SoundRegister::OnEnable() {
    SoundManager* manager = SoundManager::FindInstance();
    if (manager == nullptr) return;
    for (const SoundProperties& item : soundItems) manager->RegisterSound(item);
    for (const MusicProperties& item : musicItems) manager->RegisterMusic(item);
}

void SoundRegister::OnDisable() {
    // Without the flag the clips stay registered until Clear is called directly.
    if (IsAutomaticClear) Clear();
}

void SoundRegister::Clear() {
    SoundManager* manager = SoundManager::FindInstance();
    if (manager == nullptr) return;
    for (const SoundProperties& item : soundItems) manager->RemoveSound(item);
    for (const MusicProperties& item : musicItems) manager->RemoveMusic(item);
}
