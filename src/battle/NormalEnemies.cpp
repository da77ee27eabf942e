/*
 * Sets up ordinary enemies, preferring their own default data to the data passed in, and rolls for
 * gold before the base class handles the death.
 */
#include "battle/NormalEnemies.h"

#include "core/Contains.h"
#include "core/GameConfig.h"
#include "services/Helper.h"

void NormalEnemies::Init(const EnemyData& data) { Enemy::Init(defaultData ? *defaultData : data); }

void NormalEnemies::InitParameter() { InitScaledParameter(false); }

void NormalEnemies::DoDie() {
    const float rate = GameConfig::Instance ? GameConfig::Instance->rate_drop_gold : 0.25f;
    if (Helper::IsMatchRandom(rate * Contains::value_boost_rate_drop_gold)) DropGold();
    Enemy::DoDie();
}
