#pragma once

#include "engine/Ref.h"
#include "engine/Audio.h"
#include "engine/Component.h"

// An effect player of the scene that loops or must be stopped (the hero's footsteps). It joins
// the sound manager's list so that the player's volume and on/off settings reach it.
class SoundComponent : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audio_source;

    void Register();
    void Remove();
    void PlaySound(bool is_loop);
    void StopSound();
    void SetVolume(float value, bool is_use_animation);
    void SetMute(bool state);

protected:
    void Awake() override { Register(); }
    void OnDestroy() override { Remove(); }
};
