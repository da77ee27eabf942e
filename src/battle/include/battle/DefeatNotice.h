#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The word after the hero falls: what beat it and what the reset means ("The boss won — 10 kills
// to try again"), and, when the boss won a fight the forecast had given the hero a poor chance
// in, a hint to grow stronger before the next call. It stands over the restart's fade, so it reads
// while the screen is black, and leaves on its own.
class DefeatNotice : public engine::Component {
public:
    static constexpr float kHoldSeconds = 3.f;
    static constexpr float kFadeSeconds = 0.3f;
    // A forecast below this win chance was a poor one: the hint follows a lost boss fight.
    static constexpr float kPoorForecast = 0.5f;

    // Scene data.
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Text> word;
    engine::Ref<engine::Text> hint;

    // What beat the hero and how many kills fill the bar again.
    static std::string Word(bool by_boss, int kills_needed);
    // The hint after a lost boss fight called at `called_win_chance` (0..1; negative when the
    // forecast was off); empty when there is nothing to add.
    static std::string Hint(bool by_boss, float called_win_chance);

    void Show(bool by_boss, int kills_needed, float called_win_chance);
    bool IsShown() const { return shown_; }
    const std::string& WordText() const { return word_text_; }
    const std::string& HintText() const { return hint_text_; }

protected:
    void Update() override;

private:
    bool shown_ = false;
    float shown_at_ = 0.f;
    std::string word_text_;
    std::string hint_text_;
};
