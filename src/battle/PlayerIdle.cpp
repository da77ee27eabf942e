/*
 * Starts the idle clip on entry and subscribes to no events.
 */
#include "battle/PlayerIdle.h"

#include "battle/AnimationHelper.h"
#include "battle/Player.h"

void PlayerIdle::Start() {
    if (AnimationHelper* helper = param->GetAnimationHelper()) helper->PlayAnimation(param->GetKeyIdle(), 0);
}
