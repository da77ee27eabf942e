#pragma once

#include <any>
#include <array>
#include <vector>

#include "battle/BossForecast.h"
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
    // The forecast under the boss button ("Win ~85% · 24 s"), shown while the button is offered
    // unless the settings switch it off.
    engine::Ref<engine::Transform> tf_boss_forecast;  // the label with its plate
    engine::Ref<engine::Text> txt_boss_forecast;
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
    float CalledBossWinChance() const override { return called_win_chance_; }
    engine::Vec3 GetPositionIconBoss() const override;
    // RefreshBoost: shows the icon of a boost that went on, removes that of one that went off.
    void EventBoost(const std::any& param);
    const std::vector<BoostDisplay>& BoostDisplays() const { return boost_display; }

    // Recomputes the forecast for the boss of the current level and shows or hides its label
    // (offered and switched on in the settings).
    void RefreshForecast();
    bool IsForecastShown() const { return forecast_shown_; }
    // The settings switch (stored by the settings dialog); read from the preferences at Awake.
    void SetForecastOn(bool on);
    const ForecastResult& Forecast() const { return forecast_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // While the boss is offered: a new forecast when the hero's stats, boosts or hit points
    // moved since the last one.
    void LateUpdate() override;

private:
    // True once the boss button was used or hidden, false while it is offered.
    bool is_enabled_release_boss = false;
    std::vector<BoostDisplay> boost_display;

    void PlaceBoostIcons();
    // What the last forecast was computed from.
    std::array<float, 13> ForecastInputs() const;

    ForecastResult forecast_{};
    bool forecast_shown_ = false;
    bool forecast_on_ = true;
    float called_win_chance_ = -1.f;
    std::array<float, 13> forecast_inputs_{};
};
