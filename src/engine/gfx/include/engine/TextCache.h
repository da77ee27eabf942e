#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// TTF fonts by file name in the asset folder's fonts/ ("OpenSans-Regular" or
// "OpenSans-Regular.ttf"), opened once per size. A font that cannot be opened logs one error
// naming it; text in it draws nothing.
class Fonts {
 public:
  static TTF_Font* Get(std::string_view name, int size);
  static bool Exists(std::string_view name);
  static const std::string& defaultName();
  static void SetDefault(std::string name);
  // Real metrics of a font, for TextLayout; empty functions when the font is missing.
  static TextMetrics Metrics(std::string_view name);
  static void Clear();
};

// What a piece of text looks like; equal specs draw the same pixels.
struct TextSpec {
  std::string text;
  std::string font;
  int size = 32;
  Color color = Color::White();
  float boxWidth = 0.f;   // 0: no wrapping and no box
  float boxHeight = 0.f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  std::string Key() const;
};

// A rasterised text: the texture covers the laid-out lines, placed at `offset` inside the box.
struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  Vec2 offset{};
  TextLayoutResult layout;
};

// Rasterised texts by spec, so text that does not change costs one lookup per frame. Entries
// that were not drawn for a while are freed at the end of a frame.
class TextCache {
 public:
  // nullptr when the font is missing or the text is empty.
  static const TextImage* Get(SDL_Renderer* renderer, const TextSpec& spec);
  // How many texts were rasterised since start (a draw from the cache does not count).
  static int64_t rasterCount();
  static size_t size();
  static void EndFrame();
  static void Clear();
};

}  // namespace engine
