#pragma once

#include <string>
#include <utility>
#include <vector>

// One run's curve: its seed and, per sample, game minutes, level and coins earned so far.
struct SimSeries {
    unsigned seed = 0;
    std::vector<double> minutes;
    std::vector<double> level;
    std::vector<double> coins;
    // When known, the exact moments (minutes) each level was reached; the level line uses them
    // instead of the minute samples.
    std::vector<std::pair<double, int>> levelSteps;
};

// Reads the minute, level and coins_earned columns of a run's CSV; false when the file cannot be
// read or lacks them.
bool ReadSimSeries(const std::string& csvPath, unsigned seed, SimSeries& out);

// Draws level over time above coins earned over time, one line per run, with axes, labels and a
// legend, into a PNG (SDL's software renderer and SDL_ttf, the font from `fontPath`). False (and
// `error`) on failure.
bool WriteSimPlot(const std::string& pngPath, const std::vector<SimSeries>& runs, const std::string& title,
                  const std::string& fontPath, std::string& error);
