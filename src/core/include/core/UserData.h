#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameIds.h"
#include "engine/JsonRecord.h"

// One bought hero skill (id = AbilityEnum::AbilityId) or gear skill (id = GearEnum::GearId).
struct PlayerSupportData {
    int id = 0;
    int level = 0;
    float value = 0.f;
};
TESSARY_JSON_RECORD(PlayerSupportData, id, level, value)

// One tutorial step (id = TutorialEnums::TutorialId); state true = completed.
struct TutorialSupportData {
    int id = 0;
    bool state = false;
};
TESSARY_JSON_RECORD(TutorialSupportData, id, state)

// Lifetime counters of the player's play (the statistics page and the achievements read them).
// Coins and diamonds count every credit and every spend of a balance; the highest item levels
// are per kind, in the order weapon, armor, shield, trinket.
struct PlayerStatistics {
    std::int64_t seconds_played = 0;
    std::int64_t kills = 0;
    std::int64_t bosses_won = 0;
    std::int64_t bosses_lost = 0;
    std::int64_t crafts = 0;
    std::int64_t merges = 0;
    std::int64_t deletions = 0;
    std::int64_t coins_earned = 0;
    std::int64_t coins_spent = 0;
    std::int64_t diamonds_earned = 0;
    std::int64_t diamonds_spent = 0;
    int highest_level = 1;
    std::int64_t offline_seconds_paid = 0;
    std::int64_t offline_collections = 0;
    int highest_weapon = 0;
    int highest_armor = 0;
    int highest_shield = 0;
    int highest_trinket = 0;
};
TESSARY_JSON_RECORD(PlayerStatistics, seconds_played, kills, bosses_won, bosses_lost, crafts, merges, deletions,
                    coins_earned, coins_spent, diamonds_earned, diamonds_spent, highest_level, offline_seconds_paid,
                    offline_collections, highest_weapon, highest_armor, highest_shield, highest_trinket)

// The daily reward: the calendar day of the last claim (days since 1970-01-01 on the calendar
// the claim was made by; 0 = never claimed) and how many claims were made in all (the cycle's
// next reward is claims modulo the cycle's length).
struct DailyRewardData {
    std::int64_t last_claim_day = 0;
    int claims = 0;
};
TESSARY_JSON_RECORD(DailyRewardData, last_claim_day, claims)

// The tiers of one achievement whose reward was claimed (id = the achievement's id in its
// data asset).
struct AchievementSupportData {
    std::string id;
    int claimed = 0;
};
TESSARY_JSON_RECORD(AchievementSupportData, id, claimed)

// The player's whole progress. The save file is this record as one-line JSON, keys in the
// order of the fields below. Constructing one gives a new player (with a random user number).
// No method here saves; callers ask SaveGame::Save after important changes.
class UserData {
public:
    int Coin = 0;
    int Diamond = 0;
    int last_id_char_played = 1;
    int UserId = 0;  // 10000 .. 49999, drawn for a new player
    std::vector<int> weapons;
    std::vector<int> armor;
    std::vector<int> trinket;
    std::vector<int> shield;
    std::vector<int> weapons_box;
    std::vector<int> armor_box;
    std::vector<int> trinket_box;
    std::vector<int> shield_box;
    int armor_equipment_char_level = 0;  // 0 = nothing equipped
    int weapon_equipment_char_level = 0;
    int shield_equipment_char_level = 0;
    int trinket_equipment_char_level = 0;
    bool is_remove_ads = false;
    int level_process = 1;
    std::vector<PlayerSupportData> player_skill_data;
    std::vector<PlayerSupportData> player_gear_data;
    std::vector<TutorialSupportData> tutorial_data;
    // Unix seconds of the last save, the start of the time away that offline earnings pay; 0 in
    // a file from before it existed (such a file earns nothing the first time). The last key, so
    // the order of the others is unchanged.
    std::int64_t last_save_time = 0;
    // Keys added after the stamp; a file without them loads with these defaults.
    PlayerStatistics statistics;
    DailyRewardData daily_reward;
    std::vector<AchievementSupportData> achievements;

    // The record of this process; present from SaveGame::Load on.
    static inline std::unique_ptr<UserData> Instance;

    UserData();

    std::string ToJson() const;
    // Reads `text` over this record: keys the text lacks keep their current values, so parsing
    // over a new player gives new-player values for missing keys. False when the text is not a
    // JSON object, is beyond the reading limits or is refused by RepairLoaded (the record is then
    // untouched).
    bool FromJson(const std::string& text);
    // After a load: puts every value no game ever saves right against the balance tables
    // (SaveRules), with an error line each, so a damaged or hand-edited file can neither hand out
    // credit nor overflow the arithmetic on levels and values. Returns how many values were put
    // right, or -1 when the record is no save at all (an inventory beyond what it can hold).
    static int RepairLoaded(UserData& record);
    // Credits coins / diamonds (a negative amount takes them away). A balance stops at the
    // largest number the save holds, INT_MAX, instead of wrapping round to a negative one, and
    // never falls below zero. Every credit of a balance goes through these. Returns the change
    // really made.
    // Each change made is posted on the event bus (BalanceChanged) for the lifetime counters.
    int AddCoin(int amount);
    int AddDiamond(int amount);
    static int AddToBalance(int& balance, int amount);

    // Item / box list of an inventory; nullptr for other ids.
    std::vector<int>* GetEquipmentArrayLevel(TabInventoryId id);
    std::vector<int>* GetBoxArrayLevel(TabInventoryId id);
    void SetEquipment(int level, TabInventoryId id);
    void SetBox(int level, TabInventoryId id);
    // Remove / replace the first entry equal to the level; nothing when absent.
    void RemoveEquipment(int level, TabInventoryId id);
    void RemoveBox(int level, TabInventoryId id);
    void UpdateEquipment(int old_level, int new_level, TabInventoryId id);

    int GetSizeHeroSkill() const;
    PlayerSupportData* GetSkill(int index);
    int GetLevelSkill(int ability_id) const;
    float GetValueSkill(int ability_id) const;
    void SetSkill(int ability_id, int level, float value);

    int GetLevelGear(int gear_id) const;
    float GetValueGear(int gear_id) const;
    void SetGear(int gear_id, int level, float value);

    // Tiers of an achievement claimed; 0 when none.
    int GetAchievementClaimed(const std::string& id) const;
    void SetAchievementClaimed(const std::string& id, int claimed);

    bool IsTutorialCompleted(int id) const;
    void SaveTutorial(int id, bool state);
};

TESSARY_JSON_RECORD(UserData, Coin, Diamond, last_id_char_played, UserId, weapons, armor, trinket, shield,
                    weapons_box, armor_box, trinket_box, shield_box, armor_equipment_char_level,
                    weapon_equipment_char_level, shield_equipment_char_level, trinket_equipment_char_level,
                    is_remove_ads, level_process, player_skill_data, player_gear_data, tutorial_data,
                    last_save_time, statistics, daily_reward, achievements)
