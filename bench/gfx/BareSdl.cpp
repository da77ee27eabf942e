// The same 300 sprites as the benchmark scene, drawn with plain SDL calls and nothing else:
// offscreen video, the software renderer, a 720x1280 target texture copied into the window.
// Usage: tessary_gfx_bare_sdl FRAMES
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BenchLayout.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  int frames = argc > 1 ? std::atoi(argv[1]) : 100;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  SDL_Texture* canvas =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 720, 1280);
  std::string dir = std::string(TESSARY_BENCH_ASSET_DIR) + "/atlases/";
  std::ifstream in(dir + "items.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json atlas = nlohmann::json::parse(text.str(), nullptr, false);
  if (atlas.is_discarded()) return 1;
  // Each frame as the whole frame's size and the transparent margins trimmed from it (none
  // when the atlas stores it whole): only the stored pixels are copied, where they lie in it.
  struct Frame {
    int x, y, w, h, l, t, r, b;
  };
  std::map<std::string, Frame> frames_by_name;
  for (const auto& s : atlas["sprites"]) {
    const nlohmann::json trim = s.value("trim", nlohmann::json::object());
    frames_by_name[s["name"]] = {s["x"], s["y"], s["w"], s["h"], trim.value("l", 0), trim.value("t", 0),
                                 trim.value("r", 0), trim.value("b", 0)};
  }
  SDL_Surface* surface = IMG_Load((dir + "items.png").c_str());
  if (!surface) return 1;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_Rect src[benchlayout::kSprites];
  SDL_FRect dst[benchlayout::kSprites];
  SDL_FPoint centre[benchlayout::kSprites];
  for (int i = 0; i < benchlayout::kSprites; ++i) {
    const Frame& f = frames_by_name[benchlayout::SpriteName(i)];
    src[i] = {f.x, f.y, f.w - f.l - f.r, f.h - f.t - f.b};
    float x, y;
    benchlayout::SpriteCentre(i, x, y);
    float h = benchlayout::kSpriteSize * 0.5f;
    const float kx = benchlayout::kSpriteSize / float(f.w), ky = benchlayout::kSpriteSize / float(f.h);
    dst[i] = {x - h + f.l * kx, y - h + f.t * ky, benchlayout::kSpriteSize - (f.l + f.r) * kx,
              benchlayout::kSpriteSize - (f.t + f.b) * ky};
    centre[i] = {h - f.l * kx, h - f.t * ky};
  }
  SDL_FRect screen{0, 0, 720, 1280};
  for (int f = 0; f < frames + 1; ++f) {  // one extra, as the engine scene draws one at build
    SDL_PumpEvents();
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < benchlayout::kSprites; ++i) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_RenderCopyExF(renderer, tex, &src[i], &dst[i], 0.0, &centre[i], SDL_FLIP_NONE);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderClear(renderer);
    SDL_RenderCopyF(renderer, canvas, nullptr, &screen);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyTexture(canvas);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
