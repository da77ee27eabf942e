#pragma once

#include "battle/PlayerState.h"

// Walking is an animation with a footstep loop; the world scrolls, not the hero.
class PlayerMove : public PlayerState {
public:
    void Start() override;
    void End() override;
};
