// The window: a portrait, resizable window on desktop, or the offscreen software renderer when
// headless. Sprites, fonts and sounds are released with it.
#include <cstdio>

#include "AppModule.h"

#include "core/Contains.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "engine/TextCache.h"

namespace {

// The defaults have the 9:16 shape of the 720 by 1280 loading screen backdrop: 720 * 0.625 = 450
// and 1280 * 0.625 = 800.
struct WindowOptions {
  int width = 450;
  int height = 800;
  bool noVsync = false;
  bool checkIdle = false;
};
WindowOptions g_options;

const bool registered = app::RegisterModule({
    "window",
    10,
    [](CLI::App& cli, app::Context&) {
      cli.add_option("--window-width", g_options.width, "Window width in pixels (desktop)")->check(app::FiniteIn(1, 16384));
      cli.add_option("--window-height", g_options.height, "Window height in pixels (desktop)")
          ->check(app::FiniteIn(1, 16384));
      cli.add_flag("--no-vsync", g_options.noVsync, "Cap at 60 fps by sleeping instead of waiting for vsync");
      cli.add_flag("--check-idle", g_options.checkIdle,
                   "Draw every frame a window would skip as unchanged and compare it with the last shown one; "
                   "a difference fails the run");
    },
    [](app::Context& ctx) {
      engine::GraphicsConfig config;
      config.headless = ctx.headless;
      config.drawEveryFrame = !ctx.headless;
      config.windowWidth = g_options.width;
      config.windowHeight = g_options.height;
      config.vsync = !g_options.noVsync;
      config.checkIdle = g_options.checkIdle;
      // The sound library opens on a worker as the second frame starts (posted from the first
      // frame's start), as libcurl does: the first frame does not wait for it, and the first
      // sound waits for it only if it comes before the worker is done.
      engine::Engine::Post([] { engine::Engine::Post([] { engine::Audio::OpenLibraryInBackground(); }); });
      if (!engine::Graphics::Init(config)) return false;
      // The stored battery saver holds from the first frame: the start and loading screens too,
      // not only from when the settings dialog is built in the game scene.
      engine::Graphics::SetBatterySaver(Contains::IsBatteryOn());
      return true;
    },
    [](app::Context& ctx) {
      if (g_options.checkIdle) {
        const int64_t failures = engine::Graphics::idleCheckFailures();
        std::printf("idle check: %lld frames presented, %lld unchanged frames compared, %lld differed\n",
                    static_cast<long long>(engine::Graphics::framesRendered()),
                    static_cast<long long>(engine::Graphics::idleFramesChecked()), static_cast<long long>(failures));
        if (failures > 0) ctx.exitCode = 1;
      }
      engine::Graphics::Shutdown();
      engine::Fonts::Clear();
      engine::Sprites::Clear();
      engine::Audio::Shutdown();
    },
    nullptr,
});

}  // namespace
