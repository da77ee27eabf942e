/*
 * Reads, repairs and changes the player's record. A loaded text goes into a copy that passes
 * through SaveRules and replaces the current record only when it isn't refused. Balance changes
 * are clamped first and then posted with the amount that was really applied. The item and box
 * lists are chosen by inventory tab and searched by level, while skills, gears, achievements and
 * tutorials are found by id, where a setter adds an entry that is missing and a getter gives 0 or
 * false for it.
 */
#include "core/UserData.h"

#include <algorithm>
#include <limits>

#include "core/SaveRules.h"
#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "services/ActionExtension.h"
#include "services/RandomCenter.h"

namespace {
template <class List>
auto FindId(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
}

// Equal levels are separate objects, so only the first match goes. A null list, from a tab that
// has none, is ignored.
void RemoveFirst(std::vector<int>* list, int level) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), level);
    if (it != list->end()) list->erase(it);
}

// Updating an existing entry keeps each id in the list once; SaveRules::Check drops the second
// entry of an id at the next load.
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
    engine::Json json = engine::ParseJsonBounded(text, engine::kSmallFileLimits);
    if (!json.is_object()) return false;
    // Work is done on a copy because the repair changes the record even when it ends in a refusal;
    // this object then stays as it was.
    UserData read = *this;
    engine::FromJsonValue(json, read);
    // Only a negative result rejects the text. A count of repaired problems is accepted.
    if (RepairLoaded(read) < 0) return false;
    *this = std::move(read);
    return true;
}

namespace {
// The balance is already written when this runs, so listeners see the new amount. A change of 0,
// such as spending from an empty balance, posts nothing.
int Posted(Currency::CurrencyId currency, int change) {
    if (change != 0) ActionExtension::Post<ActionEnums::ActionID::BalanceChanged>(BalanceChange{currency, change});
    return change;
}
}  // namespace

int UserData::AddCoin(int amount) { return Posted(Currency::CurrencyId::Coins, AddToBalance(Coin, amount)); }
int UserData::AddDiamond(int amount) { return Posted(Currency::CurrencyId::Gems, AddToBalance(Diamond, amount)); }

// The sum is made in 64 bits so that it can't overflow before the clamp. A balance of 30 with -50
// becomes 0 and returns -20, so a caller can tell that less was taken than asked.
int UserData::AddToBalance(int& balance, int amount) {
    const std::int64_t before = balance;
    const std::int64_t after =
        std::clamp<std::int64_t>(before + amount, 0, std::numeric_limits<int>::max());
    balance = static_cast<int>(after);
    return static_cast<int>(after - before);
}

// Returns -1 for a refused record, otherwise the number of problems found, with the repairs
// already made in the record.
int UserData::RepairLoaded(UserData& record) {
    const SaveRules::Findings found = SaveRules::Current().Check(record, /*repair=*/true);
    for (const std::string& line : found.problems) engine::LogError(line);
    if (!found.refusal.empty()) {
        engine::LogError("The save record is refused: " + found.refusal);
        return -1;
    }
    return static_cast<int>(found.problems.size());
}

// Null for any other tab, so callers must test the pointer before they use it.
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

// The new level takes the old one's place, so the order stays: {3, 5, 3} with 3 to 4 becomes {4,
// 5, 3}.
void UserData::UpdateEquipment(int old_level, int new_level, TabInventoryId id) {
    auto* list = GetEquipmentArrayLevel(id);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), old_level);
    if (it != list->end()) *it = new_level;
}

int UserData::GetSizeHeroSkill() const { return static_cast<int>(player_skill_data.size()); }

// Takes a position in the list, not an ability id. The pointer can become invalid when SetSkill
// adds an entry, because the vector may move its storage.
PlayerSupportData* UserData::GetSkill(int index) {
    if (index < 0 || index >= GetSizeHeroSkill()) return nullptr;
    return &player_skill_data[static_cast<std::size_t>(index)];
}

// 0 stands both for a skill with no entry and for one stored at level 0.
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

// A tutorial with no entry and one stored with a false state both count as not completed.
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
