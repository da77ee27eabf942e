/*
 * Gives the layers one continuous follow position, even when the target changes.
 */
#include "battle/ParallaxManager.h"

void ParallaxManager::Follow(engine::Transform* target) {
    followTarget = engine::Ref<engine::Transform>(target);
    // With the last position at -2, no offset and a new target at 8, the offset becomes 10 and the
    // result stays -2.
    if (engine::Transform* t = followTarget.get()) offsetFollow += t->position().xy() - positionFollow;
}

void ParallaxManager::Reset() {
    positionReturn = {};
    offsetFollow = {};
}

engine::Vec2 ParallaxManager::GetFollowPosition() {
    if (engine::Transform* t = followTarget.get()) {
        positionFollow = t->position().xy();
        positionReturn = positionFollow - offsetFollow;
    }
    return positionReturn;
}
