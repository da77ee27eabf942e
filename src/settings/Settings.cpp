/*
 * Connects the settings dialog's controls to the stored preferences in Contains and to the systems
 * that act on them. Opening the dialog copies the preferences into marks and sliders; a press or
 * slider move goes the other way, to storage and to the live sound, forecast or graphics state.
 * The switch handlers store first, because the refresh and the live call both read the new value
 * back from Contains. Social links pass an address check before they reach the platform's opener.
 */
#include "settings/Settings.h"

#include <cctype>

#include "core/Contains.h"
#include "core/Version.h"
#include "engine/Button.h"
#include "engine/Graphics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "payments/DepositInfoUI.h"
#include "progression/UIPlay.h"
#include "platform/UrlOpener.h"
#include "services/SoundManagerExtension.h"
#include "shop/IapManager.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"
#include "ui/DialogExtension.h"

namespace {

void PlayClick() { SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button); }

void ShowMark(const engine::Ref<engine::Transform>& mark, bool shown) {
    if (engine::Transform* t = mark.get()) t->gameObject()->SetActive(shown);
}

bool IsWebAddress(const std::string& url) {
    auto starts = [&url](const char* prefix) {
        const std::string p(prefix);
        // Also keeps url[i] in range in the loop below.
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            // The cast matters because tolower is undefined for negative values, which a plain
            // char can hold for non-ASCII bytes.
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

void Settings::Awake() {
    dialog_id = DialogEnum::DialogId::Setting;
    DialogBase::Awake();
    // The sliders store what the player sets; opening the dialog moves them without notifying.
    if (engine::Slider* s = slider_music.get()) {
        // The lambda captures this, so the returned id is kept for OnDestroy to detach it.
        slider_music_listener_ = s->onValueChanged().AddListener([this](float) { OnValueMusicChanged(); });
    }
    if (engine::Slider* s = slider_sound.get()) {
        slider_sound_listener_ = s->onValueChanged().AddListener([this](float) { OnValueSoundChanged(); });
    }
}

// Detaches the lambdas before this object goes, since a slider that outlived it would otherwise
// call into freed memory. A slider that is already gone is skipped.
void Settings::OnDestroy() {
    if (engine::Slider* s = slider_music.get()) s->onValueChanged().RemoveListener(slider_music_listener_);
    if (engine::Slider* s = slider_sound.get()) s->onValueChanged().RemoveListener(slider_sound_listener_);
    DialogBase::OnDestroy();
}

void Settings::Enable() {
    DialogBase::Enable();
    RefreshUI();
    RefreshUIMusic();
    RefreshUISound();
    RefreshUIForecast();
    RefreshUIBattery();
}

void Settings::RefreshUI() {
    // Runs on each Enable, so the button is disabled again at every opening.
    if (engine::Button* b = restore_purchase_btn.get()) b->SetInteractable(false);
    if (engine::Text* t = label_version.get()) {
        t->SetText(FillText(AppLanguages::version_label, Version::version));
    }
}

void Settings::RefreshUIMusic() {
    ShowMark(transform_check_music, !Contains::IsMusicOn());
    // A notifying setter would run OnValueMusicChanged and store the value that was just read.
    if (engine::Slider* s = slider_music.get()) s->SetValueWithoutNotify(Contains::MusicMount());
}

void Settings::RefreshUISound() {
    ShowMark(transform_check_sound, !Contains::IsSoundOn());
    if (engine::Slider* s = slider_sound.get()) s->SetValueWithoutNotify(Contains::SoundMount());
}

// Runs on each slider change and reads the value from the slider, as the listener drops its
// argument. The volume is applied without animation, so it follows the drag directly, and is then
// stored.
void Settings::OnValueMusicChanged() {
    engine::Slider* s = slider_music.get();
    if (s == nullptr) return;
    SoundManagerExtension::SetVolumeMusic(s->value(), false);
    Contains::SetMusicMount(s->value());
}

void Settings::OnValueSoundChanged() {
    engine::Slider* s = slider_sound.get();
    if (s == nullptr) return;
    SoundManagerExtension::SetVolumeSound(s->value(), false);
    Contains::SetSoundMount(s->value());
}

void Settings::RefreshUIForecast() { ShowMark(transform_check_forecast, !Contains::IsBossForecastOn()); }

void Settings::InteractForecast() {
    Contains::SetIsBossForecastOn(!Contains::IsBossForecastOn());
    RefreshUIForecast();
    if (UIPlay* play = engine::FindObjectOfType<UIPlay>(true)) play->SetForecastOn(Contains::IsBossForecastOn());
    PlayClick();
}

void Settings::RefreshUIBattery() { ShowMark(transform_check_battery, !Contains::IsBatteryOn()); }

void Settings::InteractBattery() {
    Contains::SetIsBatteryOn(!Contains::IsBatteryOn());
    RefreshUIBattery();
    // Applied at once, so the change does not wait for a restart.
    engine::Graphics::SetBatterySaver(Contains::IsBatteryOn());
    PlayClick();
}

void Settings::InteractMuteSound() {
    Contains::SetIsSoundOn(!Contains::IsSoundOn());
    RefreshUISound();
    SoundManagerExtension::SetStateSound(Contains::IsSoundOn());
    // After the switch: silent when effects were just switched off, heard when just switched on.
    PlayClick();
}

void Settings::InteractMuteMusic() {
    Contains::SetIsMusicOn(!Contains::IsMusicOn());
    RefreshUIMusic();
    SoundManagerExtension::SetStateMusic(Contains::IsMusicOn());
    // The click is an effect, not music, so it follows the effect switch and can be heard with
    // music off.
    PlayClick();
}

bool Settings::OpenSocialPage(const std::string& url) {
    if (!IsWebAddress(url)) {
        // The cut at 200 characters keeps a long configured address from flooding the log; shorter
        // text is logged whole.
        engine::LogWarning("Settings: the social page address \"" + url.substr(0, 200) + "\" is not a web address");
        return false;
    }
    return platform::CurrentUrlOpener().Open(url);
}

// The result is ignored, so the click plays even when the address was refused.
void Settings::InteractFacebook() {
    OpenSocialPage(link_facebook_fanPage);
    PlayClick();
}

void Settings::InteractTwitter() {
    OpenSocialPage(link_twitter_fanPage);
    PlayClick();
}

void Settings::InteractRestorePurchase() {
    // Without a manager the press only clicks.
    if (IapManager* manager = IapManager::FindInstance()) manager->RestorePurchases();
    PlayClick();
}

// The mail application takes over; no click.
void Settings::InteractSendEmail() { DepositInfoUI::SendServiceEmail(); }

void Settings::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Setting); }
