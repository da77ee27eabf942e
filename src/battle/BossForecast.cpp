/*
 * Estimates the hero's chance to win a fight and its likely length by calculation, without playing
 * it out or drawing random numbers. Each side's damage per attack is reduced to a mean and a
 * variance, and the sum of many attacks is treated as normally distributed. ForecastFight goes
 * through the swings one by one and weighs the chance that each is the killing one by the chance
 * that the hero still stands then. CurrentForecastHero, BossForecastEnemy and GameForecastTiming
 * collect its inputs from the game, and ForecastLabel turns the result into text.
 */
#include "battle/BossForecast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "engine/Math.h"

namespace {

// Mean and variance of one side's damage per attack.
struct Moments {
    double mean = 0.0;
    double variance = 0.0;
    double meanBeforeCrit = 0.0;  // what life leech heals from (a blocked swing heals nothing)
};

// The real-damage formula: damage less the weighted defense, truncated, never below 0 (single
// precision, as the battle computes it).
int RealDamage(int damage, int defense, float weight) {
    // For example, damage 50 against defense 30 at weight 0.5 leaves 35. A defense that outweighs
    // the damage gives 0, not healing.
    float x = static_cast<float>(damage) - weight * static_cast<float>(defense);
    if (x <= 0.f) x = 0.f;
    return engine::TruncToInt(x);
}

// The rolls of an inclusive range: every one, or evenly spread ones for a very wide range.
template <class Fn>
void ForEachRoll(int lo, int hi, Fn fn) {
    // A range given the wrong way round is swapped, so the count below is at least 1.
    if (hi < lo) std::swap(lo, hi);
    constexpr int kMaxRolls = 2048;
    const int count = hi - lo + 1;
    if (count <= kMaxRolls) {
        for (int r = lo; r <= hi; ++r) fn(r, 1.0 / count);
        return;
    }
    // Spreads 2048 samples from lo to hi, both ends included: i = 0 gives lo and i = 2047 gives
    // hi. The product is taken in long long because it can exceed an int.
    for (int i = 0; i < kMaxRolls; ++i)
        fn(lo + static_cast<int>(static_cast<long long>(i) * (count - 1) / (kMaxRolls - 1)), 1.0 / kMaxRolls);
}

Moments HeroSwing(const ForecastHero& h, const ForecastEnemy& e, const ForecastTiming& t) {
    const double hitChance = h.never_miss ? 1.0 : 1.0 - std::clamp(static_cast<double>(e.block), 0.0, 1.0);
    const double critChance = std::clamp(static_cast<double>(h.crit_rate), 0.0, 1.0);
    double m1 = 0.0, m2 = 0.0, base = 0.0;
    ForEachRoll(engine::TruncToInt(h.min_damage), engine::TruncToInt(h.max_damage), [&](int roll, double p) {
        // The truncations follow one another: boost, then defense, then critical. Merging the
        // steps would shift results by a point.
        const int boosted = engine::TruncToInt(static_cast<float>(roll) * h.damage_boost);
        const int real = RealDamage(boosted, e.defense, t.def_weight);
        // The critical part is added to the normal damage: 35 with a crit_damage of 0.5 gives 35 +
        // 17 = 52.
        const int crit = engine::ClampedSum(real, engine::TruncToInt(static_cast<float>(real) * h.crit_damage));
        const double r = real, c = crit;
        m1 += p * (critChance * c + (1.0 - critChance) * r);
        m2 += p * (critChance * c * c + (1.0 - critChance) * r * r);
        base += p * r;
    });
    Moments out;
    out.mean = hitChance * m1;
    // Misses count as zero damage, so they add spread: a fixed 10 that lands half the time has
    // mean 5 and variance 0.5 * 100 - 25 = 25. The max removes a tiny negative left by rounding.
    out.variance = std::max(0.0, hitChance * m2 - out.mean * out.mean);
    out.meanBeforeCrit = hitChance * base;
    return out;
}

// Same method as HeroSwing but without criticals, and with the hero's boosted defense truncated
// once before the rolls. meanBeforeCrit stays 0.
Moments EnemyAttack(const ForecastHero& h, const ForecastEnemy& e, const ForecastTiming& t) {
    const double hitChance = 1.0 - std::clamp(static_cast<double>(h.block), 0.0, 1.0);
    const int defense = engine::TruncToInt(h.defense * h.defense_boost);
    double m1 = 0.0, m2 = 0.0;
    ForEachRoll(e.min_damage, e.max_damage, [&](int roll, double p) {
        const double real = RealDamage(roll, defense, t.def_weight);
        m1 += p * real;
        m2 += p * real * real;
    });
    Moments out;
    out.mean = hitChance * m1;
    out.variance = std::max(0.0, hitChance * m2 - out.mean * out.mean);
    return out;
}

// The standard normal distribution function. Going through erfc keeps precision for very negative
// z, where 1 + erf would cancel out.
double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// Chance that the sum of n draws with these moments reaches `need` (integer damage: a sum of
// need - 1 or less falls short).
double ChanceSumReaches(const Moments& m, int n, double need) {
    if (n <= 0) return need <= 0.0 ? 1.0 : 0.0;
    const double mean = n * m.mean;
    const double sd = std::sqrt(n * m.variance);
    // Without spread the sum is certain, and dividing by sd would fail, so the mean is compared
    // directly.
    if (sd < 1e-9) return mean >= need ? 1.0 : 0.0;
    // The half point corrects for whole-number damage. With need 100, mean 90 and sd 10, z is 0.95
    // and the chance about 17%.
    return 1.0 - Phi((need - 0.5 - mean) / sd);
}

}  // namespace

ForecastResult ForecastFight(const ForecastHero& hero, const ForecastEnemy& enemy, const ForecastTiming& timing) {
    ForecastResult out;
    const Moments swing = HeroSwing(hero, enemy, timing);
    // With no damage to deal or no hit points to remove there is nothing to sum up: an enemy at 0
    // counts as beaten, a hero who cannot hurt it as lost.
    if (swing.mean <= 0.0 || enemy.hp <= 0) {
        out.can_kill = enemy.hp <= 0;
        out.win_chance = enemy.hp <= 0 ? 1.f : 0.f;
        return out;
    }
    out.can_kill = true;
    const Moments attack = EnemyAttack(hero, enemy, timing);
    const double speed = hero.speed > 0.01f ? hero.speed : 0.01;
    const double cycle = timing.hero_cycle / speed;
    const double firstHit = timing.hero_hit_at / speed;
    // Wait plus clip is one full enemy cycle; the floor of 1 ms keeps the division below finite.
    const double enemyPeriod = std::max(1e-3, static_cast<double>(enemy.attack_wait + timing.enemy_attack_clip));
    const double heal = hero.leech * swing.meanBeforeCrit;
    const double hpNow = std::max(0.f, hero.current_hp);
    const double room = std::max(0.0, static_cast<double>(hero.max_hp) - hpNow);

    double win = 0.0, time = 0.0, mass = 0.0, reachedBefore = 0.0;
    constexpr int kMaxSwings = 20000;
    for (int n = 1; n <= kMaxSwings; ++n) {
        const double reached = ChanceSumReaches(swing, n, enemy.hp);
        // The chance that swing n is the one that kills, which is the gain over the earlier
        // swings. The approximation need not rise steadily, so the running maximum and the clamp
        // keep a dip from counting.
        const double killsNow = std::max(0.0, reached - reachedBefore);
        reachedBefore = std::max(reachedBefore, reached);
        if (killsNow > 0.0) {
            const double at = firstHit + (n - 1) * cycle;
            // Enemy attacks landed before this swing: the first after attack_wait of contact,
            // each next one attack_wait after the previous attack clip ended.
            const int attacks = static_cast<int>(std::floor((at + timing.enemy_attack_clip) / enemyPeriod));
            // Healing cannot lift the hero above its maximum: what it heals past the damage
            // taken is lost.
            const double healed = std::min(heal * (n - 1), room + attacks * attack.mean);
            // The hero falls once the attacks add up to his hit points plus healing, rounded up to
            // whole damage. The 1e-6 stops rounding noise from turning 100.0000001 into 101.
            const double standing = attacks <= 0 ? 1.0 : 1.0 - ChanceSumReaches(attack, attacks, std::ceil(hpNow + healed - 1e-6));
            win += killsNow * standing;
            time += killsNow * at;
            mass += killsNow;
        }
        // Later swings could add almost nothing. If the cap on swings is reached first, the
        // remaining chance counts as not winning.
        if (reached > 1.0 - 1e-7) break;
    }
    out.win_chance = static_cast<float>(std::clamp(win, 0.0, 1.0));
    // The average time of the kill, weighted by killsNow alone; whether the hero survives until
    // then does not enter.
    out.seconds = mass > 0.0 ? static_cast<float>(time / mass) : 0.f;
    return out;
}

std::string ForecastLabel(const ForecastResult& result) {
    const int percent = static_cast<int>(std::lround(result.win_chance * 100.0));
    char text[64];
    // Without a possible kill there is no time to show, so only the percentage is written.
    if (!result.can_kill) {
        std::snprintf(text, sizeof text, "Win ~%d%%", percent);
    } else {
        const int seconds = std::max(1, static_cast<int>(std::lround(result.seconds)));
        // Below 100 the time is shown in seconds, then in rounded minutes: 100 s gives 130 / 60 =
        // 2 min, and 150 s gives 3.
        if (seconds < 100)
            std::snprintf(text, sizeof text, "Win ~%d%% \xC2\xB7 %d s", percent, seconds);
        else
            std::snprintf(text, sizeof text, "Win ~%d%% \xC2\xB7 %d min", percent, (seconds + 30) / 60);
    }
    return text;
}

// A snapshot of the live stats, with the boosts kept separate because the formulas truncate after
// applying them. It takes the current hit points, so a wounded hero gets a lower chance.
ForecastHero CurrentForecastHero() {
    ForecastHero h;
    h.min_damage = Player::MIN_DAMAGE.Value();
    h.max_damage = Player::MAX_DAMAGE.Value();
    h.defense = Player::PHYSIC_DEFENSE.Value();
    h.block = Player::BLOCK_CHANGE.Value();
    h.crit_rate = Player::CRITICAL_CHANGE.Value();
    h.crit_damage = Player::CRITICAL_DAMAGE.Value();
    h.leech = Player::LEECH_LIFE.Value();
    h.max_hp = Player::HP.Value();
    h.current_hp = Player::CURRENT_HP;
    h.speed = Player::SPD.Value();
    h.damage_boost = Contains::value_boost_dmg;
    h.defense_boost = Contains::value_boost_def;
    h.never_miss = Contains::is_never_miss;
    return h;
}

ForecastEnemy BossForecastEnemy(int level) {
    ForecastEnemy e;
    const AppManager* app = AppManager::FindInstance();
    // Without an AppManager or boss data the caller gets ForecastEnemy's default values.
    if (app == nullptr || app->GetMaxLevelBossData() <= 0) return e;
    const EnemyData d = app->GetBossData(std::max(1, level));
    // The spawn's own scaling, without its gold draw (the forecast must not move the random
    // sequence the battle plays).
    const ScaledEnemyStats s =
        AppManager::ScaleEnemyStats(d, app->BossStatsBonus(), std::max(level - app->GetMaxLevelBossData(), 0), 1);
    e.hp = s.max_hp;
    e.defense = s.def;
    e.min_damage = s.min_dmg;
    e.max_damage = s.max_dmg;
    // Block chance and attack wait come straight from the boss data; only hit points, defense and
    // damage are scaled. The scaling counts levels beyond the table: with 10 entries, level 13
    // passes 3 and level 8 passes 0.
    e.block = d.BlockChance;
    e.attack_wait = d.SpeedAttack;
    return e;
}

ForecastTiming GameForecastTiming() {
    ForecastTiming t;
    // Only the defense weight comes from the configuration; without one it keeps its default, as
    // the swing and clip times do in either case.
    if (GameConfig::Instance) t.def_weight = GameConfig::Instance->rate_def_to_effect_dmg;
    return t;
}
