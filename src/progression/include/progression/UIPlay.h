#pragma once

#include <any>
#include <vector>

#include "core/IconTables.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/PlayPanel.h"

namespace engine {
class Image;
class Text;
}

// The play panel over the battle: the level label, the level progress bar and the boss button
// (offered when the bar is full), and the icons of the running boosts in a row, in start order.
class UIPlay : public PlayPanel {
public:
    // Scene data.
    engine::Ref<engine::Image> img_lvl_process_bar;
    engine::Ref<engine::Text> txt_lvl_process;
    engine::Ref<engine::Transform> tf_boss_notice;
    engine::Ref<engine::Transform> transform_boost;  // parent of the running-boost icons
    BoostImage boost_sub_image;                       // the icons' sprites
    // Canvas pixels from one icon's corner to the next one's, along a row and between rows.
    float boost_icon_step = 60.f;

    struct BoostDisplay {
        int id = 0;
        engine::Ref<engine::Transform> boost_transform;
    };

    void UpdateLevel(int level) override;
    void UpdateProcess(float value, float max_value, bool is_use_animation) override;
    void EnableNoticeBoss() override;
    void DisableNoticeBoss() override;
    bool IsBossEnabled() const override { return is_enabled_release_boss; }
    void InteractReleaseBoss();
    engine::Vec3 GetPositionIconBoss() const override;
    // RefreshBoost: shows the icon of a boost that went on, removes that of one that went off.
    void EventBoost(const std::any& param);
    const std::vector<BoostDisplay>& BoostDisplays() const { return boost_display; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // True once the boss button was used or hidden, false while it is offered.
    bool is_enabled_release_boss = false;
    std::vector<BoostDisplay> boost_display;

    void PlaceBoostIcons();
};
