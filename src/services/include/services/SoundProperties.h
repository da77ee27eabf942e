#pragma once

#include <memory>

#include "engine/Audio.h"
#include "services/AudioEnums.h"

// A clip for an effect id, as a scene's sound register lists it.
struct SoundProperties {
    AudioEnums::SoundId SoundId = AudioEnums::SoundId::None;
    std::shared_ptr<engine::AudioClip> AudioClip;
};

// A clip for a music id.
struct MusicProperties {
    AudioEnums::MusicId MusicId = AudioEnums::MusicId::None;
    std::shared_ptr<engine::AudioClip> AudioClip;
};
