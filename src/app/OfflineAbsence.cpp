/*
 * Pause stores a reading of both clocks, and Resume takes the played time off the time away.
 */
#include "OfflineAbsence.h"

#include <algorithm>

#include "battle/OfflineEarnings.h"

void OfflineAbsence::Pause(double monotonic, double game) {
    if (paused_) return;  // the first of repeated pause events starts the absence
    paused_ = true;
    monotonic_ = monotonic;
    game_ = game;
}

std::optional<double> OfflineAbsence::Resume(double monotonic, double game) {
    if (!paused_) return std::nullopt;
    paused_ = false;
    const double away = monotonic - monotonic_;
    const double played = std::max(0.0, game - game_);
    const double unplayed = away - played;
    // Away 600 s with 550 s played leaves 50 s; exactly the minimum pays nothing.
    if (!(unplayed > OfflineEarnings::kMinimumSeconds)) return std::nullopt;
    return unplayed;
}
