/*
 * Pairs the walk clip with a move sound that lasts until the state ends.
 */
#include "battle/PlayerMove.h"

#include "battle/AnimationHelper.h"
#include "battle/Player.h"

void PlayerMove::Start() {
    param->PlayMoveSound();
    if (AnimationHelper* helper = param->GetAnimationHelper()) helper->PlayAnimation(param->GetKeyWalk(), 0);
}

void PlayerMove::End() { param->StopMoveSound(); }
