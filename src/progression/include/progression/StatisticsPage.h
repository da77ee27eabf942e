#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "ui/DialogBase.h"

namespace engine {
class Text;
}
class CharacterStat;
struct PlayerStatistics;

// Where a stat of the hero comes from: the hero's own base value, the equipped items' flat
// bonuses, the skills' percentage (the value after skills less the value before) and a
// running boost; `total` is what the hero sheet shows and the battle uses.
struct StatBreakdown {
    double base = 0.0;
    double items = 0.0;
    double skills = 0.0;
    double boosts = 0.0;
    double total = 0.0;

    // A stat whose boost multiplies it (damage) or adds to it (coin earning).
    static StatBreakdown Of(CharacterStat& stat, double boost_factor, double boost_added);
};

// The statistics page: the lifetime counters and the explanation of the hero's damage and coin
// earning. Opened from the hero sheet and the settings dialog.
class StatisticsPage : public DialogBase {
public:
    // Scene data: one value text per line, in the order of Lines().
    std::vector<engine::Ref<engine::Text>> values;

    // The lines shown: label and text, counters first, then the two breakdowns.
    static std::vector<std::pair<std::string, std::string>> Lines(const PlayerStatistics& stats);
    // "1h 02m 05s".
    static std::string FormatDuration(long long seconds);

    void Enable() override;
    void RefreshUI();
    void InteractOpen();
    void InteractClose();

protected:
    void Awake() override;
    void Update() override;

private:
    float next_refresh_ = 0.f;
};
