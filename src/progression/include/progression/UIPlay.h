#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/PlayPanel.h"

namespace engine {
class Image;
class Text;
}

// The play panel over the battle: the level label, the level progress bar and the boss button
// (offered when the bar is full). Running-boost icons join it with the boosts.
class UIPlay : public PlayPanel {
public:
    // Scene data.
    engine::Ref<engine::Image> img_lvl_process_bar;
    engine::Ref<engine::Text> txt_lvl_process;
    engine::Ref<engine::Transform> tf_boss_notice;
    engine::Ref<engine::Transform> transform_boost;

    void UpdateLevel(int level) override;
    void UpdateProcess(float value, float max_value, bool is_use_animation) override;
    void EnableNoticeBoss() override;
    void DisableNoticeBoss() override;
    bool IsBossEnabled() const override { return is_enabled_release_boss; }
    void InteractReleaseBoss();
    engine::Vec3 GetPositionIconBoss() const override;

private:
    // True once the boss button was used or hidden, false while it is offered.
    bool is_enabled_release_boss = false;
};
