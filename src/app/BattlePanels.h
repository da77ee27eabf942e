#pragma once

// The battle and the panels over it, assembled for the game scene: the battle's world part
// (BattleScene), the top bar (UITop), the play panel (UIPlay), the interface root (UIGame) with
// the full-screen fade, then the battle director wired to the play panel.
namespace engine {
class RectTransform;
class Transform;
}
class GameManager;

namespace app {

// Named objects for automation scripts.
inline constexpr const char* kBossButton = "boss_button";
inline constexpr const char* kBossForecast = "boss_forecast";  // the forecast label under it
inline constexpr const char* kCoinCounter = "coin_counter";
inline constexpr const char* kDiamondCounter = "diamond_counter";

struct BattleSlots {
    engine::Transform* world = nullptr;          // parent of the battle's world objects (may be none)
    engine::RectTransform* topBar = nullptr;     // canvas rectangle of the top bar (0..90)
    engine::RectTransform* playPanel = nullptr;  // canvas rectangle of the play panel (100..200)
};

// Builds everything; returns the director (already running from its next frame).
GameManager* BuildBattle(const BattleSlots& slots);

}  // namespace app
