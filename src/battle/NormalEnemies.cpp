#include "battle/NormalEnemies.h"

#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/UserData.h"
#include "services/Helper.h"

void NormalEnemies::Init(const EnemyData& data) { Enemy::Init(defaultData ? *defaultData : data); }

void NormalEnemies::InitParameter() {
    const int level = UserData::Instance ? UserData::Instance->level_process : 1;
    ScaledEnemyStats s;
    if (AppManager* app = AppManager::FindInstance()) s = app->ScaleNormalEnemy(enemyData, level);
    else s = AppManager::ScaleEnemyStats(enemyData, EnemyStatsBonusLevelUp{}, 0, 1);
    _max_hp = s.max_hp;
    _def = s.def;
    _min_dmg = s.min_dmg;
    _max_dmg = s.max_dmg;
    _gold = s.gold;
    Enemy::InitParameter();
}

void NormalEnemies::DoDie() {
    const float rate = GameConfig::Instance ? GameConfig::Instance->rate_drop_gold : 0.25f;
    if (Helper::IsMatchRandom(rate * Contains::value_boost_rate_drop_gold)) DropGold();
    Enemy::DoDie();
}
