/*
 * Holds the game's balance data and the arithmetic that runs on it: JSON texts become record
 * tables, which lookups by level, id or position then read. OnCreated assigns the texts, parses
 * them, then starts a timed save and a timed clearing of the clip cache. The configuration has to
 * be built before the gear tables, which write their sizes into GameConfig::Instance. Combat
 * helpers mix those settings with random draws and the boost values in Contains. Payments enter
 * through MinusCurrency, and gem and coin prices end in SpendNow, which changes the player record,
 * saves it and tells listeners.
 */
#include "core/AppManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AdManagerExtension.h"
#include "core/BalanceRecord.h"
#include "core/Contains.h"
#include "core/SaveGame.h"
#include "core/SpendGuard.h"
#include "core/UserData.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "services/ActionExtension.h"
#include "services/Helper.h"
#include "engine/BoundedJson.h"

namespace {

// Parses every asset of `assets` into a fresh list. A record that does not parse is left out
// (and logged) so one broken file does not take the rest of its table with it.
template <class Record>
std::vector<std::shared_ptr<const Record>> ParseTable(const std::vector<TextAsset>& assets, const char* table) {
    std::vector<std::shared_ptr<const Record>> list;
    list.reserve(assets.size());
    for (const TextAsset& asset : assets) {
        if (std::shared_ptr<const Record> record = ParseBalanceRecord<Record>(asset.text)) {
            // A record left out closes the gap, so positions and the list size count parsed
            // records only: three files with the second broken give a list of two.
            list.push_back(std::move(record));
        } else {
            engine::LogError(std::string("Balance table ") + table + ": cannot parse " + asset.name);
        }
    }
    return list;
}

// Copies the records out of their shared pointers, for the tables whose getters hand out values
// instead of shared records.
template <class Record>
std::vector<Record> ParseValues(const std::vector<TextAsset>& assets, const char* table) {
    std::vector<Record> list;
    for (const auto& record : ParseTable<Record>(assets, table)) list.push_back(*record);
    return list;
}

// Matches the record's own lvl field, not its position, so the order of the table does not matter.
// The first of two records with the same level wins, and null means no such level. The result
// shares ownership, so a caller's record outlives a reload of the table.
template <class Record>
std::shared_ptr<const Record> FindLevel(const std::vector<std::shared_ptr<const Record>>& list, int level) {
    for (const auto& record : list) {
        if (record->lvl == level) return record;
    }
    return nullptr;
}

// Writes to `record` only after a full parse, so on failure the caller's earlier value stands.
// False covers both an unreadable file and one that does not parse.
template <class Record>
bool ParseFile(const std::string& path, Record& record) {
    bool ok = false;
    TextAsset asset = TextAsset::LoadFile(path, &ok);
    if (!ok) return false;
    std::shared_ptr<const Record> parsed = ParseBalanceRecord<Record>(asset.text);
    if (parsed) record = *parsed;
    return parsed != nullptr;
}

}  // namespace

void AppManager::OnCreated() {
    // Cleared before the two routines start, because their loops test it first and would end at
    // once if it were still set.
    is_break = false;
    if (load_default_assets) AssignDefaultAssets();
    LoadAllTables();
    InitSaveSystem();
    InitCleanSystem();
}

// The routines are not stopped here. Each one tests the flag when its wait ends and leaves without
// doing its work again.
void AppManager::OnDestroyed() { is_break = true; }

void AppManager::InitSaveSystem() { StartRoutine(SaveSystem()); }

void AppManager::InitCleanSystem() { StartRoutine(CleanSystem()); }

engine::Routine AppManager::SaveSystem() {
    while (!is_break) {
        // The wait comes first, so the first timed save falls a minute after the start. The flag
        // is tested again afterwards because it may have been set during the wait.
        co_await engine::WaitSeconds{60.f};
        if (is_break) break;
        SaveGame::Save();
    }
}

engine::Routine AppManager::CleanSystem() {
    // Objects free their memory when they die, so there is no collector to force; what lingers
    // is the clip cache. Dropping it frees every clip no scene holds any more (clips in use are
    // shared and stay alive with their users).
    while (!is_break) {
        co_await engine::WaitSeconds{20.f};
        if (is_break) break;
        engine::Audio::ClearClips();
    }
}

void AppManager::OnApplicationPause(bool paused) {
    // A paused application may be ended without another word: the write is waited for.
    if (!paused) return;
    SaveGame::Save();
    // Has to follow Save, so that the wait includes the write just requested.
    SaveGame::Flush();
}

// Returns false when a balance folder is empty or a bonus file cannot be read, but carries on, so
// one run logs every such problem. A missing configuration or icon table does not change the
// result. Enemies, bosses and their bonuses are parsed right here; the other folders are only
// stored as text for LoadAllTables.
bool AppManager::AssignDefaultAssets(const std::string& dataDir) {
    const std::string dir = dataDir.empty() ? engine::Storage::AssetDir() + "/data" : dataDir;
    bool ok = true;
    auto folder = [&](const char* name) {
        auto assets = TextAsset::LoadFolder(dir + "/" + name);
        if (assets.empty()) {
            engine::LogError(std::string("Balance folder is missing or empty: ") + dir + "/" + name);
            ok = false;
        }
        return assets;
    };
    data_char = folder("heroes");
    data_weapons = folder("weapons");
    data_armor = folder("armor");
    data_shield = folder("shields");
    data_trinket = folder("trinkets");
    data_hero_skill = folder("hero_skills");
    data_gear_ability = folder("gear_skills");
    boost_data_json = folder("boosts");

    bool configOk = false;
    TextAsset config = TextAsset::LoadFile(dir + "/game_config.json", &configOk);
    if (configOk) {
        game_config = std::move(config);
    } else {
        // Drops the text of an earlier load, so that InitGameConfig falls back to the defaults and
        // not to an old configuration.
        game_config.reset();
    }

    enemyData = ParseValues<EnemyData>(folder("enemies"), "enemies");
    bossData = ParseValues<EnemyData>(folder("bosses"), "bosses");
    // Reset first because ParseFile leaves its target alone on failure; without this a second load
    // could keep the bonuses of the first. The icon tables below are reset for the same reason.
    enemyStatsBonus = {};
    bossStatsBonus = {};
    if (!ParseFile(dir + "/enemy_stats_bonus.json", enemyStatsBonus)) {
        engine::LogError("Balance: cannot read enemy_stats_bonus.json");
        ok = false;
    }
    if (!ParseFile(dir + "/boss_stats_bonus.json", bossStatsBonus)) {
        engine::LogError("Balance: cannot read boss_stats_bonus.json");
        ok = false;
    }
    skill_image = {};
    gear_image = {};
    boost_icon = {};
    currency_icon = {};
    // Icons are decoration: a missing table leaves the icons empty, nothing more.
    ParseFile(dir + "/icons/skill_image.json", skill_image);
    ParseFile(dir + "/icons/gear_image.json", gear_image);
    ParseFile(dir + "/icons/boost_image.json", boost_icon);
    ParseFile(dir + "/icons/currency_icon.json", currency_icon);
    return ok;
}

// Can run again after new texts are assigned, since each step replaces its table. It does not
// touch the enemy and boss lists.
void AppManager::LoadAllTables() {
    InitGameConfig();
    InitDefaultDataPlayer();
    InitDefaultDataWeapons();
    InitDefaultDataArmor();
    InitDefaultDataTrinket();
    InitDefaultDataShield();
    InitDefaultDataHeroSkill();
    InitDefaultDataGearSkill();
    InitDefaultBoostData();
}

void AppManager::InitGameConfig() {
    // A missing or unreadable configuration silently gives the defaults.
    GameConfig::Instance = std::make_unique<GameConfig>(game_config ? GameConfig::Parse(game_config->text) : GameConfig{});
}

void AppManager::InitDefaultDataPlayer() { player_stats = ParseTable<PlayerStats>(data_char, "heroes"); }

void AppManager::InitDefaultDataWeapons() {
    weapons_data = ParseTable<Weapons>(data_weapons, "weapons");
    // The highest level is the number of parsed records, whatever the configuration said. This
    // matches the lvl values only while they run from 1 without gaps; the other gear tables follow
    // the same rule.
    GameConfig::Instance->max_weapons_level = static_cast<int>(weapons_data.size());
}

void AppManager::InitDefaultDataArmor() {
    armor_data = ParseTable<Armor>(data_armor, "armor");
    GameConfig::Instance->max_armor_level = static_cast<int>(armor_data.size());
}

void AppManager::InitDefaultDataTrinket() {
    trinket_data = ParseTable<Trinket>(data_trinket, "trinkets");
    GameConfig::Instance->max_trinket_level = static_cast<int>(trinket_data.size());
}

void AppManager::InitDefaultDataShield() {
    shield_data = ParseTable<Shield>(data_shield, "shields");
    GameConfig::Instance->max_shield_level = static_cast<int>(shield_data.size());
}

void AppManager::InitDefaultDataHeroSkill() { hero_skill_data = ParseTable<Skill>(data_hero_skill, "hero skills"); }

void AppManager::InitDefaultDataGearSkill() { gear_skill_data = ParseTable<Gear>(data_gear_ability, "gear skills"); }

void AppManager::InitDefaultBoostData() { boost_data = ParseValues<BoostData>(boost_data_json, "boosts"); }

std::shared_ptr<const Weapons> AppManager::GetDataWeapons(int level) const { return FindLevel(weapons_data, level); }
std::shared_ptr<const Armor> AppManager::GetDataArmor(int level) const { return FindLevel(armor_data, level); }
std::shared_ptr<const Shield> AppManager::GetShieldData(int level) const { return FindLevel(shield_data, level); }
std::shared_ptr<const Trinket> AppManager::GetTrinketData(int level) const { return FindLevel(trinket_data, level); }

// An unknown id gives a default record, not an error.
PlayerStats AppManager::GetPlayerStats(int id) const {
    for (const auto& stats : player_stats) {
        if (stats->id == id) return *stats;
    }
    return PlayerStats{};
}

EnemyData AppManager::GetEnemyData() const {
    if (enemyData.empty()) return EnemyData{};
    // Each record is equally likely. Range must leave out its upper bound: with three enemies the
    // index is 0, 1 or 2.
    return enemyData[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemyData.size())))];
}

EnemyData AppManager::GetBossData(int levelRound) const {
    if (bossData.empty()) return EnemyData{};
    // Rounds count from 1, and those past the table keep the last boss: with five bosses, round 1
    // gives index 0 and round 7 gives index 4. The empty check above must come first, as clamp
    // needs a low bound no greater than the high one.
    int index = std::clamp(levelRound - 1, 0, static_cast<int>(bossData.size()) - 1);
    return bossData[static_cast<std::size_t>(index)];
}

int AppManager::GetMaxLevelBossData() const { return static_cast<int>(bossData.size()); }

int AppManager::GetLengthHeroSkill() const { return static_cast<int>(hero_skill_data.size()); }

// The index is a position in the parsed table, not a skill id; outside the table the answer is
// null.
std::shared_ptr<const Skill> AppManager::GetSkillByIndex(int index) const {
    if (index < 0 || index >= GetLengthHeroSkill()) return nullptr;
    return hero_skill_data[static_cast<std::size_t>(index)];
}

int AppManager::GetLengthGearSkill() const { return static_cast<int>(gear_skill_data.size()); }

std::shared_ptr<const Gear> AppManager::GetGearSkillByIndex(int index) const {
    if (index < 0 || index >= GetLengthGearSkill()) return nullptr;
    return gear_skill_data[static_cast<std::size_t>(index)];
}

std::optional<Skill::detail> AppManager::GetDataSkillDetail(const Skill& skill, int level) {
    if (skill.skill_detail.empty()) return std::nullopt;
    // Level 1 is the first detail, and a level outside the list gets the nearest end: with ten
    // details, level 12 reads index 9 and level 0 reads index 0. Gear details work the same way.
    int index = std::clamp(level - 1, 0, static_cast<int>(skill.skill_detail.size()) - 1);
    return skill.skill_detail[static_cast<std::size_t>(index)];
}

std::optional<Gear::detail> AppManager::GetDataGearDetail(const Gear& gear, int level) {
    if (gear.gear_detail.empty()) return std::nullopt;
    int index = std::clamp(level - 1, 0, static_cast<int>(gear.gear_detail.size()) - 1);
    return gear.gear_detail[static_cast<std::size_t>(index)];
}

int AppManager::GetSizeBoostData() const { return static_cast<int>(boost_data.size()); }

std::optional<BoostData> AppManager::GetBoostDataWithIndex(int index) const {
    if (index < 0 || index >= GetSizeBoostData()) return std::nullopt;
    return boost_data[static_cast<std::size_t>(index)];
}

// Takes a share of the defense off the hit and drops the fraction. At a rate of 0.5, damage 10
// against defense 5 leaves 7.5, so 7; against defense 20 it stops at 0, which the hit functions
// report as a block.
int AppManager::GetRealDamage(int _damage, int def) {
    float x = static_cast<float>(_damage) - GameConfig::Instance->rate_def_to_effect_dmg * static_cast<float>(def);
    if (x <= 0.f) x = 0.f;
    return engine::TruncToInt(x);
}

int AppManager::GetDamageWithCritical(int dmg, float critical_rate, float critical_dmg) {
    return GetHitWithCritical(dmg, critical_rate, critical_dmg).damage;
}

// Takes no defense, so `dmg` must already be reduced. The critical value is an extra fraction on
// top of the hit: 20 with 0.5 gives 30. A hit of 0 stays a block even when the critical draw
// succeeds.
DamageHit AppManager::GetHitWithCritical(int dmg, float critical_rate, float critical_dmg) {
    if (Helper::IsMatchRandom(critical_rate)) {
        const int damage = engine::ClampedSum(dmg, engine::TruncToInt(static_cast<float>(dmg) * critical_dmg));
        return {damage, damage > 0 ? DamageKind::Critical : DamageKind::Block};
    }
    return {dmg, dmg > 0 ? DamageKind::Normal : DamageKind::Block};
}

// Unlike the hero's hit, this takes the raw roll, subtracts the defense itself and has no
// critical.
DamageHit AppManager::GetEnemyHit(int roll, int def) {
    const int damage = GetRealDamage(roll, def);
    return {damage, damage > 0 ? DamageKind::Normal : DamageKind::Block};
}

// The fraction is cut twice, before the roll and after the boost: with both bounds at 10.9 the
// roll is 10, and a boost of 1.5 makes it 15, not 16.
int AppManager::GetHeroDamage(float min_damage_value, float max_damage_value) {
    int roll = Helper::RandomFromValueToValue(engine::TruncToInt(min_damage_value), engine::TruncToInt(max_damage_value));
    return engine::TruncToInt(static_cast<float>(roll) * Contains::value_boost_dmg);
}

int AppManager::GetHeroDefense(float defense_value) {
    return engine::TruncToInt(defense_value * Contains::value_boost_def);
}

float AppManager::GetHeroEarnCoin(float earn_coin_value) { return earn_coin_value + Contains::value_boost_gold; }

int AppManager::GetEnemyDamage(int min_damage, int max_damage) {
    return Helper::RandomFromValueToValue(min_damage, max_damage);
}

bool AppManager::IsHeroAttackBlocked(float enemy_block_chance) {
    // The chance is drawn even under never-miss, so the boost does not shift later draws.
    bool blocked = Helper::IsMatchRandom(enemy_block_chance);
    return blocked && !Contains::is_never_miss;
}

bool AppManager::IsEnemyAttackBlocked(float hero_block_value) { return engine::Random::Value() < hero_block_value; }

int AppManager::RoundToInt(float value) {
    // The default floating-point rounding mode rounds halves to even.
    return engine::TruncToInt(std::nearbyint(static_cast<double>(value)));
}

// Growth is linear in `x`, the number of level steps, and does not compound. Only the total growth
// is rounded, so small percentages still add up: base 10 at 0.05 over 3 steps grows by 1.5,
// rounded to 2, giving 12, while rounding each step would leave it at 10. Zero steps return the
// base values.
ScaledEnemyStats AppManager::ScaleEnemyStats(const EnemyData& d, const EnemyStatsBonusLevelUp& b, int x, int gold0) {
    const float steps = static_cast<float>(x);
    auto grow = [steps](int base, float percent) {
        float extra = percent * static_cast<float>(base);
        extra = extra * steps;
        return engine::ClampedSum(base, RoundToInt(extra));
    };
    ScaledEnemyStats s;
    s.max_hp = grow(d.HP, b.PercentHP);
    s.def = grow(d.PhysicalDefense, b.PercentPhysicalDefense);
    s.min_dmg = grow(d.MinPhysicalDamage, b.PercentDamage);
    s.max_dmg = grow(d.MaxPhysicalDamage, b.PercentDamage);
    s.gold = grow(gold0, b.PercentGoldDrop);
    return s;
}

ScaledEnemyStats AppManager::ScaleNormalEnemy(const EnemyData& d, int level) const {
    const GameConfig& config = *GameConfig::Instance;
    // Picks one of the two configured amounts, not a value between them, so each call may give a
    // different gold drop. Level 1 means zero steps and leaves the record as it is.
    int gold0 = Helper::RandomTwoValue(config.min_gold_drop, config.max_gold_drop);
    return ScaleEnemyStats(d, enemyStatsBonus, level - 1, gold0);
}

ScaledEnemyStats AppManager::ScaleBossEnemy(const EnemyData& d, int level) const {
    const GameConfig& config = *GameConfig::Instance;
    int gold0 = Helper::RandomTwoValue(config.min_gold_drop, config.max_gold_drop);
    // Growth starts only past the length of the boss table, where GetBossData goes on returning
    // the last boss. With five bosses, level 5 has 0 steps and level 8 has 3.
    return ScaleEnemyStats(d, bossStatsBonus, std::max(level - GetMaxLevelBossData(), 0), gold0);
}

// The handler replaces any earlier one; with an empty one, ShowNotCurrency writes to the log
// instead.
void AppManager::SetCurrencyMessage(std::function<void(Currency::CurrencyId)> show) {
    currency_message_ = std::move(show);
}

void AppManager::ShowNotCurrency(Currency::CurrencyId id) {
    if (currency_message_) {
        currency_message_(id);
    } else {
        engine::Log("Not enough currency " + std::to_string(static_cast<int>(id)));
    }
}

// Only asks and takes nothing. Currencies without a balance answer true, so for an ad price this
// does not say that an ad is ready; MinusCurrency finds that out.
bool AppManager::CanPay(Currency::CurrencyId id, int value) {
    switch (id) {
        case Currency::CurrencyId::Gems:
        case Currency::CurrencyId::Coins: {
            if (!UserData::Instance || value < 0) return false;
            const UserData& user = *UserData::Instance;
            return (id == Currency::CurrencyId::Gems ? user.Diamond : user.Coin) >= value;
        }
        default: return true;
    }
}

// OnCompleted runs only once the price is met, which may be after this call has returned, when an
// ad or a confirmation comes first. Whatever it captures must live that long. A refusal ends in a
// message or a log entry and never calls it.
void AppManager::MinusCurrency(Currency::CurrencyId id, int value, const std::function<void()>& OnCompleted) {
    switch (id) {
        case Currency::CurrencyId::Free:
            if (OnCompleted) OnCompleted();
            return;
        case Currency::CurrencyId::Ads: {
            // Holds a copy of the callback, because the ad can finish when the caller's reference
            // is no longer valid.
            auto completed = [OnCompleted] { if (OnCompleted) OnCompleted(); };
            auto failed = [] { ShowNotCurrency(Currency::CurrencyId::Ads); };
            if (AdManagerExtension::IsRewardVideoAvailable()) {
                AdManagerExtension::ExecuteRewardAds(completed, failed);
            } else if (AdManagerExtension::IsVideoAdsAvailable()) {
                AdManagerExtension::ExecuteVideoAds(completed, failed);
            } else {
                ShowNotCurrency(Currency::CurrencyId::Ads);
            }
            return;
        }
        case Currency::CurrencyId::Gems:
            // A large diamond spend waits for the player's yes when the safeguard is on.
            if (value > 0 && UserData::Instance && UserData::Instance->Diamond >= value) {
                SpendGuard::Spend(value, [value, OnCompleted] { SpendNow(Currency::CurrencyId::Gems, value, OnCompleted); });
                return;
            }
            SpendNow(id, value, OnCompleted);
            return;
        case Currency::CurrencyId::Coins: SpendNow(id, value, OnCompleted); return;
    }
    engine::LogError("MinusCurrency: refused a price in the unknown currency " + std::to_string(static_cast<int>(id)));
}

// A balance equal to the price is enough: 50 coins pay a price of 50 and leave 0. A price of 0
// passes the checks too and still runs OnCompleted.
void AppManager::SpendNow(Currency::CurrencyId id, int value, const std::function<void()>& OnCompleted) {
    if (!UserData::Instance) {
        engine::LogError("MinusCurrency without a player record");
        return;
    }
    if (value < 0) {
        // A damaged table must not turn a price into a credit.
        engine::LogError("Purchase refused: negative price " + std::to_string(value));
        return;
    }
    UserData& user = *UserData::Instance;
    const bool gems = id == Currency::CurrencyId::Gems;
    // Checked again at the spend itself: a confirmation may come after the balance changed.
    if ((gems ? user.Diamond : user.Coin) < value) {
        ShowNotCurrency(id);
        return;
    }
    if (gems) user.AddDiamond(-value);
    else user.AddCoin(-value);
    SaveGame::Save();
    // Posted after the balance has changed, so that listeners read the new amount, and only for
    // the currency that was spent.
    if (gems) ActionExtension::Post<ActionEnums::ActionID::RefreshDiamond>();
    else ActionExtension::Post<ActionEnums::ActionID::RefreshCoin>();
    if (OnCompleted) OnCompleted();
}
