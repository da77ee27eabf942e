#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
union SDL_Event;

namespace engine {

struct GraphicsConfig {
  // Headless: the offscreen video driver (unless SDL_VIDEODRIVER names another) and the
  // software renderer, with a window the canvas's size, so a frame renders the same anywhere.
  bool headless = true;
  int windowWidth = 450;   // desktop window; portrait, resizable
  int windowHeight = 800;
  std::string title = "Tessary";
  bool vsync = true;
  int maxFps = 60;         // cap when vsync is off or not honoured
  // False: a frame is drawn only when someone asks for it (RequestDraw). Headless runs of the
  // game draw only for screenshots, since drawing costs far more than a frame's update.
  bool drawEveryFrame = true;
  // A debugging aid against a change that does not count in DrawRevision (the window would
  // keep showing the old picture): every frame that would be skipped as unchanged is drawn
  // anyway and compared with the last presented picture; a difference is an error naming the
  // frame (idleCheckFailures). Headless, it also draws every changed frame, as a window does.
  bool checkIdle = false;
};

// The window, the SDL renderer and the 720x1280 canvas texture every frame is drawn into. Init
// hooks the window's events into the frame's input step and drawing into its render step.
class Graphics {
 public:
  static bool Init(const GraphicsConfig& config = {});
  static void Shutdown();
  static bool IsOpen();

  static SDL_Renderer* renderer();
  static SDL_Window* window();
  static bool isSoftware();
  static bool isHeadless();
  // False when frames are drawn only on request (headless runs draw for screenshots).
  static bool drawsEveryFrame();
  static const std::string& rendererName();

  // Draws the world (through Camera::main) and the canvases into the canvas texture and shows
  // it letterboxed in the window. Frame-rate pacing follows unless headless. A window shows a
  // frame only when DrawRevision moved since the last one it presented (or the window was
  // exposed, resized or restored); otherwise the frame is only paced.
  static void RenderFrame();
  // Makes the next render step draw even when drawEveryFrame is off.
  static void RequestDraw();
  // Runs once, right after the next frame is presented (start-up measurements).
  static void OnNextPresent(std::function<void()> fn);
  // Writes the last drawn canvas as a 720x1280 PNG. False (and an error line) on failure.
  static bool SaveCanvasPng(const std::string& path);
  // Reads the last drawn canvas as RGBA bytes, row by row (tests).
  static bool ReadCanvas(std::vector<uint8_t>& rgba);
  static int64_t framesRendered();  // frames presented
  // With checkIdle: frames compared with the last presented picture, and those that differed.
  static int64_t idleFramesChecked();
  static int64_t idleCheckFailures();
  static void SetClearColor(Color c);
  // Battery saver: a window runs at 30 fps while no finger (or mouse button) is down, and at
  // the full rate while one is and for 2 s after; game time follows the real clock either way,
  // and a press cuts the slow frame's wait short. Headless runs keep their fixed step.
  static void SetBatterySaver(bool on);
  static bool batterySaver();
  // True while the saver holds the window to the lower rate.
  static bool slowedByBatterySaver();

  // Handles one SDL event the way the input step does (tests feed events through it).
  static void HandleEvent(const SDL_Event& event);
  static void PumpEvents();
  static bool windowHidden();
};

}  // namespace engine
