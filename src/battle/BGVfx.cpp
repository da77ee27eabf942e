/*
 * Switches its ambient emitters between bursts and pauses of random length for as long as it is
 * enabled. OnEnable starts the routine and OnDisable cancels it, even in the middle of a wait.
 */
#include "battle/BGVfx.h"

#include "battle/AmbientParticles.h"
#include "engine/Random.h"

void BGVfx::OnEnable() {
    isEnabled = true;
    handle = StartRoutine(Bursts());
}

void BGVfx::OnDisable() {
    isEnabled = false;
    if (handle) StopRoutine(handle);
    // Cleared so that a later OnDisable cannot stop an old routine.
    handle = {};
    playing_ = false;
}

engine::Routine BGVfx::Bursts() {
    while (isEnabled) {
        for (auto& p : particle)
            if (AmbientParticles* e = p.get()) e->Play();
        playing_ = true;
        co_await engine::WaitSeconds{engine::Random::Range(duration.x, duration.y)};
        for (auto& p : particle)
            if (AmbientParticles* e = p.get()) e->Stop();
        playing_ = false;
        co_await engine::WaitSeconds{engine::Random::Range(randomTimePlay.x, randomTimePlay.y)};
    }
}
