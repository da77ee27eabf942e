#include "engine/Graphics.h"

#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawRevision.h"
#include "engine/DrawStats.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/FramePacer.h"
#include "engine/GfxSystems.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Storage.h"
#include "engine/TextCache.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct State {
  GraphicsConfig config;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;
  std::string rendererName;
  bool software = false;
  bool hidden = false;
  bool vsync = false;
  SystemId inputSystem = 0, renderSystem = 0;
  int64_t frames = 0;
  FramePacer pacer;
  Color clear{0.f, 0.f, 0.f, 1.f};
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  bool mouseDown = false;
  // Battery saver: the window runs at kSaverFps while no finger is down, at the full rate
  // while one is and for kSaverHoldSeconds after it lifts (counted from the last touch).
  bool batterySaver = false;
  Uint64 lastTouch = 0;
  bool drawRequested = false;
  std::function<void()> afterPresent;
  // Idle frames: the draw revision of the frame last presented; a present is owed whatever the
  // revision (the window was exposed, resized, restored or its targets were reset).
  uint64_t presentedRevision = 0;
  bool mustPresent = true;
  // checkIdle: the presented picture (read from the canvas texture on the first idle frame after
  // a present), the picture of an idle frame, and the counts.
  std::vector<uint8_t> baseline, scratch;
  bool baselineStale = true;
  int64_t idleChecked = 0, idleFailures = 0;
};
State& S() {
  static State s;
  return s;
}

Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); }

constexpr int kSaverFps = 30;
constexpr Uint64 kSaverHoldSeconds = 2;

// The engine's pointer (whatever fed it: SDL, the automation driver) or a press SDL has seen.
bool PointerHeld() { return Input::GetPointer() || S().fingerDown || S().mouseDown; }

// Window coordinates to renderer output pixels (they differ on high-density displays).
Vec2 ToScreen(float wx, float wy) {
  // The defaults and the max with 1 keep the division valid when a window reports no size. With an
  // 800-wide window and 1600 output pixels, x = 100 maps to 200.
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(S().window, &ww, &wh);
  SDL_GetRendererOutputSize(S().renderer, &ow, &oh);
  return {wx * float(ow) / float(std::max(ww, 1)), wy * float(oh) / float(std::max(wh, 1))};
}

// Screen keeps its previous size when there is no renderer or the query fails.
void UpdateSize() {
  int w = 0, h = 0;
  if (S().renderer && SDL_GetRendererOutputSize(S().renderer, &w, &h) == 0) Screen::SetSize(w, h);
}

}  // namespace

bool Graphics::Init(const GraphicsConfig& config) {
  if (IsOpen()) Shutdown();
  auto& s = S();
  s.config = config;
  if (config.headless) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The window surface is plain memory: no GPU driver is probed (and loaded) for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("Video could not start: ") + SDL_GetError());
    return false;
  }
  int w = config.headless ? Screen::kCanvasWidth : config.windowWidth;
  int h = config.headless ? Screen::kCanvasHeight : config.windowHeight;
  Uint32 flags = config.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!s.window) {
    LogError(std::string("Window could not open: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  if (!config.headless) {
    Uint32 rf = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    s.renderer = SDL_CreateRenderer(s.window, -1, rf);
  }
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!s.renderer) {
    LogError(std::string("Renderer could not start: ") + SDL_GetError());
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.renderer, &info);
  s.rendererName = info.name ? info.name : "";
  s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || s.rendererName == "software";
  s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  s.canvas = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               Screen::kCanvasWidth, Screen::kCanvasHeight);
  if (!s.canvas) {
    LogError(std::string("Canvas texture could not be made: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_SetTextureBlendMode(s.canvas, SDL_BLENDMODE_NONE);
  UpdateSize();
  s.hidden = false;
  s.frames = 0;
  s.pacer.Reset();
  s.fingerDown = s.mouseDown = false;
  s.lastTouch = 0;
  s.mustPresent = true;
  s.baselineStale = true;
  s.idleChecked = s.idleFailures = 0;
  s.inputSystem = Engine::AddSystem(Phase::Input, [] { PumpEvents(); });
  s.renderSystem = Engine::AddSystem(Phase::Render, [] { RenderFrame(); });
  GfxSystems::Ensure();
  Log("Renderer: " + s.rendererName + (s.software ? " (software)" : " (accelerated)"));
  return true;
}

// The order matters: the systems are removed first so that no frame runs on dead handles, then the
// textures go before the renderer they belong to, and the renderer before its window. With nothing
// open it returns at once, so a second call is harmless.
void Graphics::Shutdown() {
  auto& s = S();
  if (!s.window && !s.renderer) return;
  if (s.inputSystem) Engine::RemoveSystem(s.inputSystem);
  if (s.renderSystem) Engine::RemoveSystem(s.renderSystem);
  s.inputSystem = s.renderSystem = 0;
  TextCache::Clear();
  Sprites::ReleaseTextures();
  if (s.canvas) SDL_DestroyTexture(s.canvas);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.canvas = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
  Screen::Reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Graphics::IsOpen() { return S().renderer != nullptr; }
SDL_Renderer* Graphics::renderer() { return S().renderer; }
SDL_Window* Graphics::window() { return S().window; }
bool Graphics::isSoftware() { return S().software; }
bool Graphics::isHeadless() { return S().config.headless; }
bool Graphics::drawsEveryFrame() { return S().config.drawEveryFrame; }
const std::string& Graphics::rendererName() { return S().rendererName; }
int64_t Graphics::framesRendered() { return S().frames; }
void Graphics::SetClearColor(Color c) { DrawRevision::Assign(S().clear, c); }
bool Graphics::windowHidden() { return S().hidden; }
void Graphics::RequestDraw() { S().drawRequested = true; }
void Graphics::SetBatterySaver(bool on) { S().batterySaver = on; }
bool Graphics::batterySaver() { return S().batterySaver; }

bool Graphics::slowedByBatterySaver() {
  auto& s = S();
  if (!s.batterySaver || s.config.headless) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (PointerHeld()) {
    s.lastTouch = now;
    return false;
  }
  return s.lastTouch == 0 || now - s.lastTouch >= kSaverHoldSeconds * SDL_GetPerformanceFrequency();
}

// There is one slot: a second call before the next present replaces the first callback.
void Graphics::OnNextPresent(std::function<void()> fn) { S().afterPresent = std::move(fn); }

namespace {

// The canvas rows that opaque world drawables cover from edge to edge this frame, as
// [first, end) pairs in order, merged. Rectangles on the same rows (the tiles of one layer)
// join when they overlap by a pixel; each is taken a pixel short at its ends, since a copy to a
// fractional rectangle may leave its last row or column unwritten.
const std::vector<std::pair<int, int>>& CoveredRows(const Camera& cam, const std::vector<Renderer2D*>& world) {
  static std::vector<Rect> opaque;
  static std::vector<std::pair<float, float>> spans;
  static std::vector<std::pair<int, int>> rows;
  opaque.clear();
  rows.clear();
  for (Renderer2D* d : world) {
    Rect r;
    if (d->OpaqueCanvasRect(cam, r)) opaque.push_back(r);
  }
  const float width = float(Screen::kCanvasWidth);
  for (const Rect& a : opaque) {
    const int first = std::max(0, int(std::ceil(a.y)));
    const int end = std::min(Screen::kCanvasHeight, int(std::floor(a.yMax())) - 1);
    if (end <= first) continue;
    spans.clear();
    for (const Rect& b : opaque)
      if (b.y == a.y && b.height == a.height)
        spans.emplace_back(b.x <= 0.f ? b.x : b.x + 1.f, b.xMax() >= width ? b.xMax() : b.xMax() - 1.f);
    std::sort(spans.begin(), spans.end());
    float reach = 0.f;
    for (const auto& [from, to] : spans) {
      if (from > reach) break;
      reach = std::max(reach, to);
    }
    if (reach >= width) rows.emplace_back(first, end);
  }
  std::sort(rows.begin(), rows.end());
  size_t kept = 0;
  for (const auto& r : rows) {
    if (kept > 0 && r.first <= rows[kept - 1].second) rows[kept - 1].second = std::max(rows[kept - 1].second, r.second);
    else rows[kept++] = r;
  }
  rows.resize(kept);
  return rows;
}

// Draws the world and the canvases into the canvas texture (the render target is left on it).
void DrawCanvas() {
  auto& s = S();
  SDL_SetRenderTarget(s.renderer, s.canvas);
  const Camera* cam = Camera::main();
  static const std::vector<Renderer2D*> none;
  const std::vector<Renderer2D*>& world = cam ? Renderer2D::DrawOrder() : none;
  Color bg = cam ? cam->backgroundColor() : s.clear;
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(s.renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  // The background colour goes only where no opaque backdrop will be drawn.
  static const std::vector<std::pair<int, int>> noRows;
  const std::vector<std::pair<int, int>>& covered = cam ? CoveredRows(*cam, world) : noRows;
  if (covered.empty()) {
    SDL_RenderClear(s.renderer);
    DrawStats::Count(s.renderer, nullptr);
  } else {
    int from = 0;
    auto fill = [&](int to) {
      if (to <= from) return;
      SDL_Rect band{0, from, Screen::kCanvasWidth, to - from};
      SDL_RenderFillRect(s.renderer, &band);
      SDL_FRect counted{0.f, float(from), float(Screen::kCanvasWidth), float(to - from)};
      DrawStats::Count(s.renderer, &counted);
    };
    for (const auto& [first, end] : covered) {
      fill(first);
      from = end;
    }
    fill(Screen::kCanvasHeight);
  }
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  RenderContext ctx;
  ctx.renderer = s.renderer;
  ctx.camera = cam;
  const int over = SortingLayers::FirstOverCanvases();
  std::size_t next = 0;
  for (; next < world.size() && (over < 0 || world[next]->sortingLayerIndex() < over); ++next) world[next]->Draw(ctx);
  Canvas::DrawAll(ctx);
  SDL_RenderSetClipRect(s.renderer, nullptr);
  for (; next < world.size(); ++next) world[next]->Draw(ctx);
  TextCache::EndFrame();
  Sprites::EndDrawnFrame();
}

// A frame the window skips as unchanged, drawn anyway and held against the presented picture.
void CheckIdleFrame() {
  auto& s = S();
  if (s.baselineStale) {
    // The canvas texture still holds the picture last presented.
    if (!Graphics::ReadCanvas(s.baseline)) return;
    s.baselineStale = false;
  }
  DrawCanvas();
  DrawStats::EndFrame();
  if (!Graphics::ReadCanvas(s.scratch)) return;
  ++s.idleChecked;
  if (s.scratch == s.baseline) return;
  ++s.idleFailures;
  if (s.idleFailures <= 20)
    LogError("idle check: frame " + std::to_string(Time::frameCount()) + " at " + std::to_string(Time::time()) +
             " s draws a different picture, but nothing changed the draw revision since the last presented frame");
  // Reported once: the new picture stands as presented from here.
  s.baseline.swap(s.scratch);
}

// A press waits in SDL's queue (not yet in ours).
bool PressPending() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0 ||
         SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN) > 0;
}

// Holds the window to the frame-rate cap when vsync does not (or cannot), and on frames that
// present nothing (no vsync wait then), on the pacer's schedule (a late wake shortens the next
// wait instead of slowing the rate). With the battery saver's lower rate the wait is cut
// short by a press, so the frame that handles it starts at once and the full rate is back.
void Pace(bool presented) {
  auto& s = S();
  if (s.config.headless) return;
  const int fullFps = s.config.maxFps > 0 ? s.config.maxFps : 60;
  const int fps = Graphics::slowedByBatterySaver() ? std::min(fullFps, kSaverFps) : fullFps;
  const bool slowed = fps < fullFps;
  if (presented && s.vsync && s.config.maxFps <= 0 && !slowed) {
    s.pacer.Reset();  // vsync paces these frames
    return;
  }
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / Uint64(std::max(1, fps));
  const Uint64 due = s.pacer.Due(period);
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due) break;
    // Whole milliseconds, rounded down: a frame may start up to one early, the schedule stays.
    const Uint32 ms = Uint32((due - now) * 1000 / freq);
    if (ms == 0) break;
    SDL_Delay(slowed ? std::min<Uint32>(ms, 4) : ms);
    if (slowed && PressPending()) {
      s.pacer.StartedEarly(SDL_GetPerformanceCounter());
      return;
    }
  }
  s.pacer.Started(SDL_GetPerformanceCounter(), period);
}

}  // namespace

void Graphics::RenderFrame() {
  auto& s = S();
  if (!s.renderer) return;
  if ((s.hidden || Application::isPaused()) && !s.config.headless) {
    // Hidden or in the background: sleep instead of spinning until the window comes back.
    SDL_Delay(50);
    s.mustPresent = true;
    return;
  }
  const bool drawsAlways = s.config.drawEveryFrame || s.config.checkIdle;
  if (!drawsAlways && !s.drawRequested) return;
  const uint64_t revision = DrawRevision::current();
  if (drawsAlways && !s.drawRequested && !s.mustPresent && revision == s.presentedRevision) {
    if (s.config.checkIdle) CheckIdleFrame();
    Pace(false);
    return;
  }
  s.drawRequested = false;
  s.mustPresent = false;
  // Taken before drawing: a change made while drawing counts for the next frame.
  s.presentedRevision = revision;
  DrawCanvas();
  s.baselineStale = true;

  SDL_SetRenderTarget(s.renderer, nullptr);
  Rect box = Screen::Letterbox(Screen::width(), Screen::height());
  // The canvas is copied without blending: where it covers the whole window (a window of the
  // canvas's shape) there are no bars to clear.
  if (box.x > 0.f || box.y > 0.f || box.xMax() < float(Screen::width()) || box.yMax() < float(Screen::height())) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    DrawStats::Count(s.renderer, nullptr);
  }
  SDL_FRect dst{box.x, box.y, box.width, box.height};
  SDL_RenderCopyF(s.renderer, s.canvas, nullptr, &dst);
  DrawStats::Count(s.renderer, &dst);
  DrawStats::EndFrame();
  SDL_RenderPresent(s.renderer);
  if (s.afterPresent) std::exchange(s.afterPresent, nullptr)();
  ++s.frames;
  Pace(true);
}

int64_t Graphics::idleFramesChecked() { return S().idleChecked; }
int64_t Graphics::idleCheckFailures() { return S().idleFailures; }

bool Graphics::ReadCanvas(std::vector<uint8_t>& rgba) {
  auto& s = S();
  if (!s.renderer || !s.canvas) return false;
  // Four bytes per pixel, in rows without padding. The buffer is resized before the read, so on a
  // read error it no longer holds its earlier contents.
  rgba.assign(size_t(Screen::kCanvasWidth) * Screen::kCanvasHeight * 4, 0);
  // The caller's render target is put back afterwards, because a read may happen while something
  // else is being drawn to.
  SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.canvas);
  int rc = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), Screen::kCanvasWidth * 4);
  SDL_SetRenderTarget(s.renderer, previous);
  if (rc != 0) LogError(std::string("Could not read the canvas: ") + SDL_GetError());
  return rc == 0;
}

namespace {
// An SDL stream that appends to a byte vector: the PNG is made in memory and written to its
// file by Storage, whose every failed write (a full disk, /dev/full) is reported. The stdio
// stream the image library opens itself drops the error of its last flush, so a PNG cut short
// used to pass for written.
size_t AppendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const uint8_t*>(data);
  bytes->insert(bytes->end(), p, p + size * count);
  return count;
}
Sint64 BytesSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size()); }
Sint64 BytesSeek(SDL_RWops* rw, Sint64, int) { return BytesSize(rw); }
int BytesClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}
}  // namespace

bool Graphics::SaveCanvasPng(const std::string& path) {
  std::vector<uint8_t> px;
  if (!ReadCanvas(px)) {
    LogError("Could not write screenshot " + path + ": the canvas could not be read");
    return false;
  }
  // Every pixel of the canvas is opaque: the clear colour is drawn first.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), Screen::kCanvasWidth, Screen::kCanvasHeight, 32,
                                                         Screen::kCanvasWidth * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surf) {
    LogError("Could not write screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  std::vector<uint8_t> png;
  int rc = -1;
  if (SDL_RWops* rw = SDL_AllocRW()) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->write = AppendBytes;
    rw->size = BytesSize;
    rw->seek = BytesSeek;
    rw->close = BytesClose;
    std::lock_guard codec(ImageCodecLock());
    rc = IMG_SavePNG_RW(surf, rw, 1);
  }
  SDL_FreeSurface(surf);
  if (rc != 0) {
    LogError("Could not write screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  // Storage logs the reason of a failed write.
  if (!Storage::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
    LogError("Could not write screenshot " + path);
    return false;
  }
  return true;
}

void Graphics::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Graphics::HandleEvent(const SDL_Event& e) {
  auto& s = S();
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::Pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::Pause(false);
      s.mustPresent = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      s.mustPresent = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSize();
          s.mustPresent = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!s.config.headless) {
            s.hidden = true;
            Application::Pause(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's contents may be gone (uncovered, restored): show the picture again.
          s.mustPresent = true;
          if (s.hidden) {
            s.hidden = false;
            Application::Pause(false);
          }
          break;
        default:
          break;
      }
      break;
    // Mouse events that SDL synthesises from touches are ignored: fingers are read directly.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        s.mouseDown = true;
        s.lastTouch = SDL_GetPerformanceCounter();
        Input::InjectPointerDown(ToScreen(float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        s.mouseDown = false;
        s.lastTouch = SDL_GetPerformanceCounter();
        Input::InjectPointerUp(ToScreen(float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectPointerMove(ToScreen(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (!s.fingerDown) {
        s.fingerDown = true;
        s.finger = e.tfinger.fingerId;
        s.lastTouch = SDL_GetPerformanceCounter();
        Input::InjectPointerDown({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
      }
      break;
    case SDL_FINGERMOTION:
      if (s.fingerDown && e.tfinger.fingerId == s.finger)
        Input::InjectPointerMove({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
      break;
    case SDL_FINGERUP:
      if (s.fingerDown && e.tfinger.fingerId == s.finger) {
        s.fingerDown = false;
        s.lastTouch = SDL_GetPerformanceCounter();
        Input::InjectPointerUp({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
      }
      break;
    case SDL_TEXTINPUT:
      EventSystem::InjectText(e.text.text);
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: EventSystem::InjectKey(EditKey::Backspace); break;
        case SDLK_DELETE: EventSystem::InjectKey(EditKey::Delete); break;
        case SDLK_LEFT: EventSystem::InjectKey(EditKey::Left); break;
        case SDLK_RIGHT: EventSystem::InjectKey(EditKey::Right); break;
        case SDLK_HOME: EventSystem::InjectKey(EditKey::Home); break;
        case SDLK_END: EventSystem::InjectKey(EditKey::End); break;
        case SDLK_TAB: EventSystem::InjectKey(EditKey::Tab); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: EventSystem::InjectKey(EditKey::Submit); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: EventSystem::InjectKey(EditKey::Cancel); break;
        default: break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
