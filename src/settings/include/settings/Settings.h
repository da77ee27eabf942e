#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/DialogBase.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine

// The settings dialog: effect and music switches (an off mark shows while a channel is off),
// their volume sliders, the two social pages, the support mail, the version line and the
// restore-purchases button, which stays not interactable.
class Settings : public DialogBase {
public:
    // Scene data.
    engine::Ref<engine::Transform> transform_check_sound;
    engine::Ref<engine::Transform> transform_check_music;
    engine::Ref<engine::Transform> transform_check_forecast;  // off mark of the boss forecast
    engine::Ref<engine::Transform> transform_check_battery;   // off mark of the battery saver
    engine::Ref<engine::Slider> slider_music;
    engine::Ref<engine::Slider> slider_sound;
    std::string link_facebook_fanPage;
    std::string link_twitter_fanPage;
    engine::Ref<engine::Text> label_version;
    engine::Ref<engine::Button> restore_purchase_btn;

    void Enable() override;
    void RefreshUI();
    void RefreshUIMusic();
    void RefreshUISound();
    void RefreshUIForecast();
    void RefreshUIBattery();

    void OnValueMusicChanged();
    void OnValueSoundChanged();
    void InteractMuteSound();
    void InteractMuteMusic();
    // The boss forecast switch: shows or hides the forecast under the play panel's boss button.
    void InteractForecast();
    // The battery saver switch: stores IsBatteryOn and applies it to the window's frame rate.
    void InteractBattery();
    void InteractFacebook();
    void InteractTwitter();
    void InteractRestorePurchase();
    void InteractSendEmail();
    void InteractClose();

    // Only web pages are opened from the social buttons; false (and a log line) for anything
    // else in the configured address.
    static bool OpenSocialPage(const std::string& url);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int slider_music_listener_ = -1;
    int slider_sound_listener_ = -1;
};
