#pragma once

#include "battle/PlayerState.h"
#include "engine/Ref.h"

class AnimationHelper;

// Plays the death animation; when it ends the battle restarts.
class PlayerDie : public PlayerState {
public:
    engine::Ref<AnimationHelper> animation;

    void Start() override;
    void End() override;

private:
    void OnEndAnimation();
    int subscription_ = 0;
};
