// The settings dialog of the game scene: the panel, its controls and their wiring.
#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/Contains.h"
#include "core/SpendGuard.h"
#include "services/NumberFormat.h"
#include "engine/Automation.h"
#include "engine/Graphics.h"
#include "engine/Slider.h"
#include "settings/Settings.h"
#include "settings/SocialLinks.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

using build::Switch;

// The trough carries the Slider and is the part that takes presses; the fill and the knob are
// turned off as press targets so they do not catch a drag meant for it.
engine::Slider* VolumeSlider(const char* name, engine::Transform* parent, Rect at) {
    engine::Image* trough = build::Panel(name, parent, "ui_bar_bg", at);
    auto* slider = trough->gameObject()->AddComponent<engine::Slider>();
    // Created without a position, unlike the panels made through build: the slider is handed this
    // rectangle below as its fill.
    engine::RectTransform* fill = engine::RectTransform::Create("fill", trough->transform());
    engine::Image* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->SetSprite("ui_bar_fill_blue");
    fillImage->SetType(engine::ImageType::Sliced);
    fillImage->SetRaycastTarget(false);
    // At 48 pixels the knob is taller than the 32 pixel trough used in this dialog, so it stands
    // out 8 pixels above and below when centred on it.
    engine::RectTransform* knob = engine::RectTransform::Create("knob", trough->transform(), {48.f, 48.f});
    engine::Image* knobImage = knob->gameObject()->AddComponent<engine::Image>();
    knobImage->SetSprite("ui_slider_knob");
    knobImage->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    slider->SetHandleRect(knob);
    return slider;
}

using build::TextButton;

// The battery saver: a slower window while no finger is down. The stored switch applies as the
// dialog is built, so a restart keeps it.
void BuildBatteryRow(engine::Transform* panel, Settings* settings, float y) {
    const Color ink = Color::FromHex("#4A3020");
    build::Label("label", panel, "Battery saver", {50, y, 360, 80}, 32, TextAnchor::MiddleLeft, "Comfortaa-Bold", ink);
    engine::Transform* off = nullptr;
    // The switch is 56 high beside an 80 high label, so 12 pixels down centres it: (80 - 56) / 2 =
    // 12. The other switches use the same offset.
    engine::Button* toggle = Switch("settings_battery", panel, {418, y + 12, 112, 56}, &off);
    engine::Automation::NameObject("settings_battery", toggle->gameObject());
    engine::Ref<Settings> ref(settings);
    toggle->onClick().AddListener([ref] {
        if (Settings* s = ref.get()) s->InteractBattery();
    });
    // The Switch helper lays this "off" plate over the "on" one, so showing or hiding this single
    // object is enough to flip the picture.
    settings->transform_check_battery = engine::Ref<engine::Transform>(off);
    engine::Graphics::SetBatterySaver(Contains::IsBatteryOn());
}

}  // namespace

// Fills the Settings component while its object is inactive and activates it at the end. The
// window hangs under a separate child, ui, which stays hidden after that, so the component can be
// active with the dialog closed.
void BuildSettingsDialog(engine::RectTransform* slot) {
    engine::GameObject* go = engine::GameObject::Create("Settings", slot->transform());
    go->SetActive(false);
    auto* settings = go->AddComponent<Settings>();
    engine::RectTransform* ui = build::Fill("ui", go->transform());
    ui->gameObject()->SetActive(false);
    settings->transform_ui = engine::Ref<engine::Transform>(ui->transform());
    engine::Transform* root = ui->transform();
    // The tallest dialog: sound, music, the forecast, the battery saver, the links, then the
    // play settings (notation and the spending safeguards).
    const build::DialogParts dialog = build::Dialog(root, {60, 50, 600, 1180}, "Settings", "Close");
    engine::Transform* panel = dialog.frame->transform();
    engine::Ref<Settings> ref(settings);
    // The helper borrows ref by reference, which is fine while this function runs, but the
    // listener it adds must copy ref, because it outlives the function. The Ref makes a press do
    // nothing once the component is gone.
    auto on_click = [&ref](engine::Button* b, void (Settings::*handler)()) {
        b->onClick().AddListener([ref, handler] {
            if (Settings* s = ref.get()) (s->*handler)();
        });
    };
    engine::Button* close = dialog.close;
    on_click(close, &Settings::InteractClose);
    engine::Automation::NameObject("settings_close", close->gameObject());
    settings->button_close = engine::Ref<engine::GameObject>(close->gameObject());

    const Color ink = Color::FromHex("#4A3020");
    // One volume block: y is the top of its label, the switch sits 12 below that and the slider
    // 100 below.
    struct Channel {
        const char* icon;
        const char* label;
        float y;
        const char* switch_name;
        const char* slider_name;
    };
    // A block ends 132 pixels under its y, so sound takes 90 to 222 and music 250 to 382, clear of
    // the forecast row at 410.
    const Channel channels[] = {
        {"ui_icon_sound", "Sound", 90, "settings_sound", "settings_sound_slider"},
        {"ui_icon_music", "Music", 250, "settings_music", "settings_music_slider"},
    };
    for (const Channel& c : channels) {
        build::Panel("icon", panel, c.icon, {50, c.y, 80, 80}, false)->SetRaycastTarget(false);
        build::Label("label", panel, c.label, {150, c.y, 240, 80}, 32, TextAnchor::MiddleLeft, "Comfortaa-Bold", ink);
        engine::Transform* off = nullptr;
        engine::Button* toggle = Switch(c.switch_name, panel, {418, c.y + 12, 112, 56}, &off);
        engine::Slider* slider = VolumeSlider(c.slider_name, panel, {70, c.y + 100, 460, 32});
        engine::Automation::NameObject(c.switch_name, toggle->gameObject());
        engine::Automation::NameObject(c.slider_name, slider->gameObject());
        // The row's position decides which channel it is: 90 gives sound and 250 gives music.
        // Moving the sound row to 100 or lower would wire both rows to music, and a further
        // channel added below would be taken for music too.
        const bool sound = c.y < 100;
        on_click(toggle, sound ? &Settings::InteractMuteSound : &Settings::InteractMuteMusic);
        (sound ? settings->transform_check_sound : settings->transform_check_music) = engine::Ref<engine::Transform>(off);
        (sound ? settings->slider_sound : settings->slider_music) = engine::Ref<engine::Slider>(slider);
    }

    // The boss forecast under the play panel's boss button.
    build::Label("label", panel, "Boss forecast", {50, 410, 360, 80}, 32, TextAnchor::MiddleLeft, "Comfortaa-Bold", ink);
    engine::Transform* forecastOff = nullptr;
    // The same 12 pixel offset as in the channel rows, written out: 410 + 12 = 422.
    engine::Button* forecast = Switch("settings_forecast", panel, {418, 422, 112, 56}, &forecastOff);
    engine::Automation::NameObject("settings_forecast", forecast->gameObject());
    on_click(forecast, &Settings::InteractForecast);
    settings->transform_check_forecast = engine::Ref<engine::Transform>(forecastOff);

    // Follows the 80 pixel forecast row directly, 410 + 80 = 490, and ends at 570, 20 above the
    // link buttons.
    BuildBatteryRow(panel, settings, 490.f);

    // The four buttons form a grid with gaps of 20: the columns start at 50 and 50 + 240 + 20 =
    // 310, the rows at 590 and 590 + 72 + 20 = 682. The right column ends at 550, which leaves the
    // same 50 pixel margin as on the left.
    engine::Button* facebook = TextButton("Facebook", panel, "ui_button_blue", "Facebook", {50, 590, 240, 72});
    engine::Button* twitter = TextButton("Twitter", panel, "ui_button_blue", "Twitter", {310, 590, 240, 72});
    engine::Button* mail = TextButton("Support", panel, "ui_button_green", "Support", {50, 682, 240, 72});
    engine::Button* restore = TextButton("Restore", panel, "ui_button_orange", "Restore", {310, 682, 240, 72});
    on_click(facebook, &Settings::InteractFacebook);
    on_click(twitter, &Settings::InteractTwitter);
    on_click(mail, &Settings::InteractSendEmail);
    on_click(restore, &Settings::InteractRestorePurchase);
    engine::Automation::NameObject("settings_facebook", facebook->gameObject());
    engine::Automation::NameObject("settings_twitter", twitter->gameObject());
    engine::Automation::NameObject("settings_mail", mail->gameObject());
    engine::Automation::NameObject("settings_restore", restore->gameObject());
    // Kept as a button besides being wired, so the component can reach it later; the other three
    // are wired and named but not stored.
    settings->restore_purchase_btn = engine::Ref<engine::Button>(restore);
    // Built empty, with the component holding the text so it can be filled in later.
    settings->label_version = engine::Ref<engine::Text>(
        build::Label("Version", panel, "", {50, 1110, 500, 50}, 24, TextAnchor::MiddleCenter, "OpenSans-Regular", ink));
    // The grid above ends at 754 and the version line starts at 1110, so these rows have the 340
    // pixels from 770 to work with.
    BuildPlaySettingsRows(panel, 770);

    // The links are copied into the component before it is activated, so they are in place before
    // the buttons can be pressed.
    const SocialLinks links = SocialLinks::Load();
    settings->link_facebook_fanPage = links.facebookFanPage;
    settings->link_twitter_fanPage = links.twitterFanPage;
    go->SetActive(true);

    // Reads the stored settings and not the dialog's controls, so the report does not depend on
    // the dialog being open or even still existing.
    engine::Automation::RegisterSummary("settings", [] {
        return nlohmann::json{{"sound_on", Contains::IsSoundOn()},
                              {"music_on", Contains::IsMusicOn()},
                              {"sound_volume", Contains::SoundMount()},
                              {"music_volume", Contains::MusicMount()},
                              {"boss_forecast_on", Contains::IsBossForecastOn()},
                              {"battery_saver", Contains::IsBatteryOn()},
                              {"number_notation", NumberFormat::Name(NumberFormat::Current())},
                              {"purchases_on", SpendGuard::PurchasesOn()},
                              {"confirm_diamond_spend_on", SpendGuard::ConfirmOn()},
                              {"confirm_diamonds_above", SpendGuard::confirm_above}};
    });
}

}  // namespace app
