#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/Singleton.h"

class UITop;
class PlayPanel;
namespace engine { class Image; class Component; }

// The root of the game screen's panels and the full-screen fade. Other parts ask it where things
// are on screen (the counters that sparks fly to, the boss button the tutorial points at).
class UIGame : public Singleton<UIGame> {
public:
    // Scene data.
    engine::Ref<UITop> ui_top;
    engine::Ref<engine::Component> ui_bottom;  // the bottom bar (craft button, dialog buttons)
    engine::Ref<engine::Component> ui_mid;     // the equipment panel
    engine::Ref<PlayPanel> ui_play;           // the play panel (level bar, boss button)
    engine::Ref<engine::Image> image_transition;

    static constexpr float kFadeSeconds = 0.35f;

    // Fades to black and back; on_started runs at the darkest moment.
    void DoTransition(std::function<void()> on_started);
    // Fades to black and stays black; onCompleted runs when black.
    void DoBlackScreen(std::function<void()> onCompleted);
    engine::Vec3 GetDiamondIconPosition() const;
    engine::Vec3 GetGoldIconPosition() const;
    bool IsBossEnabled() const;
    engine::Vec3 GetPositionIconBoss() const;
    void InteractPauseGame() {}

private:
    void FadeTo(float alpha, std::function<void()> done);
};
