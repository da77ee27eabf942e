#pragma once

#include "core/GameRecords.h"
#include "engine/Math.h"
#include "engine/Transform.h"

// How the battle director handles the enemy in play.
class IEnemies {
public:
    virtual ~IEnemies() = default;
    virtual void Init(const EnemyData& data) = 0;
    virtual void ReturnToPool() = 0;
    virtual void SetPosition(engine::Vec2 position) = 0;
    virtual engine::Vec2 GetPosition() const = 0;
    virtual engine::Transform* GetTransform() const = 0;
};
