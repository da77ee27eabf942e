/*
 * Bosses use boss scaling and pay gold before the death effects.
 */
#include "battle/BossEnemies.h"

void BossEnemies::InitParameter() { InitScaledParameter(true); }

void BossEnemies::DoDie() {
    DropGold();
    Enemy::DoDie();
}
