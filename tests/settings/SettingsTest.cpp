/*
 * Drives the settings dialog through its public handlers and sliders and checks three places for
 * each change: the stored value in Contains, the visible marks and sliders, and the audio players
 * or play panel it affects. The fixture builds the dialog by hand inside a headless world and
 * opens it through DialogExtension, which makes it read the stored state. Web and mail links go to
 * a recording opener, so tests can inspect the addresses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Contains.h"
#include "core/UserData.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "HeadlessWorld.h"
#include "net/FunctionDefine.h"
#include "platform/UrlOpener.h"
#include "progression/UIPlay.h"
#include "services/SoundManager.h"
#include "services/SoundManagerExtension.h"
#include "settings/Settings.h"
#include "ui/Dialog.h"
#include "ui/DialogExtension.h"

namespace {

using engine::GameObject;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        // The switches play a click through the effect player, and the tests count it with
        // oneShotsPlaying().
        sound->RegisterSound({AudioEnums::SoundId::Fx_Touch_Button,
                              std::make_shared<engine::AudioClip>("click", nullptr, 0.2f)});
        GameObject::Create("Dialog")->AddComponent<Dialog>();
        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();

        GameObject* go = GameObject::Create("Settings", canvas->transform());
        // The object stays inactive until all its references are assigned, so that activating it
        // at the end of the setup finds a complete dialog.
        go->SetActive(false);
        settings = go->AddComponent<Settings>();
        engine::Transform* ui = engine::RectTransform::Create("ui", go->transform())->transform();
        // Hidden at the start, so that a test finding it shown knows that opening the dialog did
        // it.
        ui->gameObject()->SetActive(false);
        settings->transform_ui = engine::Ref<engine::Transform>(ui);
        auto mark = [&](const char* name) {
            return engine::Ref<engine::Transform>(engine::RectTransform::Create(name, ui)->transform());
        };
        // These marks mean "off": a mark is shown while its setting is disabled and hidden while
        // it is enabled. The expectations on Shown() therefore read as the opposite of the stored
        // switch.
        settings->transform_check_sound = mark("sound_off");
        settings->transform_check_music = mark("music_off");
        settings->transform_check_forecast = mark("forecast_off");
        auto slider = [&](const char* name) {
            auto* s = engine::RectTransform::Create(name, ui)->gameObject()->AddComponent<engine::Slider>();
            return engine::Ref<engine::Slider>(s);
        };
        settings->slider_sound = slider("sound_slider");
        settings->slider_music = slider("music_slider");
        settings->label_version = engine::Ref<engine::Text>(
            engine::RectTransform::Create("version", ui)->gameObject()->AddComponent<engine::Text>());
        settings->restore_purchase_btn = engine::Ref<engine::Button>(
            engine::RectTransform::Create("restore", ui)->gameObject()->AddComponent<engine::Button>());
        settings->link_facebook_fanPage = "https://www.facebook.com/example";
        settings->link_twitter_fanPage = "https://twitter.com/example";
        go->SetActive(true);
        platform::SetUrlOpener(&opener);
    }
    // The opener is installed by address and is a member of the fixture, so it must be withdrawn
    // before the fixture is destroyed.
    void TearDown() override { platform::SetUrlOpener(nullptr); }

    static bool Shown(const engine::Ref<engine::Transform>& t) { return t->gameObject()->activeSelf(); }
    engine::AudioSource* Effects() const { return sound->_SoundAudioSource.get(); }
    engine::AudioSource* MusicPlayer() const { return sound->_MusicAudioSource.get(); }

    // Declared first, so it is built before the other members and destroyed after them. The two
    // raw pointers below refer to components living in this world and are not owned here.
    engine::testing::HeadlessWorld world;
    SoundManager* sound = nullptr;
    Settings* settings = nullptr;
    platform::RecordingUrlOpener opener;
};

TEST_F(SettingsTest, OpeningShowsTheStoredStateAndTheMusicSwitchTurnsMusicBackOn) {
    // All values are stored before the dialog opens, because opening is the moment it reads them.
    // The two volumes differ so that exchanged sliders would be noticed.
    Contains::SetIsMusicOn(false);
    Contains::SetMusicMount(0.25f);
    Contains::SetSoundMount(0.75f);
    // Brings the player in line with the stored switch; otherwise the unmuted player expected at
    // the end would prove nothing.
    SoundManagerExtension::SetStateMusic(false);
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);

    EXPECT_TRUE(Shown(settings->transform_ui));
    EXPECT_TRUE(Shown(settings->transform_check_music));
    EXPECT_FALSE(Shown(settings->transform_check_sound));
    EXPECT_FLOAT_EQ(settings->slider_music->value(), 0.25f);
    EXPECT_FLOAT_EQ(settings->slider_sound->value(), 0.75f);
    EXPECT_FALSE(settings->restore_purchase_btn->interactable());
    EXPECT_EQ(settings->label_version->text(), "Version 1.0 - Tessary");
    // Showing the stored volumes stores nothing and changes no volume.
    EXPECT_FLOAT_EQ(Contains::MusicMount(), 0.25f);

    settings->InteractMuteMusic();
    EXPECT_FALSE(Shown(settings->transform_check_music));
    EXPECT_TRUE(Contains::IsMusicOn());
    EXPECT_FALSE(MusicPlayer()->mute());
    EXPECT_FLOAT_EQ(Contains::MusicMount(), 0.25f);  // the switch leaves the volume alone
}

// The forecast switch is stored at once and reaches the play panel's label while the boss is
// offered.
TEST_F(SettingsTest, TheForecastSwitchHidesAndShowsTheBossForecast) {
    // The play panel's test needs player data in the global instance. It is created here and
    // released at the end, so it does not carry over into the next test.
    UserData::Instance = std::make_unique<UserData>();
    GameObject* panel = GameObject::Create("play");
    panel->SetActive(false);
    UIPlay* play = panel->AddComponent<UIPlay>();
    GameObject* boss = GameObject::Create("boss", panel->transform());
    GameObject* label = GameObject::Create("forecast", boss->transform());
    play->tf_boss_notice = engine::Ref<engine::Transform>(boss->transform());
    play->tf_boss_forecast = engine::Ref<engine::Transform>(label->transform());
    panel->SetActive(true);
    // Puts the panel into the state where a boss is offered; only then can the effect of the
    // switch on the label be observed.
    play->EnableNoticeBoss();
    ASSERT_TRUE(play->IsForecastShown());
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);
    // Nothing was stored for the forecast in this test, so the hidden mark shows that it is on by
    // default.
    EXPECT_FALSE(Shown(settings->transform_check_forecast));

    settings->InteractForecast();
    EXPECT_FALSE(Contains::IsBossForecastOn());
    EXPECT_TRUE(Shown(settings->transform_check_forecast));
    EXPECT_FALSE(play->IsForecastShown());
    EXPECT_FALSE(label->activeSelf());

    settings->InteractForecast();
    EXPECT_TRUE(Contains::IsBossForecastOn());
    EXPECT_FALSE(Shown(settings->transform_check_forecast));
    EXPECT_TRUE(label->activeSelf());
    UserData::Instance.reset();
}

TEST_F(SettingsTest, SlidersApplyAndStoreAtOnceAndZeroLeavesTheSwitchOn) {
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);
    // SetValue notifies the dialog as a player's drag would, so storing and applying are both
    // expected without a further call or a step of the world.
    settings->slider_music->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Contains::MusicMount(), 0.4f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.4f);  // no fade

    // Volume and switch are separate settings: a slider at 0 silences the effects but neither
    // stores "off", nor shows the mark, nor mutes the player.
    settings->slider_sound->SetValue(0.f);
    EXPECT_FLOAT_EQ(Contains::SoundMount(), 0.f);
    EXPECT_FLOAT_EQ(Effects()->volume(), 0.f);
    EXPECT_TRUE(Contains::IsSoundOn());
    EXPECT_FALSE(Shown(settings->transform_check_sound));
    EXPECT_FALSE(Effects()->mute());

    // Reopened, the dialog shows what was stored.
    DialogExtension::DisableDialog(DialogEnum::DialogId::Setting);
    // Moves the handle away from the stored 0.4 without telling the dialog. Finding 0.4 again
    // after reopening then proves that the slider was refreshed from storage and had not merely
    // kept its position.
    settings->slider_music->SetValueWithoutNotify(1.f);
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);
    EXPECT_FLOAT_EQ(settings->slider_music->value(), 0.4f);
    EXPECT_FLOAT_EQ(settings->slider_sound->value(), 0.f);
}

TEST_F(SettingsTest, TheEffectSwitchMutesBeforeItsClick) {
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);
    ASSERT_TRUE(Contains::IsSoundOn());
    // Counted relative to the current number, since a one-shot may already be playing. A muted
    // player still counts its one-shots, which is how the silent click can be detected.
    const int before = Effects()->oneShotsPlaying();
    settings->InteractMuteSound();
    EXPECT_FALSE(Contains::IsSoundOn());
    EXPECT_TRUE(Shown(settings->transform_check_sound));
    // The click went out on a player that was already muted.
    EXPECT_TRUE(Effects()->mute());
    EXPECT_EQ(Effects()->oneShotsPlaying(), before + 1);

    settings->InteractMuteSound();
    EXPECT_TRUE(Contains::IsSoundOn());
    EXPECT_FALSE(Shown(settings->transform_check_sound));
    EXPECT_FALSE(Effects()->mute());
}

TEST_F(SettingsTest, SocialButtonsOpenOnlyWebPagesAndTheMailButtonIsSilent) {
    settings->InteractFacebook();
    settings->InteractTwitter();
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://www.facebook.com/example", "https://twitter.com/example"}));

    // Only web addresses may reach the opener. Mail, script and file addresses are turned down by
    // the dialog itself, which logs the refusal, so the opener's lists of opened and refused
    // addresses both stay as they were.
    for (const char* bad : {"mailto:x@example.com", "javascript:alert(1)", "file:///etc/passwd", ""}) {
        settings->link_facebook_fanPage = bad;
        settings->InteractFacebook();
        EXPECT_TRUE(world.Logged("is not a web address")) << bad;
    }
    EXPECT_EQ(opener.Opened().size(), 2u);
    EXPECT_TRUE(opener.Refused().empty());  // refused before the opener was asked

    // The support mail goes to the configured address, prefilled, without a click.
    GameObject::Create("config")->AddComponent<FunctionDefine>()->serverEmail = "help@example.com";
    // Taken after the social buttons were used, so that only a click from the mail button would
    // change the count.
    const int clicks = Effects()->oneShotsPlaying();
    settings->InteractSendEmail();
    ASSERT_EQ(opener.Opened().size(), 3u);
    // rfind with position 0 matches only at the start, so a result of 0 means the address begins
    // with this text. The spaces in the subject have to arrive percent-encoded as %20.
    EXPECT_EQ(opener.Opened()[2].rfind("mailto:help@example.com?subject=Contact%20us&body=", 0), 0u) << opener.Opened()[2];
    // The body carries the application version; %3A is the encoded colon of "Version:1.0".
    EXPECT_NE(opener.Opened()[2].find("Version%3A1.0"), std::string::npos) << opener.Opened()[2];
    EXPECT_EQ(Effects()->oneShotsPlaying(), clicks);
}

}  // namespace
