// --report-timings: start-up milestones on standard output, as CLOCK_MONOTONIC nanoseconds, so
// scripts/bench can set them beside the time it started the process:
//   timing first_frame_ns=N        the first frame presented (drawn even headless)
//   timing scene_ns=N name=KEY     each time the active scene changes
//   timing frames=N presented=M    at the end: frames run, and frames a window showed (a window
//                                  shows a frame only when something drawn changed)
#include <time.h>

#include <cstdio>
#include <string>

#include "AppModule.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

bool g_report = false;
std::string g_lastScene;

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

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
        const std::string& name = engine::SceneManager::ActiveSceneName();
        if (name == g_lastScene) return;
        g_lastScene = name;
        std::printf("timing scene_ns=%lld name=%s\n", MonotonicNs(), name.c_str());
        std::fflush(stdout);
      });
      return true;
    },
    [](app::Context&) {
      if (!g_report) return;
      std::printf("timing frames=%lld presented=%lld\n", static_cast<long long>(engine::Time::frameCount()),
                  static_cast<long long>(engine::Graphics::framesRendered()));
      std::fflush(stdout);
    },
    nullptr,
});

}  // namespace
