#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DamageKind.h"
#include "core/GameConfig.h"
#include "core/GameIds.h"
#include "core/GameRecords.h"
#include "core/IconTables.h"
#include "core/TextAsset.h"
#include "engine/Routine.h"
#include "services/Singleton.h"

// Stats of one enemy after the level scaling.
struct ScaledEnemyStats {
    int max_hp = 0;
    int def = 0;
    int min_dmg = 0;
    int max_dmg = 0;
    int gold = 0;
};

// The game-data singleton: loads every balance table at creation, answers lookups by level, id
// or index, and owns the combat formulas and the spending routine.
//
// Records are shared (std::shared_ptr) so that whoever keeps one across frames (the hero keeps
// its equipped records as modifier sources) holds it safely.
class AppManager : public Singleton<AppManager> {
public:
    // Scene data. Unless load_default_assets is off, creation replaces all of it with the
    // balance folder's tables (AssignDefaultAssets).
    std::vector<TextAsset> data_char;
    std::vector<TextAsset> data_weapons;
    std::vector<TextAsset> data_armor;
    std::vector<TextAsset> data_shield;
    std::vector<TextAsset> data_trinket;
    std::vector<TextAsset> data_hero_skill;
    std::vector<TextAsset> data_gear_ability;
    std::vector<TextAsset> boost_data_json;
    std::optional<TextAsset> game_config;
    std::vector<EnemyData> enemyData;
    std::vector<EnemyData> bossData;
    EnemyStatsBonusLevelUp enemyStatsBonus;
    EnemyStatsBonusLevelUp bossStatsBonus;
    SkillImage skill_image;
    GearImage gear_image;
    BoostImage boost_icon;
    CurrencyIcon currency_icon;

    // Built by the loaders, in asset order.
    std::vector<std::shared_ptr<const PlayerStats>> player_stats;
    std::vector<std::shared_ptr<const Weapons>> weapons_data;
    std::vector<std::shared_ptr<const Armor>> armor_data;
    std::vector<std::shared_ptr<const Shield>> shield_data;
    std::vector<std::shared_ptr<const Trinket>> trinket_data;
    std::vector<std::shared_ptr<const Skill>> hero_skill_data;
    std::vector<std::shared_ptr<const Gear>> gear_skill_data;
    std::vector<BoostData> boost_data;

    // Stop flag of the background routines.
    bool is_break = false;
    // When true, creation fills the scene fields above from the balance folder; a scene (or a
    // test) that sets the fields itself turns it off.
    bool load_default_assets = true;

    // Sets every scene field above from `dataDir` (default: the asset folder + "/data"),
    // replacing what was there. False when a table folder or bonus file that must exist is
    // missing.
    bool AssignDefaultAssets(const std::string& dataDir = {});

    // Runs the loaders in their fixed order.
    void LoadAllTables();
    void InitGameConfig();
    void InitDefaultDataPlayer();
    void InitDefaultDataWeapons();
    void InitDefaultDataArmor();
    void InitDefaultDataTrinket();
    void InitDefaultDataShield();
    void InitDefaultDataHeroSkill();
    void InitDefaultDataGearSkill();
    void InitDefaultBoostData();

    // Lookups. By level: the first record of that level, else nullptr.
    std::shared_ptr<const Weapons> GetDataWeapons(int level) const;
    std::shared_ptr<const Armor> GetDataArmor(int level) const;
    std::shared_ptr<const Shield> GetShieldData(int level) const;
    std::shared_ptr<const Trinket> GetTrinketData(int level) const;
    // The hero of that id, or a record with every field 0.
    PlayerStats GetPlayerStats(int id) const;
    // A uniformly random normal enemy (a zero record when the table is empty).
    EnemyData GetEnemyData() const;
    // Record min(levelRound - 1, count - 1) (a zero record when the table is empty).
    EnemyData GetBossData(int levelRound) const;
    int GetMaxLevelBossData() const;
    int GetLengthHeroSkill() const;
    std::shared_ptr<const Skill> GetSkillByIndex(int index) const;
    int GetLengthGearSkill() const;
    std::shared_ptr<const Gear> GetGearSkillByIndex(int index) const;
    // Detail level - 1, the last one past the end; none for a record without details.
    static std::optional<Skill::detail> GetDataSkillDetail(const Skill& skill, int level);
    static std::optional<Gear::detail> GetDataGearDetail(const Gear& gear, int level);
    int GetSizeBoostData() const;
    // A copy of the boost at index; none out of range.
    std::optional<BoostData> GetBoostDataWithIndex(int index) const;
    // Icons by id (nullptr when the table, its atlas or the sprite is missing).
    const engine::Sprite* GetIconSkill(int id) const { return skill_image.GetIcon(id); }
    const engine::Sprite* GetIconGear(int id) const { return gear_image.GetIcon(id); }
    const engine::Sprite* GetBoostIcon(int id) const { return boost_icon.GetIcon(id); }
    const engine::Sprite* GetIconCurrency(int id) const { return currency_icon.GetIcon(id); }
    const EnemyStatsBonusLevelUp& EnemyStatsBonus() const { return enemyStatsBonus; }
    const EnemyStatsBonusLevelUp& BossStatsBonus() const { return bossStatsBonus; }

    // Combat formulas (single precision, truncation toward zero).
    static int GetRealDamage(int _damage, int def);
    static int GetDamageWithCritical(int dmg, float critical_rate, float critical_dmg);
    // The critical test on damage already through the defense, with the kind of the hit: Critical
    // when the test passed, Block when nothing got through (the chance is drawn all the same, so
    // the random sequence does not depend on the damage), else Normal.
    static DamageHit GetHitWithCritical(int dmg, float critical_rate, float critical_dmg);
    // An enemy's rolled damage through the hero's defense (enemies have no critical hits).
    static DamageHit GetEnemyHit(int roll, int def);
    // Hero values from its stat values and the running boosts.
    static int GetHeroDamage(float min_damage_value, float max_damage_value);
    static int GetHeroDefense(float defense_value);
    static float GetHeroEarnCoin(float earn_coin_value);
    static int GetEnemyDamage(int min_damage, int max_damage);
    // Whether a hero attack is blocked by the enemy (never while the never-miss boost runs).
    static bool IsHeroAttackBlocked(float enemy_block_chance);
    // Whether an enemy attack is blocked by the hero.
    static bool IsEnemyAttackBlocked(float hero_block_value);

    // Level scaling: x level steps of growth over the record, with base gold `gold0`.
    static ScaledEnemyStats ScaleEnemyStats(const EnemyData& d, const EnemyStatsBonusLevelUp& b, int x, int gold0);
    // A normal enemy at player level `level` (x = level - 1), gold drawn from the configuration.
    ScaledEnemyStats ScaleNormalEnemy(const EnemyData& d, int level) const;
    // A boss at `level`: it grows only past the end of the boss table.
    ScaledEnemyStats ScaleBossEnemy(const EnemyData& d, int level) const;
    static int RoundToInt(float value);

    // Spends `value` of currency `id` and calls OnCompleted when paid (see the source for the
    // rules of each currency). Never makes a balance negative; a negative coin or diamond price
    // and a currency outside the table are refused with an error line and never complete.
    static void MinusCurrency(Currency::CurrencyId id, int value, const std::function<void()>& OnCompleted);
    // Whether MinusCurrency would take `value` at once: coins and diamonds when the balance holds
    // it; free and ad-paid prices always (an ad that is not ready explains itself on the press).
    static bool CanPay(Currency::CurrencyId id, int value);

    // Shows why a price cannot be paid. The interface installs its message box here; without
    // one the reason only goes to the log.
    static void SetCurrencyMessage(std::function<void(Currency::CurrencyId)> show);
    static void ShowNotCurrency(Currency::CurrencyId id);
    // The spend of a coin or diamond price itself, once any confirmation was given.
    static void SpendNow(Currency::CurrencyId id, int value, const std::function<void()>& OnCompleted);

    // Background routines started at creation, after the tables: the save every 60 seconds
    // and the memory clean every 20 seconds. Each ends at its next step once is_break is set.
    engine::Routine SaveSystem();
    engine::Routine CleanSystem();
    // Start the same two routines; nothing in the game calls them.
    void InitSaveSystem();
    void InitCleanSystem();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Sent to the background: the player record is saved at once (nothing happens on resume).
    void OnApplicationPause(bool paused) override;

private:
    static inline std::function<void(Currency::CurrencyId)> currency_message_;
};
