/*
 * Opens fonts through SDL_ttf and turns text requests into cached textures. Fonts::Metrics
 * supplies the measuring functions that TextLayout needs; TextCache::Get parses and lays out the
 * text, renders its pieces onto one surface and stores the texture under TextSpec::Key. Fonts and
 * textures live in two process-wide registries that take no locks. EndFrame advances the frame
 * count by which unused entries age.
 */
#include "engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/DrawRevision.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace engine {
namespace {

// Open fonts are kept per file and size, but a failed file is recorded by name alone, so one
// failure stops further opening attempts at other sizes until Fonts::Clear.
struct FontRegistry {
  bool ttfReady = false;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::set<std::string> missing;
  std::string defaultName = "OpenSans-Regular";
};
// Never destroyed: fonts and textures stay reachable until the process ends, and nothing
// touches a destroyed registry from another static destructor.
FontRegistry& Fr() {
  static auto* r = new FontRegistry;
  return *r;
}

std::string FileName(std::string_view name) {
  std::string n(name.empty() ? Fr().defaultName : std::string(name));
  // The length test keeps size() - 4 from wrapping below zero on short names.
  if (n.size() < 4 || n.compare(n.size() - 4, 4, ".ttf") != 0) n += ".ttf";
  return n;
}

struct CacheEntry {
  TextImage image;
  // An SDL texture works only with the renderer that created it, so a hit must match this too.
  SDL_Renderer* owner = nullptr;
  int64_t lastUsed = 0;
};
struct Cache {
  std::unordered_map<std::string, CacheEntry> entries;
  int64_t frame = 0;
  int64_t rasterised = 0;
};
Cache& C() {
  static auto* c = new Cache;
  return *c;
}
void Free(CacheEntry& e) {
  if (e.image.texture) SDL_DestroyTexture(e.image.texture);
  e.image.texture = nullptr;
}

// An entry last used in frame 100 is dropped when the count reaches 401.
constexpr int64_t kEvictAfterFrames = 300;

}  // namespace

// Starts SDL_ttf on first use and tries again on the next call if that fails. The registry owns
// the returned font: callers must not close it, and it is valid until Fonts::Clear.
TTF_Font* Fonts::Get(std::string_view name, int size) {
  auto& r = Fr();
  if (!r.ttfReady) {
    if (TTF_Init() != 0) {
      LogError(std::string("Text renderer could not start: ") + TTF_GetError());
      return nullptr;
    }
    r.ttfReady = true;
  }
  std::string file = FileName(name);
  // Clamped before the key is built, so requests for 600 and 1000 share the font at 512.
  size = std::clamp(size, 1, 512);
  auto key = std::make_pair(file, size);
  if (auto it = r.open.find(key); it != r.open.end()) return it->second;
  if (r.missing.count(file)) return nullptr;
  std::string path = Storage::AssetPath("fonts/" + file);
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    r.missing.insert(file);
    LogError("Font not found or unreadable: " + file + " (" + TTF_GetError() + ")");
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  r.open[key] = font;
  return font;
}

// Checks only that the file is there; Get can still fail to open it.
bool Fonts::Exists(std::string_view name) { return Storage::Exists(Storage::AssetPath("fonts/" + FileName(name))); }

const std::string& Fonts::defaultName() { return Fr().defaultName; }
void Fonts::SetDefault(std::string name) { DrawRevision::Assign(Fr().defaultName, std::move(name)); }

TextMetrics Fonts::Metrics(std::string_view name) {
  // Opening size 16 is a probe: on failure the functions stay empty, which callers detect by
  // testing width.
  if (!Get(name, 16)) return {};
  std::string n(name);
  TextMetrics m;
  // The functions hold a copy of the name and look the font up on each call, so they keep no font
  // pointer that Clear could close.
  m.width = [n](std::string_view text, int size) -> float {
    TTF_Font* f = Fonts::Get(n, size);
    int w = 0, h = 0;
    if (!f || text.empty()) return 0.f;
    TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return float(w);
  };
  m.lineHeight = [n](int size) -> float {
    TTF_Font* f = Fonts::Get(n, size);
    return f ? float(TTF_FontLineSkip(f)) : float(size);
  };
  m.ascent = [n](int size) -> float {
    TTF_Font* f = Fonts::Get(n, size);
    return f ? float(TTF_FontAscent(f)) : float(size);
  };
  return m;
}

// Fonts must be closed before TTF_Quit. Forgetting the missing files gives them another chance,
// and the next Get starts SDL_ttf again.
void Fonts::Clear() {
  TextCache::Clear();
  auto& r = Fr();
  for (auto& [k, f] : r.open) TTF_CloseFont(f);
  r.open.clear();
  r.missing.clear();
  if (r.ttfReady) TTF_Quit();
  r.ttfReady = false;
}

std::string TextSpec::Key() const {
  char buf[160];
  // Box sizes are rounded to a tenth, so widths 100.01 and 100.04 share an image. The text goes
  // last, where a '|' inside it cannot be taken for a separator.
  std::snprintf(buf, sizeof buf, "%s|%d|%.4f,%.4f,%.4f,%.4f|%.1f|%.1f|%d|%d|%d|", font.c_str(), size, color.r,
                color.g, color.b, color.a, boxWidth, boxHeight, int(anchor), wrap ? 1 : 0, richText ? 1 : 0);
  return buf + text;
}

// The cache owns the result, which is valid until its entry is evicted, replaced or cleared;
// adding other entries does not move it. Null means there is nothing to draw.
const TextImage* TextCache::Get(SDL_Renderer* renderer, const TextSpec& spec) {
  if (!renderer || spec.text.empty()) return nullptr;
  auto& c = C();
  std::string key = spec.Key();
  auto it = c.entries.find(key);
  if (it != c.entries.end() && it->second.owner == renderer) {
    it->second.lastUsed = c.frame;
    // An entry without a texture records text that laid out to nothing visible, sparing a new
    // layout each frame.
    return it->second.image.texture ? &it->second.image : nullptr;
  }
  if (it != c.entries.end()) {
    Free(it->second);
    c.entries.erase(it);
  }
  TextMetrics m = Fonts::Metrics(spec.font);
  if (!m.width) return nullptr;

  CacheEntry entry;
  entry.owner = renderer;
  entry.lastUsed = c.frame;
  ++c.rasterised;
  std::vector<TextRun> runs = RichText::Parse(spec.text, spec.color, spec.size, spec.richText);
  TextLayoutResult layout = TextLayout::Layout(runs, m, spec.boxWidth, spec.boxHeight, spec.anchor, spec.wrap);
  // With no pieces the bounds stay inverted, which the test below treats as blank.
  float minX = 1e9f, maxX = -1e9f;
  for (const LayoutLine& l : layout.lines)
    for (const LayoutPiece& p : l.pieces) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x + p.width);
    }
  if (layout.lines.empty() || maxX <= minX) {
    entry.image.layout = std::move(layout);
    c.entries[key] = std::move(entry);
    return nullptr;
  }
  float minY = layout.lines.front().y;
  // Pieces spanning 10 to 52.3 give 43 + 2 = 45 pixels.
  int w = int(std::ceil(maxX - minX)) + 2;  // room for glyphs that overhang their advance
  int h = int(std::ceil(layout.height));
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  for (const LayoutLine& l : layout.lines) {
    for (const LayoutPiece& p : l.pieces) {
      TTF_Font* font = Fonts::Get(spec.font, p.size);
      if (!font || p.text.empty()) continue;
      SDL_Color col{Uint8(std::lround(Clamp01(p.color.r) * 255)), Uint8(std::lround(Clamp01(p.color.g) * 255)),
                    Uint8(std::lround(Clamp01(p.color.b) * 255)), Uint8(std::lround(Clamp01(p.color.a) * 255))};
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), col);
      if (!glyphs) continue;
      // Pieces never overlap, so copying (not blending) keeps straight alpha intact.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
      // Aligns baselines: in a line with ascent 30, a piece whose font has ascent 18 starts 12
      // pixels lower. Subtracting minX and minY moves box coordinates to the surface's origin.
      SDL_Rect at{int(std::lround(p.x - minX)), int(std::lround(l.y - minY + l.ascent - TTF_FontAscent(font))), 0, 0};
      SDL_BlitSurface(glyphs, nullptr, canvas, &at);
      SDL_FreeSurface(glyphs);
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, canvas);
  SDL_FreeSurface(canvas);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  entry.image.texture = tex;
  entry.image.width = w;
  entry.image.height = h;
  // Lets the caller put the cropped image back at its place in the layout box.
  entry.image.offset = {minX, minY};
  entry.image.layout = std::move(layout);
  auto& stored = c.entries[key] = std::move(entry);
  return &stored.image;
}

int64_t TextCache::rasterCount() { return C().rasterised; }
size_t TextCache::size() { return C().entries.size(); }

void TextCache::EndFrame() {
  auto& c = C();
  ++c.frame;
  for (auto it = c.entries.begin(); it != c.entries.end();) {
    if (c.frame - it->second.lastUsed > kEvictAfterFrames) {
      Free(it->second);
      it = c.entries.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  for (auto& [k, e] : C().entries) Free(e);
  C().entries.clear();
}

}  // namespace engine
