#pragma once

#include <optional>

// How long a pause of the running game was an absence to pay. A minimised desktop window keeps
// the battle running (only drawing stops), and what it earned meanwhile is already in the save,
// so only the time the battle did not play counts; on a phone the game stands still in the
// background and the whole pause counts. Times in seconds: `monotonic` from a clock that never
// jumps, `game` the engine's game time.
class OfflineAbsence {
public:
    void Pause(double monotonic, double game);
    // The unplayed seconds of the pause that just ended, when more than the minimum; nothing
    // else (no pause, a short one, or one the battle played through).
    std::optional<double> Resume(double monotonic, double game);

private:
    bool paused_ = false;
    double monotonic_ = 0.0;
    double game_ = 0.0;
};
