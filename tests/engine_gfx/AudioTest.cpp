// Audio sources over the dummy device: play, loop, stop, one-shots, fades and missing sounds.
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <vector>

#include "GfxTestSupport.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/GfxTweens.h"
#include "engine/Jobs.h"
#include "engine/Storage.h"
#include "engine/Time.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = gfxtest::OutputDir("audio");
    clip = Audio::LoadFile(gfxtest::WriteWav(dir + "/beep.wav", 0.5f));
    ASSERT_NE(clip, nullptr);
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
  }
  void TearDown() override { Audio::Shutdown(); }
  HeadlessWorld w{1, 0.1f};
  std::string dir;
  std::shared_ptr<AudioClip> clip;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlaysForTheClipsLengthInRealTime) {
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Time::SetTimeScale(0.f);  // a paused game still hears its sounds end
  w.Step(3);
  EXPECT_TRUE(source->isPlaying());
  w.Step(3);
  EXPECT_FALSE(source->isPlaying());
  Time::SetTimeScale(1.f);
  source->SetLoop(true);
  source->Play();
  w.Step(20);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// Music is streamed: no samples are held, the length still comes from the file, and only one
// source is heard on the stream at a time.
TEST_F(AudioTest, MusicStreamsWithItsLengthAndOneStreamAtATime) {
  EXPECT_EQ(Audio::LoadMusic("no_such_tune"), nullptr);
  EXPECT_TRUE(w.Logged("no_such_tune"));
  auto music = Audio::LoadMusic("music_background");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->streamed());
  EXPECT_EQ(music->chunk(), nullptr);
  EXPECT_EQ(Audio::LoadMusic("music_background"), music);  // loaded once
  if (!Audio::isSilent()) {
    EXPECT_GT(music->length(), 10.f);  // the shipped track lasts about a minute
  }
  auto* second = GameObject::Create("second")->AddComponent<AudioSource>();
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  second->SetClip(music);
  second->Play();  // takes the stream over; the first keeps its clock
  w.Step(5);
  EXPECT_TRUE(second->isPlaying());
  second->Stop();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// A sound holds its converted samples and no more: the mixer's conversion buffer (16 times a
// 22 kHz mono file's samples at 44 kHz stereo) is cut down to them.
TEST_F(AudioTest, ASoundHoldsOnlyItsConvertedSamples) {
  if (Audio::isSilent()) GTEST_SKIP() << "no mixer";
  ASSERT_NE(clip->chunk(), nullptr);
  const Uint32 used = clip->chunk()->alen;
  EXPECT_GT(used, 22050u * 2 / 2);  // half a second of 16-bit samples, resampled and in stereo
#if defined(__GLIBC__)
  // Unfitted, the buffer is four times the samples; a large one is cut to whole pages.
  EXPECT_LT(malloc_usable_size(clip->chunk()->abuf), size_t(used) * 5 / 4);
#endif
  source->Play();
  w.Step(2);
  EXPECT_TRUE(source->isPlaying());
}

// The clean-up drops only what nobody holds: a clip in use is answered again (no second decode
// beside the first), a released one is freed.
TEST_F(AudioTest, ClearClipsKeepsClipsInUseAndFreesTheRest) {
  std::weak_ptr<AudioClip> released = Audio::LoadFile(gfxtest::WriteWav(dir + "/other.wav", 0.25f));
  ASSERT_FALSE(released.expired());  // the registry holds it
  Audio::ClearClips();
  EXPECT_TRUE(released.expired());
  EXPECT_EQ(Audio::LoadFile(dir + "/beep.wav"), clip);
  auto again = Audio::LoadFile(dir + "/other.wav");
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(again->length(), 0.25f, 0.01f);
}

TEST_F(AudioTest, OneShotsOverlapAndSurviveStop) {
  source->PlayOneShot(clip);
  source->PlayOneShot(clip, 0.5f);
  source->Play();
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  source->Stop();
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  w.Step(6);
  EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioTest, VolumeMuteAndFades) {
  source->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source->volume(), 1.f);
  source->SetMute(true);
  EXPECT_TRUE(source->mute());
  EXPECT_FLOAT_EQ(source->volume(), 1.f);  // mute keeps the volume for later
  GfxTweens::Volume(source, 0.f, 0.5f).SetEase(Ease::Linear);
  w.Step(3);
  EXPECT_NEAR(source->volume(), 0.4f, 0.01f);
  Time::SetTimeScale(0.f);
  w.Step(5);
  EXPECT_NEAR(source->volume(), 0.4f, 0.01f);  // scaled fade waits while paused
  Tweens::Kill(source);
  GfxTweens::Volume(source, 1.f, 0.2f).SetEase(Ease::Linear).SetUnscaled(true);
  w.Step(3);
  EXPECT_FLOAT_EQ(source->volume(), 1.f);  // real-time fade runs anyway
  Time::SetTimeScale(1.f);
}

TEST_F(AudioTest, MissingOrBrokenSoundsLogOnceAndStaySilent) {
  EXPECT_EQ(Audio::Load("no_such_sound"), nullptr);
  EXPECT_EQ(Audio::Load("no_such_sound"), nullptr);
  std::ofstream(dir + "/broken.wav") << "RIFF????WAVEjunk";
  EXPECT_EQ(Audio::LoadFile(dir + "/broken.wav"), nullptr);
  EXPECT_EQ(w.CountLog(LogLevel::Error), 2);
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NE(Audio::Load("fx_coin_1"), nullptr);  // the shipped sounds load by name
}

// Sounds decoded on the worker are the clips Load answers: decoded once whoever asks first, a
// missing file reported once, as Load reports it.
TEST_F(AudioTest, PrefetchedSoundsAreTheClipsLoadAnswers) {
  std::shared_ptr<AudioClip> direct = Audio::LoadFile(Storage::AssetPath("sounds/fx_coin_1.wav"));
  ASSERT_NE(direct, nullptr);
  ASSERT_NE(direct->chunk(), nullptr);
  const float directLength = direct->length();
  const std::vector<Uint8> directSamples(direct->chunk()->abuf, direct->chunk()->abuf + direct->chunk()->alen);
  direct.reset();
  Audio::ClearClips();  // decoded again below
  {
    JobGroup jobs;
    Audio::Prefetch(jobs, "fx_coin_1");
    Audio::Prefetch(jobs, "fx_dead");
    Audio::Prefetch(jobs, "no_such_sound");
    EXPECT_EQ(jobs.size(), 3);
    // Asked for while the group may still be decoding it: taken over, not decoded again later.
    const std::shared_ptr<AudioClip> early = Audio::Load("fx_dead");
    ASSERT_NE(early, nullptr);
    jobs.Finish();
    EXPECT_EQ(Audio::Load("fx_dead"), early);
  }
  const std::shared_ptr<AudioClip> coin = Audio::Load("fx_coin_1");
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->length(), directLength);
  ASSERT_NE(coin->chunk(), nullptr);
  EXPECT_TRUE(std::vector<Uint8>(coin->chunk()->abuf, coin->chunk()->abuf + coin->chunk()->alen) == directSamples);
  EXPECT_EQ(Audio::Load("no_such_sound"), nullptr);
  EXPECT_EQ(w.CountLog(LogLevel::Error), 1);
  EXPECT_TRUE(w.Logged("no_such_sound"));
  EXPECT_TRUE(w.Logged("file not found"));

  JobGroup again;  // loaded or reported already: nothing to queue
  Audio::Prefetch(again, "fx_coin_1");
  Audio::Prefetch(again, "no_such_sound");
  EXPECT_EQ(again.size(), 0);
}

TEST_F(AudioTest, ClosingTheDeviceWithDecodesQueuedIsClean) {
  JobGroup jobs;
  for (const char* name : {"fx_coin_1", "fx_coin_2", "fx_coin_3", "fx_dead", "fx_merge", "fx_unbox"})
    Audio::Prefetch(jobs, name);
  Audio::Shutdown();
  jobs.Finish();  // what was cancelled hands nothing over
  EXPECT_TRUE(jobs.done());
  EXPECT_NE(Audio::Load("fx_merge"), nullptr);  // the device opens again and decodes it itself
}

// SDL_mixer is opened on first need, not by the loader (this program links the engine as the game
// does): a sound then really plays on the device.
TEST(AudioLibraryTest, OpensOnFirstNeedAndPlays) {
  HeadlessWorld w{1, 0.1f};
  constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
  EXPECT_EQ(dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the loader mapped SDL_mixer at start";
  EXPECT_FALSE(Audio::libraryOpened());
  Audio::OpenLibraryInBackground();
  auto clip = Audio::LoadFile(gfxtest::WriteWav(gfxtest::OutputDir("audio-lib") + "/beep.wav", 0.5f));
  ASSERT_NE(clip, nullptr);
  ASSERT_FALSE(Audio::isSilent());
  EXPECT_TRUE(Audio::libraryOpened());
  ASSERT_NE(clip->chunk(), nullptr);
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->Play();
  void* mixer = dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(mixer, nullptr);
  auto playing = reinterpret_cast<decltype(&Mix_Playing)>(dlsym(mixer, "Mix_Playing"));
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing(-1), 1);  // one channel of the mixer is playing the clip
  source->Stop();
  EXPECT_EQ(playing(-1), 0);
  dlclose(mixer);
  EXPECT_EQ(w.CountLog(LogLevel::Error), 0);
  Audio::Shutdown();
}

// A sound library that cannot be opened says so once, naming it, and the game goes on on the
// silent backend: clips still load with their lengths and sources still keep time.
TEST(AudioLibraryTest, AMissingLibraryGivesOneErrorLineAndSilence) {
  HeadlessWorld w{1, 0.1f};
  Audio::UseLibrary("libtessary-no-such-mixer.so.0");
  const std::string dir = gfxtest::OutputDir("audio-nolib");
  auto clip = Audio::LoadFile(gfxtest::WriteWav(dir + "/beep.wav", 0.5f));
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(Audio::isSilent());
  EXPECT_FALSE(Audio::libraryOpened());
  EXPECT_EQ(clip->chunk(), nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  w.Step(6);
  EXPECT_FALSE(source->isPlaying());
  Audio::Shutdown();  // opening the device again does not report the library again
  EXPECT_NE(Audio::LoadFile(gfxtest::WriteWav(dir + "/other.wav", 0.25f)), nullptr);
  EXPECT_TRUE(Audio::isSilent());
  EXPECT_EQ(w.CountLog(LogLevel::Error), 1);
  EXPECT_TRUE(w.Logged("libtessary-no-such-mixer.so.0"));
  EXPECT_TRUE(w.Logged("sound is silent"));
  Audio::Shutdown();
}

}  // namespace
