#pragma once

#include <vector>

#include "engine/Component.h"
#include "services/SoundProperties.h"

// Brings a scene's clips to the sound manager while enabled.
class SoundRegister : public engine::Component {
public:
    std::vector<SoundProperties> soundItems;
    std::vector<MusicProperties> musicItems;
    bool IsAutomaticClear = true;  // take the clips away again when disabled

    // Removes every clip of both lists from the manager.
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
