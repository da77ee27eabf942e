#pragma once

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"

namespace gfxtest {

// A headless world with the offscreen software renderer open.
class GfxWorld : public engine::testing::HeadlessWorld {
 public:
  GfxWorld() { ok = engine::Graphics::Init({}); }
  ~GfxWorld() {
    engine::Graphics::Shutdown();
    engine::Sprites::Clear();
  }
  bool ok = false;
  std::array<uint8_t, 4> Pixel(int x, int y) {
    std::vector<uint8_t> px;
    if (!engine::Graphics::ReadCanvas(px)) return {0, 0, 0, 0};
    size_t i = (size_t(y) * engine::Screen::kCanvasWidth + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
};

// A folder of its own for the running test (CTest runs tests in parallel processes).
inline std::string OutputDir(const std::string& sub) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path p = std::filesystem::path(TESSARY_TEST_OUTPUT_DIR) / sub;
  if (info && sub != "showcase") p /= std::string(info->test_suite_name()) + "." + info->name();
  std::filesystem::create_directories(p);
  return p.string();
}

// Writes a 64x32 atlas: "red" (0,0 32x32, opaque red) and "green" (32,0 32x32, opaque green),
// pivot centre, ppu 32 (one world unit = one sprite).
inline std::string WriteTestAtlas(const std::string& dir, const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  IMG_SavePNG(s, (dir + "/" + name + ".png").c_str());
  SDL_FreeSurface(s);
  std::ofstream(dir + "/" + name + ".json")
      << R"({"image":")" << name << R"(.png","width":64,"height":32,"sprites":[)"
      << R"({"name":")" << name << R"(_red","x":0,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":32},)"
      << R"({"name":")" << name << R"(_green","x":32,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":32}]})";
  return dir + "/" + name + ".json";
}

// A mono 16-bit PCM WAV of silence lasting `seconds`.
inline std::string WriteWav(const std::string& path, float seconds, int rate = 22050) {
  uint32_t samples = uint32_t(seconds * rate);
  uint32_t data = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  std::vector<char> zeros(data, 0);
  f.write(zeros.data(), std::streamsize(zeros.size()));
  return path;
}

}  // namespace gfxtest
