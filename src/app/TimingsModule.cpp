// --report-timings: start-up milestones on standard output, as CLOCK_MONOTONIC nanoseconds, so
// scripts/bench can set them beside the time it started the process:
//   timing first_frame_ns=N        the first frame presented (drawn even headless)
//   timing scene_ns=N name=KEY     each time the active scene changes
//   timing activation_allowed_ns=N name=KEY
//                                  the first frame after a scene load was allowed to activate
//                                  (the loading screen's minimum has passed)
//   timing worst_frame_ns=N name=KEY
//                                  the longest frame (frame start to frame start) in the first
//                                  second after the scene became active
//   timing second=S frames=N presented=M cpu_ms=C
//                                  each second of the real clock: frames run and frames shown
//                                  in it (the battery saver's rate shows here), and the CPU time
//                                  the process (every thread: the GL driver's too) used in it
//   timing frames=N presented=M    at the end: frames run, and frames a window showed (a window
//                                  shows a frame only when something drawn changed)
//   timing atlas_texture_bytes=N largest_decode_bytes=M
//                                  at the end: RGBA bytes of the atlas textures held, and the
//                                  largest pixel buffer one atlas decode held
//   timing atlas name=A bytes=N    at the end: each atlas whose texture is held, with its bytes
//   timing fill_px_per_frame=F draw_calls_per_frame=C drawn_frames=N
//                                  at the end: pixels written and draw calls per drawn frame
//                                  (the canvas and the window together), over the frames drawn
//                                  from one second after the last scene change
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "AppModule.h"
#include "engine/DrawStats.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace {

bool g_report = false;
std::string g_lastScene;
const engine::AsyncOperation* g_allowedReported = nullptr;
struct Watch {
  bool on = false;
  long long since = 0, last = 0, worst = 0;
} g_watch;
struct PerSecond {
  long long start = 0;
  long long frames = 0, presented = 0, cpuNs = 0;
  int second = 0;
} g_second;

long long ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
long long MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }

const bool registered = app::RegisterModule({
    "timings",
    15,  // right after the window
    [](CLI::App& cli, app::Context&) {
      cli.add_flag("--report-timings", g_report, "Print start-up milestones (monotonic clock) on standard output");
    },
    [](app::Context&) {
      if (!g_report) return true;
      engine::Graphics::RequestDraw();
      engine::Graphics::OnNextPresent([] {
        std::printf("timing first_frame_ns=%lld\n", MonotonicNs());
        std::fflush(stdout);
      });
      engine::Engine::AddSystem(engine::Phase::FrameStart, [] {
        const long long now = MonotonicNs();
        if (const engine::AsyncOperation* op = engine::SceneManager::PendingLoad();
            op && op->allowSceneActivation && op != g_allowedReported) {
          g_allowedReported = op;
          std::printf("timing activation_allowed_ns=%lld name=%s\n", now, op->sceneKey().c_str());
        }
        if (g_watch.on) {
          if (now - g_watch.since <= 1000000000LL) {
            g_watch.worst = std::max(g_watch.worst, now - g_watch.last);
            g_watch.last = now;
          } else {
            g_watch.on = false;
            std::printf("timing worst_frame_ns=%lld name=%s\n", g_watch.worst, g_lastScene.c_str());
            // The scene has settled: its frames from here are the ones the fill figures describe.
            engine::DrawStats::Reset();
          }
        }
        if (g_second.start == 0) {
          g_second = {now, engine::Time::frameCount(), engine::Graphics::framesRendered(),
                      ClockNs(CLOCK_PROCESS_CPUTIME_ID), 0};
        } else if (now - g_second.start >= 1000000000LL) {
          const long long frames = engine::Time::frameCount(), presented = engine::Graphics::framesRendered();
          const long long cpu = ClockNs(CLOCK_PROCESS_CPUTIME_ID);
          std::printf("timing second=%d frames=%lld presented=%lld cpu_ms=%lld\n", ++g_second.second,
                      frames - g_second.frames, presented - g_second.presented, (cpu - g_second.cpuNs) / 1000000);
          g_second.start += 1000000000LL;
          g_second.frames = frames;
          g_second.presented = presented;
          g_second.cpuNs = cpu;
        }
        const std::string& name = engine::SceneManager::ActiveSceneName();
        if (name != g_lastScene) {
          g_lastScene = name;
          g_watch = {true, now, now, 0};
          std::printf("timing scene_ns=%lld name=%s\n", now, name.c_str());
        }
        std::fflush(stdout);
      });
      return true;
    },
    [](app::Context&) {
      if (!g_report) return;
      std::printf("timing frames=%lld presented=%lld\n", static_cast<long long>(engine::Time::frameCount()),
                  static_cast<long long>(engine::Graphics::framesRendered()));
      std::printf("timing atlas_texture_bytes=%lld largest_decode_bytes=%lld\n",
                  static_cast<long long>(engine::Sprites::textureBytes()),
                  static_cast<long long>(engine::Sprites::largestDecodeBytes()));
      for (const auto& [name, bytes] : engine::Sprites::texturedAtlases())
        std::printf("timing atlas name=%s bytes=%lld\n", name.c_str(), static_cast<long long>(bytes));
      if (const int64_t drawn = engine::DrawStats::framesCounted(); drawn > 0) {
        const engine::DrawStats::Counts& sum = engine::DrawStats::total();
        std::printf("timing fill_px_per_frame=%.0f draw_calls_per_frame=%.1f drawn_frames=%lld\n",
                    sum.pixels / double(drawn), double(sum.drawCalls) / double(drawn), static_cast<long long>(drawn));
      }
      std::fflush(stdout);
    },
    nullptr,
});

}  // namespace
