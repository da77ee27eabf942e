#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// On a pooled object: returns it to its pool `duration` seconds after each activation
// (never by itself when `duration` is below 0.01; its user returns it then).
class PoolComponent : public engine::Component {
public:
    float duration = 0.f;

    virtual void ReturnPools() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ReturnAfter(float seconds);

    engine::RoutineHandle handleRoutine{};
    bool running_ = false;
};
