#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DialogBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
struct PlayerStatistics;
class UserData;

// One tier of an achievement: the count to reach and its reward.
struct AchievementTier {
    std::int64_t goal = 0;
    int coins = 0;
    int diamonds = 0;
};
TESSARY_JSON_RECORD(AchievementTier, goal, coins, diamonds)

// An achievement: its save id, the name shown, the lifetime counter it follows (a field name of
// the statistics record: kills, bosses_won, crafts, merges, highest_weapon, highest_armor,
// highest_shield, highest_trinket, highest_level, coins_earned, offline_collections) and its
// tiers, goals rising.
struct AchievementData {
    std::string id;
    std::string name;
    std::string stat;
    std::vector<AchievementTier> tiers;
};
TESSARY_JSON_RECORD(AchievementData, id, name, stat, tiers)

// The data asset assets/data/achievements.json, in the order the dialog lists them.
struct AchievementTable {
    std::vector<AchievementData> achievements;

    // Nothing, with `error`, when the file is missing, an id is empty or repeated, a counter is
    // unknown, an achievement has no tier, goals do not rise or a reward is negative.
    static std::optional<AchievementTable> Load(const std::string& dataDir, std::string* error);
};
TESSARY_JSON_RECORD(AchievementTable, achievements)

// The rules over the table, the counters and the claimed tiers of the save.
class AchievementRules {
public:
    // The counter a statistics field name stands for; -1 for a name the record has not.
    static int StatIndex(const std::string& stat);
    static std::int64_t Progress(const PlayerStatistics& stats, int stat_index);
    // Tiers whose goal the counter has reached.
    static int Completed(const AchievementData& a, std::int64_t progress);
    // Tiers completed and not yet claimed (a save claiming more tiers than there are counts
    // none).
    static int Claimable(const AchievementData& a, std::int64_t progress, int claimed);
};

// The achievements of the game scene: the dialog listing each with its progress bar and claim
// button, and the toast that shows over the battle when a tier completes. Progress is the
// lifetime counters (Statistics), so it keeps over restarts with the save.
class Achievements : public DialogBase {
public:
    struct Row {
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> progress;
        engine::Ref<engine::RectTransform> fill;  // the progress bar's fill, sized to the share done
        float fill_x = 0.f, fill_y = 0.f, fill_width = 0.f, fill_height = 0.f;
        engine::Ref<engine::Button> claim;
        engine::Ref<engine::Text> claim_label;
        engine::Ref<engine::Text> reward;
    };
    // Scene data.
    AchievementTable table;
    std::vector<Row> rows;
    engine::Ref<engine::Transform> toast;
    engine::Ref<engine::Text> toast_text;
    engine::Ref<engine::Image> badge;  // the top bar button's mark while a tier waits to be claimed

    void Enable() override;
    void RefreshUI();
    // Pays the next unclaimed completed tier of achievement `index`; false when there is none.
    bool InteractClaim(int index);
    void InteractOpen();
    void InteractClose();
    // Counters changed: a tier that completed shows the toast.
    void CheckCompleted();

    int Claimable(int index) const;
    std::int64_t ProgressOf(int index) const;
    int CompletedOf(int index) const;
    bool ToastShown() const;
    const std::string& LastToast() const { return last_toast_; }
    int ToastsShown() const { return toasts_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine HideToastLater();
    void ShowToast(const std::string& text);
    void RefreshBadge();

    std::vector<int> stat_index_;
    std::vector<int> completed_seen_;
    engine::RoutineHandle toast_routine_{};
    std::string last_toast_;
    int toasts_ = 0;
};
