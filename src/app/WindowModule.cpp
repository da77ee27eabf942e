// The window: a portrait, resizable window on desktop, or the offscreen software renderer when
// headless. Sprites, fonts and sounds are released with it.
#include "AppModule.h"

#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "engine/TextCache.h"

namespace {

struct WindowOptions {
  int width = 450;
  int height = 800;
  bool noVsync = false;
};
WindowOptions g_options;

const bool registered = app::RegisterModule({
    "window",
    10,
    [](CLI::App& cli, app::Context&) {
      cli.add_option("--window-width", g_options.width, "Window width in pixels (desktop)")->check(CLI::PositiveNumber);
      cli.add_option("--window-height", g_options.height, "Window height in pixels (desktop)")
          ->check(CLI::PositiveNumber);
      cli.add_flag("--no-vsync", g_options.noVsync, "Cap at 60 fps by sleeping instead of waiting for vsync");
    },
    [](app::Context& ctx) {
      engine::GraphicsConfig config;
      config.headless = ctx.headless;
      config.drawEveryFrame = !ctx.headless;
      config.windowWidth = g_options.width;
      config.windowHeight = g_options.height;
      config.vsync = !g_options.noVsync;
      return engine::Graphics::Init(config);
    },
    [](app::Context&) {
      engine::Graphics::Shutdown();
      engine::Fonts::Clear();
      engine::Sprites::Clear();
      engine::Audio::Shutdown();
    },
    nullptr,
});

}  // namespace
