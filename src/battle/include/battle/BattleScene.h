#pragma once

namespace engine {
class Transform;
class RectTransform;
}
class GameManager;
class UIGame;

// Lays the battle into a game scene: the world part (director, spawn points, background,
// parallax, effect pools, asset references) and the battle's panels on the scene's canvas
// (top bar with the counters, the play panel with level label, level bar and boss button, the
// full-screen fade, on a canvas of its own above everything). It also names the objects automation scripts tap and adds the battle and
// the save record to the automation summary.
class BattleScene {
public:
    struct Slots {
        engine::Transform* world = nullptr;          // parent of the battle's world objects (may be none)
        engine::RectTransform* topBar = nullptr;     // canvas rectangle of the top bar (0..90)
        engine::RectTransform* playPanel = nullptr;  // canvas rectangle of the play panel (100..200)
    };

    // Builds everything; returns the director (already running from its next frame).
    static GameManager* Build(const Slots& slots);

    // Named objects for automation scripts.
    static constexpr const char* kBossButton = "boss_button";
    static constexpr const char* kCoinCounter = "coin_counter";
    static constexpr const char* kDiamondCounter = "diamond_counter";

    // Adds the "save" and "battle" entries to the automation summary.
    static void RegisterSummary();
};
