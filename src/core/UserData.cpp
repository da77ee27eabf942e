#include "core/UserData.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "services/ActionExtension.h"
#include "services/RandomCenter.h"

namespace {
template <class List>
auto FindId(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
}

void RemoveFirst(std::vector<int>* list, int level) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), level);
    if (it != list->end()) list->erase(it);
}

void SetSupport(std::vector<PlayerSupportData>& list, int id, int level, float value) {
    auto it = FindId(list, id);
    if (it != list.end()) {
        it->level = level;
        it->value = value;
    } else {
        list.push_back(PlayerSupportData{id, level, value});
    }
}
}  // namespace

UserData::UserData() : UserId(RandomCenter::Instance().GetIntRange(10000, 50000)) {}

std::string UserData::ToJson() const { return engine::ToJson(*this); }

bool UserData::FromJson(const std::string& text) {
    engine::Json json = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return false;
    engine::FromJsonValue(json, *this);
    RepairLoaded();
    return true;
}

namespace {
int Posted(Currency::CurrencyId currency, int change) {
    if (change != 0) ActionExtension::Post<ActionEnums::ActionID::BalanceChanged>(BalanceChange{currency, change});
    return change;
}
}  // namespace

int UserData::AddCoin(int amount) { return Posted(Currency::CurrencyId::Coins, AddToBalance(Coin, amount)); }
int UserData::AddDiamond(int amount) { return Posted(Currency::CurrencyId::Gems, AddToBalance(Diamond, amount)); }

int UserData::AddToBalance(int& balance, int amount) {
    const std::int64_t before = balance;
    const std::int64_t after =
        std::clamp<std::int64_t>(before + amount, 0, std::numeric_limits<int>::max());
    balance = static_cast<int>(after);
    return static_cast<int>(after - before);
}

int UserData::RepairLoaded() {
    int repaired = 0;
    auto atLeast = [&](int& field, int least, int fresh, const char* name) {
        if (field >= least) return;
        engine::LogError(std::string("Save field ") + name + " = " + std::to_string(field) +
                         " is impossible; the new-player value " + std::to_string(fresh) + " is used");
        field = fresh;
        ++repaired;
    };
    atLeast(Coin, 0, 0, "Coin");
    atLeast(Diamond, 0, 0, "Diamond");
    atLeast(last_id_char_played, 1, 1, "last_id_char_played");
    atLeast(level_process, 1, 1, "level_process");
    atLeast(armor_equipment_char_level, 0, 0, "armor_equipment_char_level");
    atLeast(weapon_equipment_char_level, 0, 0, "weapon_equipment_char_level");
    atLeast(shield_equipment_char_level, 0, 0, "shield_equipment_char_level");
    atLeast(trinket_equipment_char_level, 0, 0, "trinket_equipment_char_level");
    auto levels = [&](std::vector<int>& list, const char* name) {
        auto bad = std::erase_if(list, [](int level) { return level < 1; });
        if (bad == 0) return;
        engine::LogError(std::string("Save field ") + name + ": " + std::to_string(bad) +
                         " entries below level 1 were dropped");
        repaired += static_cast<int>(bad);
    };
    levels(weapons, "weapons");
    levels(armor, "armor");
    levels(trinket, "trinket");
    levels(shield, "shield");
    levels(weapons_box, "weapons_box");
    levels(armor_box, "armor_box");
    levels(trinket_box, "trinket_box");
    levels(shield_box, "shield_box");
    auto support = [&](std::vector<PlayerSupportData>& list, const char* name) {
        auto bad = std::erase_if(list, [](const PlayerSupportData& d) { return d.level < 0; });
        if (bad == 0) return;
        engine::LogError(std::string("Save field ") + name + ": " + std::to_string(bad) +
                         " entries with a negative level were dropped");
        repaired += static_cast<int>(bad);
    };
    support(player_skill_data, "player_skill_data");
    support(player_gear_data, "player_gear_data");

    // The later keys: counters never run below zero and the highest level is at least 1.
    auto counter = [&](auto& field, const char* name) {
        if (field >= 0) return;
        engine::LogError(std::string("Save field statistics.") + name + " = " + std::to_string(field) +
                         " is impossible; 0 is used");
        field = 0;
        ++repaired;
    };
    PlayerStatistics& st = statistics;
    counter(st.seconds_played, "seconds_played");
    counter(st.kills, "kills");
    counter(st.bosses_won, "bosses_won");
    counter(st.bosses_lost, "bosses_lost");
    counter(st.crafts, "crafts");
    counter(st.merges, "merges");
    counter(st.deletions, "deletions");
    counter(st.coins_earned, "coins_earned");
    counter(st.coins_spent, "coins_spent");
    counter(st.diamonds_earned, "diamonds_earned");
    counter(st.diamonds_spent, "diamonds_spent");
    counter(st.offline_seconds_paid, "offline_seconds_paid");
    counter(st.offline_collections, "offline_collections");
    counter(st.highest_weapon, "highest_weapon");
    counter(st.highest_armor, "highest_armor");
    counter(st.highest_shield, "highest_shield");
    counter(st.highest_trinket, "highest_trinket");
    atLeast(st.highest_level, 1, 1, "statistics.highest_level");
    // A file from before the counters: the level already reached is the highest one.
    st.highest_level = std::max(st.highest_level, level_process);
    if (daily_reward.last_claim_day < 0 || daily_reward.claims < 0) {
        engine::LogError("Save field daily_reward holds a negative value (" +
                         std::to_string(daily_reward.last_claim_day) + ", " + std::to_string(daily_reward.claims) +
                         "); the reward starts over");
        daily_reward = DailyRewardData{};
        ++repaired;
    }
    std::vector<std::string> seen;
    auto bad = std::erase_if(achievements, [&seen](const AchievementSupportData& a) {
        if (a.claimed < 0 || a.id.empty() || std::find(seen.begin(), seen.end(), a.id) != seen.end()) return true;
        seen.push_back(a.id);
        return false;
    });
    if (bad > 0) {
        engine::LogError("Save field achievements: " + std::to_string(bad) +
                         " entries with no id, a repeated id or a negative tier count were dropped");
        repaired += static_cast<int>(bad);
    }
    return repaired;
}

std::vector<int>* UserData::GetEquipmentArrayLevel(TabInventoryId id) {
    switch (id) {
        case TabInventoryId::Weapons: return &weapons;
        case TabInventoryId::Armor: return &armor;
        case TabInventoryId::Shield: return &shield;
        case TabInventoryId::Trinket: return &trinket;
        default: return nullptr;
    }
}

std::vector<int>* UserData::GetBoxArrayLevel(TabInventoryId id) {
    switch (id) {
        case TabInventoryId::Weapons: return &weapons_box;
        case TabInventoryId::Armor: return &armor_box;
        case TabInventoryId::Shield: return &shield_box;
        case TabInventoryId::Trinket: return &trinket_box;
        default: return nullptr;
    }
}

void UserData::SetEquipment(int level, TabInventoryId id) {
    if (auto* list = GetEquipmentArrayLevel(id)) list->push_back(level);
}

void UserData::SetBox(int level, TabInventoryId id) {
    if (auto* list = GetBoxArrayLevel(id)) list->push_back(level);
}

void UserData::RemoveEquipment(int level, TabInventoryId id) { RemoveFirst(GetEquipmentArrayLevel(id), level); }

void UserData::RemoveBox(int level, TabInventoryId id) { RemoveFirst(GetBoxArrayLevel(id), level); }

void UserData::UpdateEquipment(int old_level, int new_level, TabInventoryId id) {
    auto* list = GetEquipmentArrayLevel(id);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), old_level);
    if (it != list->end()) *it = new_level;
}

int UserData::GetSizeHeroSkill() const { return static_cast<int>(player_skill_data.size()); }

PlayerSupportData* UserData::GetSkill(int index) {
    if (index < 0 || index >= GetSizeHeroSkill()) return nullptr;
    return &player_skill_data[static_cast<std::size_t>(index)];
}

int UserData::GetLevelSkill(int ability_id) const {
    auto it = FindId(player_skill_data, ability_id);
    return it != player_skill_data.end() ? it->level : 0;
}

float UserData::GetValueSkill(int ability_id) const {
    auto it = FindId(player_skill_data, ability_id);
    return it != player_skill_data.end() ? it->value : 0.f;
}

void UserData::SetSkill(int ability_id, int level, float value) { SetSupport(player_skill_data, ability_id, level, value); }

int UserData::GetLevelGear(int gear_id) const {
    auto it = FindId(player_gear_data, gear_id);
    return it != player_gear_data.end() ? it->level : 0;
}

float UserData::GetValueGear(int gear_id) const {
    auto it = FindId(player_gear_data, gear_id);
    return it != player_gear_data.end() ? it->value : 0.f;
}

void UserData::SetGear(int gear_id, int level, float value) { SetSupport(player_gear_data, gear_id, level, value); }

int UserData::GetAchievementClaimed(const std::string& id) const {
    auto it = std::find_if(achievements.begin(), achievements.end(), [&id](const auto& a) { return a.id == id; });
    return it != achievements.end() ? it->claimed : 0;
}

void UserData::SetAchievementClaimed(const std::string& id, int claimed) {
    auto it = std::find_if(achievements.begin(), achievements.end(), [&id](const auto& a) { return a.id == id; });
    if (it != achievements.end()) {
        it->claimed = claimed;
    } else {
        achievements.push_back(AchievementSupportData{id, claimed});
    }
}

bool UserData::IsTutorialCompleted(int id) const {
    auto it = FindId(tutorial_data, id);
    return it != tutorial_data.end() && it->state;
}

void UserData::SaveTutorial(int id, bool state) {
    auto it = FindId(tutorial_data, id);
    if (it != tutorial_data.end()) {
        it->state = state;
    } else {
        tutorial_data.push_back(TutorialSupportData{id, state});
    }
}
