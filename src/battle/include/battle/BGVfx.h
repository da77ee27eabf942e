#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class AmbientParticles;

// Ambient bursts over the background: every particle emitter plays for a random time, then all
// pause for a random time, for as long as the component is enabled.
class BGVfx : public engine::Component {
public:
    engine::Vec2 duration{2.f, 4.f};        // min and max seconds of a burst
    engine::Vec2 randomTimePlay{1.f, 3.f};  // min and max seconds between bursts
    std::vector<engine::Ref<AmbientParticles>> particle;

    bool IsPlaying() const { return playing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Bursts();
    engine::RoutineHandle handle{};
    bool isEnabled = false;
    bool playing_ = false;
};
