/*
 * Turns the CSV output of simulated runs into one PNG with two stacked line charts, level above
 * and total coins earned below. ReadSimSeries loads one run's CSV into a SimSeries, and
 * WriteSimPlot takes a list of such series and draws them. WriteSimPlot owns the SDL surface,
 * software renderer and two fonts, and lends them through a Painter to Chart, which it calls once
 * per chart. A run's place in the list picks its colour in both charts and in the legend, so the
 * order must stay the same throughout.
 */
#include "SimPlot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

// Columns are found by header name, so their order and any extra ones don't matter. Returns false
// when the file won't open, a needed column is missing or no row was usable. The first two leave
// out as it was, while the last has already reset it.
bool ReadSimSeries(const std::string& csvPath, unsigned seed, SimSeries& out) {
    std::ifstream in(csvPath);
    if (!in) return false;
    std::string line;
    if (!std::getline(in, line)) return false;
    std::vector<std::string> header;
    {
        std::stringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ',')) header.push_back(cell);
    }
    auto column = [&](const char* name) {
        auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? -1 : static_cast<int>(it - header.begin());
    };
    const int cSeconds = column("seconds"), cLevel = column("level"), cCoins = column("coins_earned");
    if (cSeconds < 0 || cLevel < 0 || cCoins < 0) return false;
    // Starts from a fresh series, so anything the caller put in out before is lost. levelSteps is
    // not filled here and has to be added after this call.
    out = SimSeries{};
    out.seed = seed;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ',')) cells.push_back(cell);
        // A row too short to hold all three columns, such as a blank line, is skipped whole, which
        // keeps minutes, level and coins the same length. Chart indexes them together and relies
        // on that.
        const int need = std::max({cSeconds, cLevel, cCoins});
        if (static_cast<int>(cells.size()) <= need) continue;
        out.minutes.push_back(std::stod(cells[static_cast<size_t>(cSeconds)]) / 60.0);
        out.level.push_back(std::stod(cells[static_cast<size_t>(cLevel)]));
        out.coins.push_back(std::stod(cells[static_cast<size_t>(cCoins)]));
    }
    return !out.minutes.empty();
}

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// Eight colours that stay apart on white (one per seed; more seeds repeat them).
constexpr SDL_Color kPalette[] = {{31, 119, 180, 255}, {214, 39, 40, 255},  {44, 160, 44, 255},  {148, 103, 189, 255},
                                  {255, 127, 14, 255}, {23, 190, 207, 255}, {140, 86, 75, 255},  {227, 119, 194, 255}};

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `span`.
double NiceStep(double span, int count) {
    if (span <= 0) return 1.0;
    // For a span of 37 and 6 ticks, raw is 6.17, power is 1 and f is 6.17, so the step is 5. For a
    // span of 4 and 8 ticks, raw is 0.5, power is 0.1 and f is 5, so the step is 0.5.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * power;
}

// Tick label text: 12000 gives "12k", 40 gives "40" and 0.5 gives "0.5". One decimal is enough
// because Chart's spans are at least 1, where the smallest step is 0.1.
std::string Number(double v) {
    char text[32];
    if (std::fabs(v) >= 10000)
        std::snprintf(text, sizeof text, "%.0fk", v / 1000.0);
    else if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Borrows the renderer and fonts; WriteSimPlot creates and frees them.
struct Painter {
    SDL_Renderer* r = nullptr;
    TTF_Font* font = nullptr;
    TTF_Font* bold = nullptr;

    enum class Align { Left, Centre, Right };
    // y is the middle of the text's height, and align says which part of the text sits at x.
    // Vertical text ignores align and is centred on both. Text that can't be rendered is left out
    // without an error.
    void Text(const std::string& s, int x, int y, Align align, SDL_Color c, bool strong = false, bool vertical = false) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(strong ? bold : font, s.c_str(), c);
        if (surf == nullptr) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
        const int w = surf->w, h = surf->h;
        SDL_FreeSurface(surf);
        if (tex == nullptr) return;
        if (vertical) {
            // Rotated a quarter turn to the left, centred on (x, y).
            SDL_Rect dst{x - w / 2, y - h / 2, w, h};
            SDL_RenderCopyEx(r, tex, nullptr, &dst, -90.0, nullptr, SDL_FLIP_NONE);
        } else {
            int left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
            SDL_Rect dst{left, y - h / 2, w, h};
            SDL_RenderCopy(r, tex, nullptr, &dst);
        }
        SDL_DestroyTexture(tex);
    }
    void Colour(SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }
    // Draws the same line at each offset in a square around it. Halving is integer division, so
    // width 3 runs from -1 to 1 in both directions, 9 lines, and width 5 from -2 to 2, 25 lines.
    void Thick(float x0, float y0, float x1, float y1, int width) {
        for (int dx = -width / 2; dx <= width / 2; ++dx)
            for (int dy = -width / 2; dy <= width / 2; ++dy)
                SDL_RenderDrawLineF(r, x0 + dx, y0 + dy, x1 + dx, y1 + dy);
    }
};

// One chart: the frame, grid and tick labels, axis titles and each run's line.
void Chart(Painter& p, SDL_Rect area, const std::vector<SimSeries>& runs, bool coins, const std::string& title,
           const std::string& yTitle, double maxMinutes) {
    // Starting at 1 keeps the scale above zero when there are no runs or all values are 0, since Y
    // divides by maxY.
    double maxY = 1.0;
    for (const auto& s : runs)
        for (double v : coins ? s.coins : s.level) maxY = std::max(maxY, v);
    const double yStep = NiceStep(maxY, 6);
    // Rounds the top up to a whole step so the highest grid line is the frame's edge: 37 with a
    // step of 5 becomes 40.
    maxY = std::ceil(maxY / yStep) * yStep;
    const bool hours = maxMinutes > 180.0;
    const double xSpan = hours ? maxMinutes / 60.0 : maxMinutes;
    const double xStep = NiceStep(xSpan, 8);
    // The small subtraction stops a rounding error in the division from adding an empty extra step
    // at the right.
    const double xMax = std::ceil(xSpan / xStep - 1e-9) * xStep;
    auto X = [&](double minutes) {
        return static_cast<float>(area.x + area.w * ((hours ? minutes / 60.0 : minutes) / xMax));
    };
    // Screen y grows downwards, so the value is taken off the bottom edge.
    auto Y = [&](double v) { return static_cast<float>(area.y + area.h - area.h * (v / maxY)); };

    const SDL_Color ink{40, 40, 40, 255}, grid{225, 225, 225, 255};
    p.Text(title, area.x + area.w / 2, area.y - 34, Painter::Align::Centre, ink, true);
    // The step is added up repeatedly and may drift slightly past the end; the tolerance keeps the
    // last tick.
    for (double v = 0; v <= maxY + 1e-9; v += yStep) {
        p.Colour(grid);
        SDL_RenderDrawLineF(p.r, static_cast<float>(area.x), Y(v), static_cast<float>(area.x + area.w), Y(v));
        p.Text(Number(v), area.x - 12, static_cast<int>(Y(v)), Painter::Align::Right, ink);
    }
    for (double v = 0; v <= xMax + 1e-9; v += xStep) {
        const float x = static_cast<float>(area.x + area.w * (v / xMax));
        p.Colour(grid);
        SDL_RenderDrawLineF(p.r, x, static_cast<float>(area.y), x, static_cast<float>(area.y + area.h));
        p.Text(Number(v), static_cast<int>(x), area.y + area.h + 20, Painter::Align::Centre, ink);
    }
    p.Colour(ink);
    p.Thick(static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.x),
            static_cast<float>(area.y + area.h), 2);
    p.Thick(static_cast<float>(area.x), static_cast<float>(area.y + area.h), static_cast<float>(area.x + area.w),
            static_cast<float>(area.y + area.h), 2);
    p.Text(hours ? "game time (hours)" : "game time (minutes)", area.x + area.w / 2, area.y + area.h + 52,
           Painter::Align::Centre, ink);
    p.Text(yTitle, area.x - 80, area.y + area.h / 2, Painter::Align::Centre, ink, false, true);

    // Thick and shifted lines are cut at the chart's frame. The clip is lifted at the end, or
    // later text and the legend would be cut too.
    SDL_RenderSetClipRect(p.r, &area);
    for (size_t i = 0; i < runs.size(); ++i) {
        const SimSeries& s = runs[i];
        const std::vector<double>& ys = coins ? s.coins : s.level;
        p.Colour(kPalette[i % (sizeof kPalette / sizeof kPalette[0])]);
        for (size_t k = 1; k < s.minutes.size(); ++k) {
            if (coins) {
                p.Thick(X(s.minutes[k - 1]), Y(ys[k - 1]), X(s.minutes[k]), Y(ys[k]), 3);
            } else if (!s.levelSteps.empty()) {
                // This run has exact level changes, which the second loop draws instead of the
                // sampled rows.
                break;
            } else {
                // A level holds until the next boss falls: steps, not slopes.
                p.Thick(X(s.minutes[k - 1]), Y(ys[k - 1]), X(s.minutes[k]), Y(ys[k - 1]), 3);
                p.Thick(X(s.minutes[k]), Y(ys[k - 1]), X(s.minutes[k]), Y(ys[k]), 3);
            }
        }
    }
    if (!coins)
        for (size_t i = 0; i < runs.size(); ++i) {
            const SimSeries& s = runs[i];
            if (s.levelSteps.empty() || s.minutes.empty()) continue;
            p.Colour(kPalette[i % (sizeof kPalette / sizeof kPalette[0])]);
            // Runs at one level would hide each other: each line sits a few pixels off the next.
            const float dy = (static_cast<float>(i) - static_cast<float>(runs.size() - 1) / 2.f) * 3.f;
            auto YL = [&](int level) { return Y(level) + dy; };
            for (size_t k = 0; k < s.levelSteps.size(); ++k) {
                const auto [at, level] = s.levelSteps[k];
                // A level lasts until the next change, and the last one until the run's final
                // sample, which is why runs without samples are skipped above.
                const double until = k + 1 < s.levelSteps.size() ? s.levelSteps[k + 1].first : s.minutes.back();
                p.Thick(X(at), YL(level), X(until), YL(level), 3);
                if (k + 1 < s.levelSteps.size()) p.Thick(X(until), YL(level), X(until), YL(s.levelSteps[k + 1].second), 3);
            }
        }
    SDL_RenderSetClipRect(p.r, nullptr);
}

}  // namespace

// Returns false with a reason in error when the text library, renderer, font or PNG writing fails;
// error is untouched on success.
bool WriteSimPlot(const std::string& pngPath, const std::vector<SimSeries>& runs, const std::string& title,
                  const std::string& fontPath, std::string& error) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Painter p;
    p.r = renderer;
    p.font = TTF_OpenFont(fontPath.c_str(), 22);
    // The same font file is opened twice because size and style belong to each opened font.
    p.bold = TTF_OpenFont(fontPath.c_str(), 26);
    if (p.bold != nullptr) TTF_SetFontStyle(p.bold, TTF_STYLE_BOLD);
    bool ok = renderer != nullptr && p.font != nullptr && p.bold != nullptr;
    if (!ok) {
        error = renderer == nullptr ? std::string("SDL: ") + SDL_GetError() : "cannot open font " + fontPath;
    } else {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        // Both charts share the longest run's time, so their time axes line up and shorter runs
        // end early.
        double maxMinutes = 1.0;
        for (const auto& s : runs)
            if (!s.minutes.empty()) maxMinutes = std::max(maxMinutes, s.minutes.back());
        p.Text(title, kWidth / 2, 36, Painter::Align::Centre, {20, 20, 20, 255}, true);
        const SDL_Rect top{150, 130, 1160, 400};
        const SDL_Rect bottom{150, 700, 1160, 400};
        Chart(p, top, runs, false, "Level over time", "level", maxMinutes);
        Chart(p, bottom, runs, true, "Coins earned over time (total, before spending)", "coins earned", maxMinutes);
        // The legend, right of the charts.
        const int lx = 1350;
        int ly = 150;
        p.Text("runs", lx, ly, Painter::Align::Left, {40, 40, 40, 255}, true);
        for (size_t i = 0; i < runs.size(); ++i) {
            ly += 36;
            p.Colour(kPalette[i % (sizeof kPalette / sizeof kPalette[0])]);
            p.Thick(static_cast<float>(lx), static_cast<float>(ly), static_cast<float>(lx + 40), static_cast<float>(ly), 5);
            p.Text("seed " + std::to_string(runs[i].seed), lx + 52, ly, Painter::Align::Left, {40, 40, 40, 255});
        }
        // SDL may hold drawing commands in a queue; presenting carries them out on the surface
        // before it is saved.
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(surface, pngPath.c_str()) != 0) {
            error = std::string("cannot write ") + pngPath + ": " + IMG_GetError();
            ok = false;
        }
    }
    // Reached on success and failure alike, so each handle is checked first. The renderer goes
    // before the surface it draws on.
    if (p.font) TTF_CloseFont(p.font);
    if (p.bold) TTF_CloseFont(p.bold);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}
