#include "services/PoolComponent.h"

void PoolComponent::OnEnable() {
    if (duration < 0.01f) return;
    // Re-enabling restarts the countdown, so the object returns `duration` after the last time.
    if (running_) StopRoutine(handleRoutine);
    running_ = true;
    handleRoutine = StartRoutine(ReturnAfter(duration));
}

void PoolComponent::OnDisable() {
    if (!running_) return;
    StopRoutine(handleRoutine);
    running_ = false;
}

engine::Routine PoolComponent::ReturnAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    running_ = false;
    ReturnPools();
}
