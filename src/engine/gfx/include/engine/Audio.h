#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class JobGroup;

// A decoded sound. In the silent backend there is no sample data; the length is still known
// for WAV files so sources report playing for as long as the sound would last.
class AudioClip {
 public:
  AudioClip(std::string name, Mix_Chunk* chunk, float length) : name_(std::move(name)), chunk_(chunk), length_(length) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  const std::string& name() const { return name_; }
  float length() const { return length_; }
  Mix_Chunk* chunk() const { return chunk_; }
  // A streamed clip (music) keeps no samples: it is decoded from its file while it plays, on
  // the mixer's single music stream.
  bool streamed() const { return !streamPath_.empty(); }
  const std::string& streamPath() const { return streamPath_; }

 private:
  friend class Audio;
  std::string name_;
  Mix_Chunk* chunk_;
  float length_;
  std::string streamPath_;
};

// The audio device over SDL_mixer. Without a device (or when it or SDL_mixer cannot open)
// everything runs on a silent backend: clips load, sources play and stop, nothing is heard.
class Audio {
 public:
  // Opens the device once; false when the silent backend is in use.
  static bool Init();
  static void Shutdown();
  static bool isSilent();
  // SDL_mixer is opened on first need (Init), not by the program loader. This starts opening it
  // on a worker thread, so that the first sound does not wait for it; Init waits for it then.
  static void OpenLibraryInBackground();
  // Opens SDL_mixer under another file name or path: only before it is first opened (a build
  // that packages it under its own name, and tests of a missing library).
  static void UseLibrary(std::string soname);
  static bool libraryOpened();
  // `<asset dir>/sounds/<name>.wav` or `.ogg` (or a name with its extension), loaded once.
  // A missing or unreadable sound logs one error naming it and answers nullptr.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
  // The same lookup for music: the clip is streamed from its file while it plays instead of
  // being decoded whole into memory. Only one streamed clip is heard at a time.
  static std::shared_ptr<AudioClip> LoadMusic(std::string_view name);
  // Queues the decoding of the sound Load(name) would decode on `jobs`' worker; the clip joins
  // the loaded ones when the group collects the job. A Load that comes first takes the decode
  // over (waiting for it when it is under way), so a file is decoded once either way; a
  // missing or unreadable file is reported as Load reports it, once. Nothing is queued on the
  // silent backend or for a sound already loaded.
  static void Prefetch(JobGroup& jobs, std::string_view name);
  // Forgets the clips nothing else holds (their samples are freed; a later Load decodes them
  // again) and the names that failed (tried again). A clip still in use stays: Load answers it.
  static void ClearClips();
};

// Plays clips on its object: one main clip (loop, volume 0..1, mute) and overlapping one-shots.
// Playing follows unscaled time, so a paused game (time scale 0) still hears its sounds end.
class AudioSource : public Component {
 public:
  ~AudioSource() override;
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool v) { loop_ = v; }
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void Play();
  // Plays a clip over whatever is playing, at volume() * volumeScale; not stopped by Stop.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return position_; }
  int oneShotsPlaying() const { return int(oneShots_.size()); }

  void Update() override;
  void OnDisable() override;

 private:
  friend class Audio;
  void ApplyVolume();
  void StopStream();
  std::shared_ptr<AudioClip> clip_;
  Mix_Music* stream_ = nullptr;  // open while this source plays a streamed clip
  bool loop_ = false;
  float volume_ = 1.f;
  bool mute_ = false;
  bool playing_ = false;
  float position_ = 0.f;
  int channel_ = -1;
  struct OneShot {
    int channel;
    float remaining;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
