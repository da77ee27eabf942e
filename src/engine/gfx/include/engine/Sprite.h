#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class Atlas;
class JobGroup;

// SDL_image keeps global state of its own that it does not guard (its lazily set up decoders):
// every call into it, on any thread, holds this lock.
std::mutex& ImageCodecLock();

// Per-side pixel widths of a frame: the nine-slice border (corners and edges kept as drawn) and
// the content padding inside it (where text and children go clear of the rim and its studs).
struct SliceInsets {
  int l = 0, t = 0, r = 0, b = 0;
  bool empty() const { return l <= 0 && t <= 0 && r <= 0 && b <= 0; }
  bool operator==(const SliceInsets&) const = default;
};

// One named frame of an atlas. Sprites are assets: they live until Sprites::Clear (process end),
// so holding a `const Sprite*` across frames is safe.
// A frame may be trimmed: the fully transparent columns and rows at its edges are not stored in
// the atlas. `w`, `h`, the pivot, the border and the padding describe the whole frame as it is
// drawn; `x`, `y` place the stored pixels, which are the whole frame's (trim.l, trim.t) onward.
// Draws go through ClipToStored (SpriteClip.h), which maps a part of the whole frame onto them.
struct Sprite {
  std::string name;
  Atlas* atlas = nullptr;
  int x = 0, y = 0;        // the stored pixels' top-left corner in the atlas image (origin top-left)
  int w = 0, h = 0;        // the whole frame's size in pixels, trimmed margins included
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the whole frame's bottom-left corner
  float ppu = 100.f;       // pixels per world unit
  SliceInsets border;      // nine-slice border in pixels (empty: not sliced; a sliced frame is never trimmed)
  SliceInsets pad;         // content padding in pixels (the border when the atlas gives none)
  SliceInsets trim;        // transparent pixels cut from each side of the frame (empty: all stored)
  int storedW() const { return w - trim.l - trim.r; }
  int storedH() const { return h - trim.t - trim.b; }
  Vec2 worldSize() const { return {w / ppu, h / ppu}; }
};

// The frame list of an atlas as its JSON file states it (the fields as in Sprite).
struct AtlasFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f, ppu = 100.f;
  SliceInsets border, pad, trim;
  int storedW() const { return w - trim.l - trim.r; }
  int storedH() const { return h - trim.t - trim.b; }
};
struct AtlasData {
  std::string image;
  int width = 0, height = 0;
  std::vector<AtlasFrame> frames;
};
// Reads `{"image":..,"width":..,"height":..,"sprites":[{name,x,y,w,h,pivotX,pivotY,ppu}]}`
// An optional "border" gives a frame's nine-slice border in pixels, either one number for all
// sides or {"l","t","r","b"}; an optional "pad" (same forms) its content padding, which defaults
// to the border. Each side is kept within half the frame.
// An optional "trim" {"l","t","r","b"} (a side left out is 0) gives the transparent margins cut
// from a frame: w, h stay the whole frame's, and x, y place the (w-l-r) x (h-t-b) pixels stored.
// A frame whose trim has a negative or non-integer side, leaves no pixel, or comes with a border
// (a sliced frame is never trimmed) is left out.
// False, with the reason in `error`, for text that is not such a record. Frames whose stored
// pixels do not fit the image, or that lack a name or are malformed, are left out and each is
// named in `warnings` (with the reason, for a bad trim).
bool ParseAtlasJson(std::string_view text, AtlasData& out, std::string& error,
                    std::vector<std::string>* warnings = nullptr);

// An atlas image with its frames. An atlas loaded from a file decodes its image only when a
// texture is first needed (or ahead of that, see Decode), and lets the pixels go once the
// textures exist (they are decoded again if the textures have to be made anew). An atlas made
// from a surface keeps it. Textures belong to the main thread; the pixels are guarded, so one
// decode may run on a worker while the main thread draws.
class Atlas {
 public:
  // `pixels` may be null when `imagePath` names the image to decode on demand.
  Atlas(std::string name, AtlasData data, SDL_Surface* pixels, std::string imagePath = {});
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  const std::string& name() const { return name_; }
  // nullptr for a name this atlas does not hold.
  const Sprite* GetSprite(std::string_view name) const;
  const std::vector<std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
  int width() const { return data_.width; }
  int height() const { return data_.height; }

  // The image as a texture for this renderer.
  SDL_Texture* texture(SDL_Renderer* renderer);
  // The white silhouette of one of this atlas's sprites (same alpha, every colour white) that
  // the flash effect blends over it. Each sprite's is baked at its first flash, from the
  // image's alpha the atlas keeps while it flashes, so only the frames that do flash hold one.
  // It holds the sprite's stored pixels only: `src` (a part of them in atlas pixels, as
  // ClipToStored gives it) is moved into that texture.
  SDL_Texture* whiteTexture(SDL_Renderer* renderer, const Sprite& sprite, SDL_Rect& src);
  void ReleaseTextures();
  // Lets go of the silhouettes no drawn frame flashed since `frame` (they are baked again).
  void ReleaseWhitesUnusedSince(uint64_t frame);
  // The atlas will be flashed: its alpha is kept from the decode that makes the texture,
  // instead of decoding the image again at the first flash.
  void SetFlashes() { flashes_ = true; }
  // Decodes the image now, on any thread, unless the pixels or a texture are there already or
  // the image failed before. A decode under way on another thread is waited for, so the image
  // is decoded once. False when the image cannot be read (the error line is logged by the next
  // texture request, or by ReportDecodeError, on the main thread).
  bool Decode();
  // Main thread: logs a failed decode's error line, once.
  void ReportDecodeError();

  bool hasPixels() const;
  bool hasTexture() const { return texture_ != nullptr; }
  bool hasAlpha() const { return !alpha_.empty(); }
  int whiteCount() const { return int(whites_.size()); }
  int decodeCount() const;
  // The drawn frame (Sprites::drawnFrames) in which a texture of this atlas was last asked for.
  uint64_t lastUse() const { return lastUse_; }

 private:
  struct White {
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
  };
  bool EnsurePixels();
  bool DecodeLocked(bool evenWithTexture);
  void SetTextured(bool textured);
  void KeepAlpha();
  SDL_Texture* MakeWhite(SDL_Renderer* renderer, const Sprite& sprite);
  void DropPixelsIfReloadable();

  std::string name_;
  AtlasData data_;
  std::string imagePath_;  // empty: the pixels were given and cannot be decoded again
  // Guards the fields up to decodes_. pixels_ once set changes only on the main thread, which
  // may read it without the lock after EnsurePixels.
  mutable std::mutex pixelsLock_;
  SDL_Surface* pixels_ = nullptr;
  bool textured_ = false;  // a texture exists (mirrors texture_ for other threads)
  bool decodeFailed_ = false;
  bool errorReported_ = false;
  std::string decodeError_;
  int decodes_ = 0;
  SDL_Renderer* owner_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint8_t> alpha_;  // one byte a pixel, row after row; kept while the atlas flashes
  std::unordered_map<const Sprite*, White> whites_;
  bool flashes_ = false;
  uint64_t lastUse_ = 0;
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, const Sprite*> byName_;
};

// Every loaded atlas, and sprites looked up by name across all of them (names are unique).
class Sprites {
 public:
  // Loads `<asset dir>/atlases/<name>.json` once (the frame list; the image is checked and
  // decoded at first use); later calls answer the loaded atlas. A missing or malformed file
  // logs one error naming it and answers nullptr.
  static Atlas* LoadAtlas(std::string_view name);
  // Loads an atlas from an explicit JSON path (the image is looked up beside it).
  static Atlas* LoadAtlasFile(const std::string& jsonPath);
  // Loads every atlas JSON in the asset folder's atlases/ (files without a frame list skipped).
  static int LoadAll();
  // The sprite of this name in any loaded atlas. When nothing is loaded yet, every atlas is
  // loaded first. An unknown name answers nullptr and logs one error per name.
  static const Sprite* Get(std::string_view name);
  // The same lookup without the error line (for code that only asks).
  static const Sprite* Find(std::string_view name);
  static Atlas* GetAtlas(std::string_view name);
  // Queues the decoding of a loaded atlas' image on `jobs`' worker. When the group collects it,
  // the texture is made for the current renderer, if there is one (keeping the alpha for the
  // flash silhouettes when the atlas flashes), and the pixels are given up as after any first
  // use; a failed decode logs its error line then. Nothing is queued for an atlas that has its
  // texture or pixels. False for an atlas not loaded.
  static bool Prefetch(JobGroup& jobs, std::string_view atlasName);
  static void ReleaseTextures();
  static void Clear();
  // RGBA bytes of the atlas textures that exist now (the flash silhouettes aside), and the
  // largest pixel buffer one decode has held so far.
  static int64_t textureBytes();
  // The names of the atlases whose textures exist now, with their RGBA bytes (for reports).
  static std::vector<std::pair<std::string, int64_t>> texturedAtlases();
  static int64_t largestDecodeBytes();

  // Drawn frames so far; the renderer calls EndDrawnFrame after each frame it draws, which
  // also releases the textures (and pixels) of atlases that no drawn frame used for
  // kIdleFramesBeforeRelease frames (a boss gone, a background changed). They are decoded
  // again if they come back.
  static constexpr uint64_t kIdleFramesBeforeRelease = 600;
  static uint64_t drawnFrames();
  static void EndDrawnFrame();
};

}  // namespace engine
