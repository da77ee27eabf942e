#pragma once

#include <optional>

#include "battle/Enemy.h"

// A normal enemy: grows with every level and drops gold by chance.
class NormalEnemies : public Enemy {
public:
    // When the template has its own record, it replaces the random one the director passes.
    std::optional<EnemyData> defaultData;

    void Init(const EnemyData& data) override;
    void DoDie() override;

protected:
    void InitParameter() override;
};
