#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the bot spends coins on hero skills and gear skills.
enum class BuyStrategy {
    Cheapest,     // the cheapest affordable level of any board
    DamageFirst,  // only damage, critical and speed skills while they have coin levels left, then as cheapest
    SlotsFirst,   // only the slot gears and the craft cooldown while they have coin levels left, then as cheapest
    None,         // never buys
};

std::optional<BuyStrategy> ParseBuyStrategy(std::string_view name);
const char* BuyStrategyName(BuyStrategy strategy);

// One simulated run: what the bot plays and where the run writes its figures.
struct SimRunOptions {
    double hours = 1.0;
    uint32_t seed = 1;
    BuyStrategy strategy = BuyStrategy::Cheapest;
    // The boss is called when the forecast gives at least this win chance (0: whenever offered).
    double bossAt = 0.0;
    std::string csvPath;      // a row every game minute
    std::string summaryPath;  // written at the end of the run
    int progressFd = -1;      // when set, "progress F" lines (F in 0..1) go there every game minute
};

// The bot player. It plays the game the scenes built, through the same operations the player's
// presses reach: the craft button, the inventory tabs, a finger that drags items onto each other
// and onto their bags, a press on closed boxes, the buy buttons of the skill, gear and boost
// boards and the boss button. It acts at most once every tenth of a game second and one gesture
// at a time, waiting for the inventory's animations like a quick player.
namespace SimBot {
// Hooks the bot and its recorder into the engine's frames (after Engine::Init, before the run).
void Install(const SimRunOptions& options);
// Writes the summary; the CSV is flushed as it goes.
void Finish();
}  // namespace SimBot
