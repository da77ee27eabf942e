#pragma once

#include <cstdint>
#include <functional>

#include "services/ActionEnums.h"
#include "services/Singleton.h"

struct PlayerStatistics;

// Keeps the lifetime counters of the save record (UserData::statistics) from the game's events
// on the bus: kills and boss fights, crafts, merges and deletions, every credit and spend of a
// balance, levels reached, offline payouts, and the time played (game time while the game
// scene runs). The counters reach the disk with the game's ordinary saves.
class Statistics : public Singleton<Statistics> {
public:
    // Called after each counted event with the counters as they now stand (the achievements
    // look for a completed tier). One listener: the achievements of the scene.
    void SetChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }

    void OnEnemyKilled(const bool& boss);
    void OnHeroDefeated(const bool& boss);
    void OnItemCrafted(const ItemEvent& box);
    void OnItemMerged(const ItemEvent& item);
    void OnItemDeleted(const ItemEvent& item);
    void OnBalanceChanged(const BalanceChange& change);
    void OnOfflineCollected(const int& seconds);
    void OnLevelReached(const int& level);

    // The counters of the loaded record; nullptr before the save is loaded.
    static PlayerStatistics* Counters();
    // Adds without wrapping past the largest counter.
    static void Add(std::int64_t& counter, std::int64_t amount);
    // Raises the highest level of that kind of item to `level` when above it.
    static void NoteItemLevel(PlayerStatistics& s, TabInventoryId kind, int level);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void Changed();

    std::function<void()> changed_;
    double unsaved_seconds_ = 0.0;  // fraction of a second played, not yet counted
};
