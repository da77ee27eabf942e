/*
 * Keeps the counters in the UserData statistics record in step with play. Dispatcher events reach
 * the handlers, which fetch the record through Counters, give up when there is none, change it in
 * place and then call Changed. Play time takes another path: Update gathers frame time and books
 * whole seconds without calling Changed. No handler writes the save itself.
 */
#include "progression/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/UserData.h"
#include "engine/Time.h"
#include "services/ActionEventDispatcher.h"

using ID = ActionEnums::ActionID;

// The bus is given this object and a method for each event. A subscription added here needs its
// twin in OnDestroyed, with the same id and method.
void Statistics::OnCreated() {
    if (auto* bus = ActionEventDispatcher::FindInstance()) {
        bus->Subscribe<ID::EnemyKilled>(this, &Statistics::OnEnemyKilled);
        bus->Subscribe<ID::HeroDefeated>(this, &Statistics::OnHeroDefeated);
        bus->Subscribe<ID::ItemCrafted>(this, &Statistics::OnItemCrafted);
        bus->Subscribe<ID::ItemMerged>(this, &Statistics::OnItemMerged);
        bus->Subscribe<ID::ItemDeleted>(this, &Statistics::OnItemDeleted);
        bus->Subscribe<ID::BalanceChanged>(this, &Statistics::OnBalanceChanged);
        bus->Subscribe<ID::OfflineCollected>(this, &Statistics::OnOfflineCollected);
        bus->Subscribe<ID::LevelReached>(this, &Statistics::OnLevelReached);
    }
}

void Statistics::OnDestroyed() {
    if (auto* bus = ActionEventDispatcher::Instance()) {
        bus->Unsubscribe<ID::EnemyKilled>(this, &Statistics::OnEnemyKilled);
        bus->Unsubscribe<ID::HeroDefeated>(this, &Statistics::OnHeroDefeated);
        bus->Unsubscribe<ID::ItemCrafted>(this, &Statistics::OnItemCrafted);
        bus->Unsubscribe<ID::ItemMerged>(this, &Statistics::OnItemMerged);
        bus->Unsubscribe<ID::ItemDeleted>(this, &Statistics::OnItemDeleted);
        bus->Unsubscribe<ID::BalanceChanged>(this, &Statistics::OnBalanceChanged);
        bus->Unsubscribe<ID::OfflineCollected>(this, &Statistics::OnOfflineCollected);
        bus->Unsubscribe<ID::LevelReached>(this, &Statistics::OnLevelReached);
    }
}

// Null while there is no UserData. The pointer leads into that object, so callers fetch it afresh
// on each call instead of keeping it.
PlayerStatistics* Statistics::Counters() { return UserData::Instance ? &UserData::Instance->statistics : nullptr; }

void Statistics::Add(std::int64_t& counter, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Stops at the maximum instead of overflowing. Comparing with kMax - amount keeps the test
    // itself in range: a counter at kMax - 3 given 5 exceeds kMax - 5 and becomes kMax.
    counter = amount > 0 && counter > kMax - amount ? kMax : counter + amount;
}

// Records only ever rise: with a highest weapon of 7, a level 5 weapon leaves 7. Kinds without a
// record of their own return before the pointer is used.
void Statistics::NoteItemLevel(PlayerStatistics& s, TabInventoryId kind, int level) {
    int* highest = nullptr;
    switch (kind) {
        case TabInventoryId::Weapons: highest = &s.highest_weapon; break;
        case TabInventoryId::Armor: highest = &s.highest_armor; break;
        case TabInventoryId::Shield: highest = &s.highest_shield; break;
        case TabInventoryId::Trinket: highest = &s.highest_trinket; break;
        default: return;
    }
    *highest = std::max(*highest, level);
}

void Statistics::Changed() {
    if (changed_) changed_();
}

void Statistics::Update() {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    // Whole seconds only: the rest waits, so the counter is what a clock would show.
    unsaved_seconds_ += engine::Time::deltaTime();
    if (unsaved_seconds_ < 1.0) return;
    const double whole = std::floor(unsaved_seconds_);
    // Keeps the fraction for later frames: 0.7 held plus a frame of 0.5 gives 1.2, so 1 is booked
    // and 0.2 stays.
    unsaved_seconds_ -= whole;
    Add(s->seconds_played, static_cast<std::int64_t>(whole));
}

void Statistics::OnEnemyKilled(const bool& boss) {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    Add(s->kills, 1);
    if (boss) Add(s->bosses_won, 1);
    Changed();
}

void Statistics::OnHeroDefeated(const bool& boss) {
    PlayerStatistics* s = Counters();
    // Defeats by ordinary enemies are not counted and do not trigger Changed.
    if (s == nullptr || !boss) return;
    Add(s->bosses_lost, 1);
    Changed();
}

void Statistics::OnItemCrafted(const ItemEvent& box) {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    Add(s->crafts, 1);
    NoteItemLevel(*s, box.kind, box.level);
    Changed();
}

void Statistics::OnItemMerged(const ItemEvent& item) {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    Add(s->merges, 1);
    NoteItemLevel(*s, item.kind, item.level);
    Changed();
}

void Statistics::OnItemDeleted(const ItemEvent&) {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    Add(s->deletions, 1);
    Changed();
}

void Statistics::OnBalanceChanged(const BalanceChange& change) {
    PlayerStatistics* s = Counters();
    if (s == nullptr || change.amount == 0) return;
    const bool gems = change.currency == Currency::CurrencyId::Gems;
    // Held in 64 bits before the sign is flipped below, so even the lowest 32-bit amount can be
    // negated.
    const std::int64_t amount = change.amount;
    if (amount > 0) Add(gems ? s->diamonds_earned : s->coins_earned, amount);
    else Add(gems ? s->diamonds_spent : s->coins_spent, -amount);
    Changed();
}

void Statistics::OnOfflineCollected(const int& seconds) {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    Add(s->offline_collections, 1);
    // A negative duration counts as 0 seconds, though the collection itself is still counted.
    Add(s->offline_seconds_paid, std::max(seconds, 0));
    Changed();
}

void Statistics::OnLevelReached(const int& level) {
    PlayerStatistics* s = Counters();
    if (s == nullptr) return;
    s->highest_level = std::max(s->highest_level, level);
    Changed();
}
