#include "battle/OfflineEarnings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/BattleTemplates.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/GameConfig.h"

namespace {

float Chance(float value) { return std::clamp(value, 0.f, 1.f); }

// The mean damage of a swing that lands on `def`: the hero's rolls are uniform whole numbers
// between the truncated stats, each reduced by the weighted defense and, with the critical
// chance, raised by the critical share (the same single-precision truncations as a real hit).
double MeanHit(const OfflineEarnings::Battle& b, int def) {
    int lo = static_cast<int>(b.min_damage);
    int hi = static_cast<int>(b.max_damage);
    if (hi < lo) std::swap(lo, hi);
    // A wide range is sampled evenly: the mean of a few hundred rolls is exact enough for coins.
    const long long span = static_cast<long long>(hi) - lo + 1;
    const int samples = static_cast<int>(std::min<long long>(span, 512));
    const float crit = Chance(b.crit_rate);
    double sum = 0.0;
    for (int i = 0; i < samples; ++i) {
        const long long roll = lo + (samples == 1 ? 0 : (span - 1) * i / (samples - 1));
        float x = static_cast<float>(roll) - b.defense_weight * static_cast<float>(def);
        const int real = x <= 0.f ? 0 : static_cast<int>(x);
        const int extra = static_cast<int>(static_cast<float>(real) * b.crit_damage);
        sum += real + static_cast<double>(crit) * extra;
    }
    return sum / samples;
}

}  // namespace

double OfflineEarnings::SecondsAway(const Clock& clock) {
    if (clock.saved_stamp <= 0) return 0.0;
    const double now = clock.server_now ? *clock.server_now : static_cast<double>(clock.device_now);
    double away = now - static_cast<double>(clock.saved_stamp);
    if (!(away > 0.0)) return 0.0;  // the clock went back (or stood still): nothing, never less
    if (clock.monotonic_away) away = std::min(away, std::max(0.0, *clock.monotonic_away));
    return std::min(away, kCapSeconds);
}

OfflineEarnings::Battle OfflineEarnings::CurrentBattle(int level) {
    Battle b;
    b.min_damage = Player::MIN_DAMAGE.Value();
    b.max_damage = Player::MAX_DAMAGE.Value();
    b.crit_rate = Player::CRITICAL_CHANGE.Value();
    b.crit_damage = Player::CRITICAL_DAMAGE.Value();
    b.attack_speed = Player::SPD.Value();
    b.earn_coin = Player::EARN_COIN.Value();
    b.swing_seconds = BattleTemplates::kHeroAttackSeconds;
    const GameManager* gm = GameManager::Instance();
    const float speed = gm != nullptr && gm->SpeedMoving() > 0.f ? gm->SpeedMoving() : 3.f;
    b.march_seconds = BattleTemplates::kEnemySpawnX / speed;
    const GameConfig config = GameConfig::Instance ? *GameConfig::Instance : GameConfig{};
    b.defense_weight = config.rate_def_to_effect_dmg;
    b.rate_drop_gold = config.rate_drop_gold;
    AppManager* data = AppManager::Instance();
    if (data == nullptr) return b;
    const int x = std::max(level, 1) - 1;
    for (const EnemyData& d : data->enemyData) {
        const ScaledEnemyStats low = AppManager::ScaleEnemyStats(d, data->EnemyStatsBonus(), x, config.min_gold_drop);
        const ScaledEnemyStats high = AppManager::ScaleEnemyStats(d, data->EnemyStatsBonus(), x, config.max_gold_drop);
        b.enemies.push_back({low.max_hp, low.def, d.BlockChance, low.gold, high.gold});
    }
    return b;
}

double OfflineEarnings::CoinsPerSecond(const Battle& b) {
    if (b.enemies.empty() || !(b.attack_speed > 0.f) || !(b.swing_seconds > 0.f)) return 0.0;
    const double swing = static_cast<double>(b.swing_seconds) / b.attack_speed;
    double gold = 0.0, seconds = 0.0;
    for (const Enemy& e : b.enemies) {
        const double hit = (1.0 - Chance(e.block_chance)) * MeanHit(b, e.def);
        if (!(hit > 0.0)) return 0.0;  // an enemy the hero cannot hurt stops the battle
        const double swings = std::max(1.0, std::ceil(static_cast<double>(e.hp) / hit));
        seconds += std::max(0.f, b.march_seconds) + swings * swing;
        auto earned = [&](int drop) {
            return drop + static_cast<int>(b.earn_coin * static_cast<float>(drop));
        };
        gold += Chance(b.rate_drop_gold) * 0.5 * (earned(e.gold_low) + earned(e.gold_high));
    }
    // Enemies come one at a time, each kind equally often: mean gold over mean kill time.
    return seconds > 0.0 ? gold / seconds : 0.0;
}

int OfflineEarnings::Payout(double rate, double seconds, int room) {
    if (!(rate > 0.0) || !(seconds > 0.0) || room <= 0) return 0;
    const double coins = std::floor(rate * seconds);
    return coins >= static_cast<double>(room) ? room : static_cast<int>(coins);
}
