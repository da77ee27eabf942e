#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "services/Singleton.h"

// The point the parallax layers follow: the current enemy's position, made continuous across
// enemies by an offset so that switching targets never makes the layers jump.
class ParallaxManager : public Singleton<ParallaxManager> {
public:
    float referenceSpeed = 1.f;

    void Follow(engine::Transform* target);
    void Reset();
    engine::Vec2 GetFollowPosition();
    float GetReferenceSpeed() const { return referenceSpeed; }

private:
    engine::Ref<engine::Transform> followTarget;
    engine::Vec2 offsetFollow{};
    engine::Vec2 positionFollow{};
    engine::Vec2 positionReturn{};
};
