/*
 * Wraps one audio source so that the shared effect settings reach it. Register adds the component
 * to the sound manager's list and loads the saved volume and mute state; from then on the manager
 * pushes changes through SetVolume and SetMute until Remove. A missing source turns the calls on
 * it into no-ops.
 */
#include "services/SoundComponent.h"

#include "core/Contains.h"
#include "engine/Tween.h"
#include "services/SoundManagerExtension.h"

void SoundComponent::Register() {
    SoundManagerExtension::RegisterSoundComponent(this);
    // A player that joins later starts at the saved volume, muted when effects are off.
    if (engine::AudioSource* source = audio_source.get()) {
        source->SetVolume(Contains::SoundMount());
        source->SetMute(!Contains::IsSoundOn());
    }
}

void SoundComponent::Remove() { SoundManagerExtension::RemoveSoundComponent(this); }

void SoundComponent::PlaySound(bool is_loop) {
    if (engine::AudioSource* source = audio_source.get()) {
        source->SetLoop(is_loop);
        source->Play();
    }
}

void SoundComponent::StopSound() {
    if (engine::AudioSource* source = audio_source.get()) source->Stop();
}

void SoundComponent::SetVolume(float value, bool is_use_animation) {
    engine::AudioSource* source = audio_source.get();
    if (source == nullptr) return;
    // A fade still running would go on writing its own volume over the new one, so it is ended
    // first.
    engine::Tweens::Complete(source, false);
    if (!is_use_animation) {
        source->SetVolume(value);
        return;
    }
    // The fade can outlive the source, so its callbacks hold a ref and test it at every step.
    engine::Ref<engine::AudioSource> ref(source);
    engine::Tweens::Float(
        source, [ref] { return ref ? ref->volume() : 0.f; },
        [ref](float v) {
            if (ref) ref->SetVolume(v);
        },
        value, 0.5f)
        .SetUnscaled(true);
}

void SoundComponent::SetMute(bool state) {
    if (engine::AudioSource* source = audio_source.get()) source->SetMute(state);
}
