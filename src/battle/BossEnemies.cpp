#include "battle/BossEnemies.h"

#include "core/AppManager.h"
#include "core/UserData.h"

void BossEnemies::InitParameter() {
    const int level = UserData::Instance ? UserData::Instance->level_process : 1;
    ScaledEnemyStats s;
    if (AppManager* app = AppManager::FindInstance()) s = app->ScaleBossEnemy(enemyData, level);
    else s = AppManager::ScaleEnemyStats(enemyData, EnemyStatsBonusLevelUp{}, 0, 1);
    _max_hp = s.max_hp;
    _def = s.def;
    _min_dmg = s.min_dmg;
    _max_dmg = s.max_dmg;
    _gold = s.gold;
    Enemy::InitParameter();
}

void BossEnemies::DoDie() {
    DropGold();
    Enemy::DoDie();
}
