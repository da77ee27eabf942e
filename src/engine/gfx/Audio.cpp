#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/RuntimeLibrary.h"
#include "engine/Storage.h"
#include "engine/Time.h"

#ifndef TESSARY_SDL_MIXER_SONAME
#define TESSARY_SDL_MIXER_SONAME "libSDL2_mixer-2.0.so.0"
#endif

namespace engine {
namespace {

// Every SDL_mixer function the audio calls, as the names after the "Mix_" prefix. SDL_mixer is
// opened at run time: through it the loader would bind the synthesiser and tracker libraries it
// links (and theirs: sound servers, GLib, readline, ...) before the first frame of every start.
#define TESSARY_MIXER_FUNCTIONS(X)                                                                  \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(LoadWAV) X(FreeChunk) \
  X(LoadMUS) X(FreeMusic) X(MusicDuration) X(PlayChannel) X(HaltChannel) X(Volume) X(PlayMusic)      \
  X(HaltMusic) X(VolumeMusic)

// The table of SDL_mixer's functions, filled when the library opens; called only once it is Ready
// (the device is open only then). The types come from SDL_mixer's own declarations.
struct MixerApi {
#define TESSARY_MIXER_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
  TESSARY_MIXER_FUNCTIONS(TESSARY_MIXER_MEMBER)
#undef TESSARY_MIXER_MEMBER
};
MixerApi mix;

RuntimeLibrary& MixerLibrary() {
  // Never destroyed, like the state: clips released by static destructors still call through
  // its table (Shutdown waits for a worker still opening it).
  static auto* library = new RuntimeLibrary(
      TESSARY_SDL_MIXER_SONAME, "the sound library", "sound is silent", "install SDL2_mixer: libsdl2-mixer-2.0-0",
      [](void* handle) {
        std::string missing;
#define TESSARY_MIXER_RESOLVE(name) \
  mix.name = reinterpret_cast<decltype(mix.name)>(RuntimeLibrary::Find(handle, "Mix_" #name, missing));
        TESSARY_MIXER_FUNCTIONS(TESSARY_MIXER_RESOLVE)
#undef TESSARY_MIXER_RESOLVE
        return RuntimeLibrary::Lacking(missing);
      });
  return *library;
}

void FitSamples(Mix_Chunk& chunk);

// A sound whose decoding was queued before anyone asked for it. Whichever thread comes first
// decodes it, under the lock; the main thread then turns the result into the registry's clip.
struct PendingSound {
  std::mutex m;
  bool decoded = false;
  Mix_Chunk* chunk = nullptr;  // owned until taken over
  std::string error;           // set with decoded when the file gave no sound

  void Decode(const std::string& path) {
    std::lock_guard lock(m);
    if (decoded) return;
    decoded = true;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      error = "file not found";
      return;
    }
    chunk = mix.LoadWAV(path.c_str());
    if (chunk)
      FitSamples(*chunk);
    else
      error = std::string("unreadable: ") + Mix_GetError();
  }
  void FreeChunk() {
    std::lock_guard lock(m);
    if (chunk) mix.FreeChunk(chunk);
    chunk = nullptr;
  }
};

struct State {
  bool tried = false;
  bool open = false;
  int frequency = 44100;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> missing;
  std::vector<const AudioSource*> owners;  // which source started each mixer channel
  AudioSource* streamOwner = nullptr;  // which source plays on the music stream
  std::vector<std::weak_ptr<AudioClip>> loaded;  // every clip with samples, to free them at close
  std::map<std::string, std::shared_ptr<PendingSound>, std::less<>> pending;  // by path
};
// Never destroyed: clips released by static destructors still find it.
State& S() {
  static auto* s = new State;
  return *s;
}

constexpr int kChannels = 32;

bool Owns(int channel, const AudioSource* src) {
  auto& o = S().owners;
  return channel >= 0 && channel < int(o.size()) && o[size_t(channel)] == src;
}
void Claim(int channel, const AudioSource* src) {
  auto& o = S().owners;
  if (channel >= 0 && channel < int(o.size())) o[size_t(channel)] = src;
}
int MixVolume(float v) { return int(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

float BytesPerSecond(int freq, Uint16 format, int channels) {
  return float(freq) * float(channels) * float(SDL_AUDIO_BITSIZE(format) / 8);
}

// The length a WAV file states, read without the mixer (the silent backend); nullopt when the
// file is no WAV SDL can read.
std::optional<float> WavLength(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &bytes)) return std::nullopt;
  SDL_FreeWAV(buf);
  return float(bytes) / BytesPerSecond(spec.freq, spec.format, spec.channels);
}

// SDL_mixer converts a sound into a buffer sized for the converter's worst case and keeps all
// of it: a 22 kHz mono sound played at 44 kHz stereo holds 16 times its file's samples where 4
// are used. The chunk keeps only the converted samples (Mix_FreeChunk frees `abuf` with
// SDL_free when `allocated` is set, so a buffer from SDL_realloc is freed the same way).
void FitSamples(Mix_Chunk& chunk) {
  if (!chunk.allocated || chunk.alen == 0) return;
  if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

// Sounds and music share one registry: a clip loads once under its key, and a file that failed
// is reported once (`kind` names it in the error line).
struct ClipLookup {
  std::string key, path, stem;
  const char* kind;
  std::shared_ptr<AudioClip> Cached(bool& reported) const {
    auto& s = S();
    reported = s.missing.count(key) > 0;
    auto it = s.clips.find(key);
    return it == s.clips.end() ? nullptr : it->second;
  }
  std::shared_ptr<AudioClip> Fail(const std::string& why) const {
    S().missing.insert(key);
    LogError(std::string(kind) + " " + stem + " (" + path + "): " + why);
    return nullptr;
  }
};

// The file Audio::Load(name) reads: the name with its extension, else the first of .wav and
// .ogg that exists, else the .wav that will be reported missing.
std::string SoundPath(std::string_view name) {
  std::string n(name);
  if (n.size() > 4 && (n.ends_with(".wav") || n.ends_with(".ogg"))) return Storage::AssetPath("sounds/" + n);
  for (const char* ext : {".wav", ".ogg"}) {
    std::string path = Storage::AssetPath("sounds/" + n + ext);
    if (Storage::Exists(path)) return path;
  }
  return Storage::AssetPath("sounds/" + n + ".wav");
}

// Turns a decode (done or about to be done here) into the registry's clip or its one error.
std::shared_ptr<AudioClip> TakeOver(const std::string& path, PendingSound& pending) {
  auto& s = S();
  const ClipLookup look{path, path, std::filesystem::path(path).stem().string(), "Sound"};
  pending.Decode(path);  // at once when the worker did it already
  std::lock_guard lock(pending.m);
  s.pending.erase(path);
  if (!pending.chunk) return look.Fail(pending.error);
  float len = float(pending.chunk->alen) / BytesPerSecond(s.frequency, s.format, s.channels);
  auto clip = std::make_shared<AudioClip>(look.stem, pending.chunk, len);
  pending.chunk = nullptr;
  std::erase_if(s.loaded, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
  s.loaded.push_back(clip);
  s.clips[path] = clip;
  return clip;
}

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_ && S().open) mix.FreeChunk(chunk_);
}

bool Audio::Init() {
  auto& s = S();
  if (s.tried) return s.open;
  s.tried = true;
  // Opened here at the latest (the game starts opening it on a worker as its second frame
  // starts); a library that cannot be used has said why once, and sound is silent.
  if (!MixerLibrary().Load()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("No audio device (") + SDL_GetError() + "); sound is silent");
    return false;
  }
  mix.Init(MIX_INIT_OGG);
  if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogWarning(std::string("Audio could not open (") + Mix_GetError() + "); sound is silent");
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix.QuerySpec(&s.frequency, &s.format, &s.channels);
  mix.AllocateChannels(kChannels);
  s.owners.assign(kChannels, nullptr);
  s.open = true;
  return true;
}

void Audio::Shutdown() {
  auto& s = S();
  Jobs::Stop();  // no decode may run while the device closes
  MixerLibrary().Join();  // nor the library still be opening at exit
  for (auto& [path, pending] : s.pending) pending->FreeChunk();
  s.pending.clear();
  s.clips.clear();
  s.missing.clear();
  if (s.open) {
    mix.HaltChannel(-1);
    if (s.streamOwner) s.streamOwner->StopStream();
    // Clips still held by sources keep their names and lengths but lose their samples.
    for (auto& weak : s.loaded)
      if (auto clip = weak.lock(); clip && clip->chunk_) {
        mix.FreeChunk(clip->chunk_);
        clip->chunk_ = nullptr;
      }
    s.loaded.clear();
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.tried = false;
  s.owners.clear();
}

bool Audio::isSilent() { return !Init(); }

void Audio::OpenLibraryInBackground() { MixerLibrary().Start(); }

void Audio::UseLibrary(std::string soname) { MixerLibrary().Rename(std::move(soname)); }

bool Audio::libraryOpened() { return MixerLibrary().ready(); }

std::shared_ptr<AudioClip> Audio::LoadFile(const std::string& path) {
  auto& s = S();
  const ClipLookup look{path, path, std::filesystem::path(path).stem().string(), "Sound"};
  bool reported = false;
  if (auto clip = look.Cached(reported); clip || reported) return clip;
  const std::string& name = look.stem;
  auto fail = [&](const std::string& why) { return look.Fail(why); };
  if (auto it = s.pending.find(path); it != s.pending.end()) {
    std::shared_ptr<PendingSound> pending = it->second;
    return TakeOver(path, *pending);
  }
  if (!Storage::Exists(path)) return fail("file not found");
  std::shared_ptr<AudioClip> clip;
  if (Init()) {
    Mix_Chunk* chunk = mix.LoadWAV(path.c_str());
    if (!chunk) return fail(std::string("unreadable: ") + Mix_GetError());
    FitSamples(*chunk);
    float len = float(chunk->alen) / BytesPerSecond(s.frequency, s.format, s.channels);
    clip = std::make_shared<AudioClip>(name, chunk, len);
    std::erase_if(s.loaded, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
    s.loaded.push_back(clip);
  } else {
    // Silent backend: WAV headers still give the length; other formats read as length 0.
    std::optional<float> len = WavLength(path);
    if (!len && std::filesystem::path(path).extension() == ".wav")
      return fail(std::string("unreadable: ") + SDL_GetError());
    clip = std::make_shared<AudioClip>(name, nullptr, len.value_or(0.f));
  }
  s.clips[path] = clip;
  return clip;
}

std::shared_ptr<AudioClip> Audio::LoadMusic(std::string_view name) {
  std::string n(name);
  std::string path;
  bool hasExt = n.size() > 4 && (n.ends_with(".wav") || n.ends_with(".ogg"));
  if (hasExt) {
    path = Storage::AssetPath("sounds/" + n);
  } else {
    for (const char* ext : {".ogg", ".wav"}) {
      path = Storage::AssetPath("sounds/" + n + ext);
      if (Storage::Exists(path)) break;
    }
  }
  const ClipLookup look{"stream:" + path, path, std::filesystem::path(path).stem().string(), "Music"};
  bool reported = false;
  if (auto clip = look.Cached(reported); clip || reported) return clip;
  auto fail = [&](const std::string& why) { return look.Fail(why); };
  if (!Storage::Exists(path)) return fail("file not found");
  float len = 0.f;
  if (Init()) {
    // Opening the stream reads only the headers: enough to check the file and learn its length.
    Mix_Music* probe = mix.LoadMUS(path.c_str());
    if (!probe) return fail(std::string("unreadable: ") + Mix_GetError());
    double d = mix.MusicDuration(probe);
    mix.FreeMusic(probe);
    len = d > 0.0 ? float(d) : 0.f;
  } else {
    len = WavLength(path).value_or(0.f);
  }
  auto clip = std::make_shared<AudioClip>(look.stem, nullptr, len);
  clip->streamPath_ = path;
  S().clips[look.key] = clip;
  return clip;
}

std::shared_ptr<AudioClip> Audio::Load(std::string_view name) { return LoadFile(SoundPath(name)); }

void Audio::Prefetch(JobGroup& jobs, std::string_view name) {
  if (!Init()) return;
  auto& s = S();
  std::string path = SoundPath(name);
  if (s.clips.count(path) || s.missing.count(path) || s.pending.count(path)) return;
  auto pending = std::make_shared<PendingSound>();
  s.pending[path] = pending;
  std::error_code ec;
  // The weight estimates the decode in microseconds: resampling to the device's format costs
  // about 0.11 µs per byte of a WAV file.
  const double weight = 0.11 * static_cast<double>(std::filesystem::file_size(path, ec)) + 1.0;
  jobs.Add([pending, path] { pending->Decode(path); },
           [pending, path] {
             // Still queued for this path (not taken over by a Load, not cleared).
             auto it = S().pending.find(path);
             if (it != S().pending.end() && it->second == pending) TakeOver(path, *pending);
           },
           weight);
}

void Audio::ClearClips() {
  for (auto& [path, pending] : S().pending) pending->FreeChunk();
  S().pending.clear();
  // Only clips nothing else holds are dropped. Dropping one still in use freed nothing (its
  // users keep it) but made the next Load decode a second copy beside it, so a scene that is
  // built again (a new hero after a defeat) churned the heap every time.
  auto& s = S();
  std::erase_if(s.clips, [](const auto& entry) { return entry.second.use_count() == 1; });
  s.missing.clear();
}

AudioSource::~AudioSource() {
  StopStream();
  if (S().open) {
    if (Owns(channel_, this)) mix.HaltChannel(channel_);
    for (const OneShot& o : oneShots_)
      if (Owns(o.channel, this)) mix.HaltChannel(o.channel);
  }
  for (auto& o : S().owners)
    if (o == this) o = nullptr;
}

void AudioSource::SetVolume(float v) {
  volume_ = Clamp01(v);
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (!S().open) return;
  float v = mute_ ? 0.f : volume_;
  if (stream_ && S().streamOwner == this) mix.VolumeMusic(MixVolume(v));
  if (Owns(channel_, this)) mix.Volume(channel_, MixVolume(v));
  for (const OneShot& o : oneShots_)
    if (Owns(o.channel, this)) mix.Volume(o.channel, MixVolume(v * o.scale));
}

void AudioSource::Play() {
  if (!clip_) return;
  Stop();
  playing_ = true;
  position_ = 0.f;
  if (clip_->streamed()) {
    if (!Audio::Init()) return;
    StopStream();
    stream_ = mix.LoadMUS(clip_->streamPath().c_str());
    if (!stream_) {
      LogError("Music " + clip_->name() + " could not be streamed: " + Mix_GetError());
      return;
    }
    // One music stream at a time: a source that played before lets it go.
    if (AudioSource* previous = S().streamOwner; previous && previous != this) previous->StopStream();
    S().streamOwner = this;
    mix.VolumeMusic(MixVolume(mute_ ? 0.f : volume_));
    if (mix.PlayMusic(stream_, loop_ ? -1 : 0) != 0) StopStream();
    return;
  }
  if (Audio::Init() && clip_->chunk()) {
    channel_ = mix.PlayChannel(-1, clip_->chunk(), loop_ ? -1 : 0);
    if (channel_ >= 0) {
      Claim(channel_, this);
      ApplyVolume();
    }
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  OneShot shot{-1, clip->length(), Clamp01(volumeScale)};
  if (Audio::Init() && clip->chunk()) {
    shot.channel = mix.PlayChannel(-1, clip->chunk(), 0);
    if (shot.channel >= 0) {
      Claim(shot.channel, this);
      mix.Volume(shot.channel, MixVolume((mute_ ? 0.f : volume_) * shot.scale));
    }
  }
  oneShots_.push_back(shot);
}

void AudioSource::StopStream() {
  if (!stream_) return;
  auto& s = S();
  if (s.open && s.streamOwner == this) {
    mix.HaltMusic();
    s.streamOwner = nullptr;
  }
  if (s.open) mix.FreeMusic(stream_);
  stream_ = nullptr;
}

void AudioSource::Stop() {
  StopStream();
  if (S().open && Owns(channel_, this)) mix.HaltChannel(channel_);
  if (Owns(channel_, this)) Claim(channel_, nullptr);
  channel_ = -1;
  playing_ = false;
  position_ = 0.f;
}

void AudioSource::Update() {
  float dt = Time::unscaledDeltaTime();
  if (playing_ && clip_) {
    position_ += dt;
    if (position_ >= clip_->length()) {
      if (loop_ && clip_->length() > 0.f) position_ = std::fmod(position_, clip_->length());
      else {
        playing_ = false;
        if (Owns(channel_, this)) Claim(channel_, nullptr);
        channel_ = -1;
      }
    }
  }
  std::erase_if(oneShots_, [&](OneShot& o) {
    o.remaining -= dt;
    if (o.remaining > 0.f) return false;
    if (Owns(o.channel, this)) Claim(o.channel, nullptr);
    return true;
  });
}

void AudioSource::OnDisable() {
  Stop();
  if (S().open)
    for (const OneShot& o : oneShots_)
      if (Owns(o.channel, this)) {
        mix.HaltChannel(o.channel);
        Claim(o.channel, nullptr);
      }
  oneShots_.clear();
}

}  // namespace engine
