#pragma once

#include "battle/Enemy.h"

// The boss of a level round: grows only past the end of the boss table, always drops gold.
class BossEnemies : public Enemy {
public:
    bool IsBoss() const override { return true; }
    void DoDie() override;

protected:
    void InitParameter() override;
};
