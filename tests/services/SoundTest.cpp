/*
 * Tests the sound manager, which owns one player for effects and one for music, along with the
 * components that register clips and scene players with it. Saved settings come from Contains, and
 * changes go through the manager or its static extension calls. Fades and track switches advance
 * with the headless world, so most checks follow a measured amount of simulated time. The last
 * test makes the same static calls with no manager.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/Contains.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "HeadlessWorld.h"
#include "services/SoundComponent.h"
#include "services/SoundManager.h"
#include "services/SoundManagerExtension.h"
#include "services/SoundRegister.h"

namespace {

using Sound = AudioEnums::SoundId;
using Music = AudioEnums::MusicId;

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, nullptr, 2.f);
}

// The world is a member and so exists before SetUp creates the manager in it. The manager belongs
// to its game object, and the pointer here is only borrowed.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { manager = engine::GameObject::Create("Sound")->AddComponent<SoundManager>(); }

    engine::AudioSource* Effects() const { return manager->_SoundAudioSource.get(); }
    engine::AudioSource* MusicPlayer() const { return manager->_MusicAudioSource.get(); }

    engine::testing::HeadlessWorld world;
    SoundManager* manager = nullptr;
};

// Does not use the fixture, because the settings must be saved before the manager is created.
// Effects are expected unmuted without being switched on here, while music is muted by its own
// setting.
TEST(SoundCreationTest, CreationMakesBothPlayersAtTheSavedSettings) {
    engine::testing::HeadlessWorld fresh;
    Contains::SetSoundMount(0.3f);
    Contains::SetMusicMount(0.6f);
    Contains::SetIsMusicOn(false);
    auto* m = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
    ASSERT_NE(m->_SoundAudioSource.get(), nullptr);
    ASSERT_NE(m->_MusicAudioSource.get(), nullptr);
    fresh.Advance(0.6f);
    EXPECT_FLOAT_EQ(m->_SoundAudioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(m->_MusicAudioSource->volume(), 0.6f);
    EXPECT_FALSE(m->_SoundAudioSource->mute());
    EXPECT_TRUE(m->_MusicAudioSource->mute());
}

// Picks are random, so 3000 plays give about 1000 for each clip, and the tolerance of 120 is more
// than four standard deviations.
TEST_F(SoundTest, AnEffectWithThreeClipsPlaysEachAboutAThird) {
    const auto a = Clip("a"), b = Clip("b"), c = Clip("c");
    for (const auto& clip : {a, b, c}) manager->RegisterSound({Sound::Fx_Coin, clip});
    std::map<std::string, int> picks;
    for (int i = 0; i < 3000; ++i) {
        // The world does not advance inside the loop, so no earlier effect can finish and each
        // play must raise the count by exactly one.
        const int before = Effects()->oneShotsPlaying();
        manager->PlaySound(Sound::Fx_Coin);
        ASSERT_EQ(Effects()->oneShotsPlaying(), before + 1);  // overlapping, not replacing
        ++picks[manager->LastPlayedSound()->name()];
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [name, count] : picks) EXPECT_NEAR(count, 1000, 120) << name;
    manager->RemoveSound({Sound::Fx_Coin, b});
    EXPECT_EQ(manager->ClipCount(Sound::Fx_Coin), 2);
    manager->RemoveSound({Sound::Fx_Coin, a});
    manager->RemoveSound({Sound::Fx_Coin, c});
    EXPECT_EQ(manager->ClipCount(Sound::Fx_Coin), 0);
    const int before = Effects()->oneShotsPlaying();
    manager->PlaySound(Sound::Fx_Coin);  // no clips: silence
    EXPECT_EQ(Effects()->oneShotsPlaying(), before);
}

// A switch takes half a second to fade out and half a second to fade in, with the clip changed in
// between. The extra step after each half lets the frame at the boundary complete.
TEST_F(SoundTest, MusicFadesOutThenInToTheSavedVolumeAndRestartsWhenReset) {
    Contains::SetMusicMount(0.4f);
    manager->SetVolumeMusic(0.4f, false);
    const auto track = Clip("background");
    manager->RegisterMusic({Music::Background, track});
    SoundManagerExtension::PlayAudioMusic(Music::Background, true, true, false);
    world.Advance(0.5f + engine::testing::HeadlessWorld::kStep);
    EXPECT_EQ(MusicPlayer()->clip(), track);
    EXPECT_TRUE(MusicPlayer()->loop());
    EXPECT_TRUE(MusicPlayer()->isPlaying());
    world.Advance(0.5f + engine::testing::HeadlessWorld::kStep);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.4f);  // not full volume

    // The same track again without reset keeps playing; with reset it fades out and in.
    manager->PlayMusic(Music::Background, true, false);
    // Five steps would already show a fade, so an unchanged volume means the request was ignored.
    world.Step(5);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.4f);
    manager->PlayMusic(Music::Background, true, true);
    world.Advance(0.25f);
    EXPECT_LT(MusicPlayer()->volume(), 0.4f);
    // Together with the 0.25 s before it this makes 1.15 s, enough for both halves of the restart.
    world.Advance(0.9f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.4f);
}

// A volume change replaces the running fade, and the pending clip is started by the end of that
// fade-out. The change therefore has to start the clip itself, or the switch would be lost. The
// first half interrupts the switch by pausing, the second by setting the volume directly.
TEST_F(SoundTest, AVolumeChangeDuringATrackSwitchStillStartsTheTrack) {
    Contains::SetMusicMount(0.6f);
    const auto track = Clip("background");
    manager->RegisterMusic({Music::Background, track});
    manager->PlayMusic(Music::Background, true, true);
    world.Advance(0.2f);  // fading the old track out
    engine::Application::Pause(true);
    // The clip is in place right after the pause, only 0.2 s into the half-second fade-out, while
    // the volume still has to sink to zero.
    EXPECT_EQ(MusicPlayer()->clip(), track);
    EXPECT_TRUE(MusicPlayer()->isPlaying());
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.f);
    engine::Application::Pause(false);
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.6f);

    const auto other = Clip("other");
    // Swapping the clip under the same id makes the next request a real track change, so a switch
    // begins even though reset is false.
    manager->RemoveMusic({Music::Background, track});
    manager->RegisterMusic({Music::Background, other});
    manager->PlayMusic(Music::Background, false, false);
    world.Advance(0.1f);
    SoundManagerExtension::SetVolumeMusic(0.3f, false);  // the settings slider, mid-switch
    EXPECT_EQ(MusicPlayer()->clip(), other);
    EXPECT_FALSE(MusicPlayer()->loop());
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.3f);
    // A full second would expose a leftover fade moving the volume away from 0.3.
    world.Advance(1.f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.3f);  // no fade left behind
}

// With the time scale at 0, a fade driven by scaled time would never move.
TEST_F(SoundTest, VolumeFadesRunInRealTime) {
    engine::Time::SetTimeScale(0.f);
    SoundManagerExtension::SetVolumeSound(0.2f, true);
    for (int i = 0; i < 40; ++i) world.Step(1);  // two thirds of a second of real time
    EXPECT_FLOAT_EQ(Effects()->volume(), 0.2f);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.f);
}

// Pausing lowers only the players and leaves the saved settings alone, which is how resuming can
// find 0.7 and 0.5 again.
TEST_F(SoundTest, PauseFadesToSilenceAndResumeBackToTheSavedVolumes) {
    Contains::SetSoundMount(0.7f);
    Contains::SetMusicMount(0.5f);
    engine::Application::Pause(true);
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(Effects()->volume(), 0.f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.f);
    engine::Application::Pause(false);
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(Effects()->volume(), 0.7f);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 0.5f);
}

// A SoundComponent ties its own audio source to the effect settings. It takes over the current
// mute state and volume when enabled, then follows later changes until its object is destroyed.
TEST_F(SoundTest, EffectPlayersOfTheSceneFollowTheSettings) {
    Contains::SetIsSoundOn(false);
    Contains::SetSoundMount(0.3f);
    engine::GameObject* go = engine::GameObject::Create("Footsteps");
    // The source reference must be set before activation, when the component registers it with the
    // manager.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(Clip("footsteps"));
    auto* steps = go->AddComponent<SoundComponent>();
    steps->audio_source = engine::Ref<engine::AudioSource>(source);
    go->SetActive(true);
    EXPECT_TRUE(source->mute());  // registered later, starts muted
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    SoundManagerExtension::SetStateSound(true);
    EXPECT_FALSE(source->mute());
    SoundManagerExtension::SetVolumeSound(0.9f, false);
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
    steps->PlaySound(true);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    steps->StopSound();
    EXPECT_FALSE(source->isPlaying());
    engine::Destroy(go);
    world.Step(1);
    // The source pointer is no longer valid here, so the check reads the manager's own player
    // instead.
    SoundManagerExtension::SetVolumeSound(0.1f, false);  // the removed player is not touched
    EXPECT_FLOAT_EQ(Effects()->volume(), 0.1f);
}

// Enabling the register adds its clips at once. With IsAutomaticClear set, disabling removes them
// again, including both entries of the clip listed twice.
TEST_F(SoundTest, RegistersBringClipsWhileEnabled) {
    engine::GameObject* go = engine::GameObject::Create("Register");
    go->SetActive(false);
    auto* reg = go->AddComponent<SoundRegister>();
    const auto touch = Clip("touch");
    reg->soundItems = {{Sound::Fx_Touch_Button, touch}, {Sound::Fx_Touch_Button, touch}};
    reg->musicItems = {{Music::Background, Clip("bg")}};
    reg->IsAutomaticClear = true;
    go->SetActive(true);
    EXPECT_EQ(manager->ClipCount(Sound::Fx_Touch_Button), 2);  // listed twice, picked twice as often
    EXPECT_EQ(manager->MusicClipCount(Music::Background), 1);
    go->SetActive(false);
    EXPECT_EQ(manager->ClipCount(Sound::Fx_Touch_Button), 0);
    EXPECT_EQ(manager->MusicClipCount(Music::Background), 0);
}

// The final check also shows that none of these calls creates a manager on demand.
TEST(SoundFacadeTest, WithoutAManagerNothingHappens) {
    engine::testing::HeadlessWorld world;
    SoundManagerExtension::PlayAudioSound(Sound::Fx_Touch_Button);
    SoundManagerExtension::PlayAudioMusic(Music::Background, true, true, false);
    SoundManagerExtension::SetVolumeSound(0.5f, true);
    SoundManagerExtension::SetStateMusic(false);
    EXPECT_EQ(SoundManager::FindInstance(), nullptr);
}

}  // namespace
