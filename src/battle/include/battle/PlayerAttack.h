#pragma once

#include "battle/PlayerState.h"
#include "engine/Ref.h"

class AnimationHelper;
class Enemy;

// Repeats the attack animation against one target: its start event swings the sword sound, its
// action event lands the hit, its end event checks whether the target died.
class PlayerAttack : public PlayerState {
public:
    engine::Ref<AnimationHelper> animator;
    engine::Ref<Enemy> enemy;

    void Start() override;
    void End() override;

private:
    void OnStartAnimation();
    void OnActionAnimation();
    void OnEndAnimation();
    int sub_start_ = 0, sub_action_ = 0, sub_end_ = 0;
};
