#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The moment of a new level: a banner ("Level 7") pops in with a burst of stars, a glow and a
// fanfare, and under it, for a second, what grew with the level. It never shows over a dialog
// or a tutorial message: asked for while one is up, it waits until it has gone (a newer level
// replaces a waiting one), and a dialog opened over it sends it away.
class LevelUpBanner : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.18f;
    static constexpr float kHoldSeconds = 1.8f;   // from the pop to the start of the exit
    static constexpr float kStatSeconds = 1.0f;   // how long the line of what grew shows
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kBurstRadius = 190.f;  // canvas pixels the stars fly out

    // Scene data.
    engine::Ref<engine::Transform> root;   // hidden while no banner shows
    engine::Ref<engine::Transform> panel;  // the plate that pops
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stat;
    engine::Ref<engine::Image> glow;
    std::vector<engine::Ref<engine::RectTransform>> stars;

    // The banner of `level` with the line of what grew (may be empty).
    void Announce(int level, std::string grown);
    bool IsShown() const { return shown_; }
    bool IsWaiting() const { return waiting_level_ > 0; }
    int ShownLevel() const { return shown_level_; }
    const std::string& TitleText() const { return title_text_; }
    const std::string& StatText() const { return stat_text_; }

    // Nothing the banner must stay clear of is up: no dialog, no tutorial message, no black
    // screen of a background change.
    static bool CanShow();
    // What a new level brings the player, as the banner's second line: the most gold an enemy
    // now drops against the level before ("Gold per kill 12 → 14"); empty without game data.
    static std::string GrownStat(int level);

protected:
    void Update() override;

private:
    void Show();
    void Hide();
    void Burst();

    int waiting_level_ = 0;
    std::string waiting_stat_;
    bool shown_ = false;
    int shown_level_ = 0;
    float shown_at_ = 0.f;
    bool stat_visible_ = false;
    std::string title_text_;
    std::string stat_text_;
};
