#pragma once

namespace engine {
class Transform;
}
class GameManager;
class PlayPanel;

// Lays the battle's world part into a game scene: the asset references, the effect pools, the
// background and parallax (BuildWorld), then the director with its spawn points (BuildDirector).
// The panels the director drives are built by the scene between the two calls, so they exist
// (and update) before the director does. It also adds the battle and the save record to the
// automation summary.
class BattleScene {
public:
    // The templates, the scene's asset references, the effect pools, background and parallax,
    // under `world` (may be none).
    static void BuildWorld(engine::Transform* world);
    // The director (already running from its next frame), driving `playPanel` (may be none).
    static GameManager* BuildDirector(engine::Transform* world, PlayPanel* playPanel);

    // Adds the "save" and "battle" entries to the automation summary.
    static void RegisterSummary();
};
