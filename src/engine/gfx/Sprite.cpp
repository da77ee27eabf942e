#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/Graphics.h"
#include "engine/Jobs.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/BoundedJson.h"

namespace engine {
namespace {

// With is_transparent and std::equal_to<> the map can be searched by string_view without building
// a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};

struct Registry {
  std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases;  // by atlas name
  std::set<std::string, std::less<>> failed;                           // names already reported
  std::set<std::string, std::less<>> missingSprites;
  // Every sprite by name across the atlases; on a name two atlases share, the atlas whose name
  // sorts first wins, whatever order they were loaded in.
  std::unordered_map<std::string, const Sprite*, NameHash, std::equal_to<>> sprites;
  // Which atlas file holds each sprite name, from a scan of the frame lists' names, so a lookup
  // loads (and parses) only the atlas it needs; the atlas whose name sorts first is kept for a
  // name two share. A name the scan did not see falls back to loading every atlas.
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> index;
  bool indexed = false;
  bool loadedAll = false;
  uint64_t drawnFrames = 0;
};
// Never destroyed, like every asset registry: atlases live until the process ends.
Registry& Reg() {
  static auto* r = new Registry;
  return *r;
}

// The largest pixel buffer a decode has held (any thread).
std::atomic<int64_t> largestDecode{0};
void NoteDecode(const SDL_Surface* s) {
  const int64_t bytes = int64_t(s->pitch) * s->h;
  int64_t seen = largestDecode.load();
  while (bytes > seen && !largestDecode.compare_exchange_weak(seen, bytes)) {
  }
}

bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  // A number an int cannot hold (1e300, 2.5) is refused, not cast.
  return it != j.end() && NumberFits(*it, out);
}
// A missing or unfit value leaves out unchanged, so the caller's default stands.
void ReadFloat(const nlohmann::json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it != j.end()) NumberFits(*it, out);
}

// "border"/"pad": one number for every side or {"l","t","r","b"}; false when absent or neither.
// Sides are kept within half the frame so opposite corners never cross.
bool ReadInsets(const nlohmann::json& j, const char* key, int w, int h, SliceInsets& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  SliceInsets v;
  if (it->is_number()) {
    int all = 0;
    if (!NumberFits(*it, all)) return false;
    v = {all, all, all, all};
  } else if (it->is_object()) {
    ReadInt(*it, "l", v.l);
    ReadInt(*it, "t", v.t);
    ReadInt(*it, "r", v.r);
    ReadInt(*it, "b", v.b);
  } else {
    return false;
  }
  out = {std::clamp(v.l, 0, w / 2), std::clamp(v.t, 0, h / 2), std::clamp(v.r, 0, w / 2), std::clamp(v.b, 0, h / 2)};
  return true;
}

// "trim": {"l","t","r","b"} of non-negative whole pixels, absent sides 0. An empty reason when
// it is absent or valid; otherwise why the frame cannot be drawn with it.
std::string ReadTrim(const nlohmann::json& j, int w, int h, SliceInsets& out) {
  auto it = j.find("trim");
  if (it == j.end()) return {};
  if (!it->is_object()) return "trim is not an {\"l\",\"t\",\"r\",\"b\"} object";
  SliceInsets v;
  for (auto [key, side] : {std::pair{"l", &v.l}, std::pair{"t", &v.t}, std::pair{"r", &v.r}, std::pair{"b", &v.b}}) {
    if (it->contains(key) && !ReadInt(*it, key, *side)) return std::string("trim ") + key + " is not a whole number";
    if (*side < 0) return std::string("trim ") + key + " is negative";
  }
  // Summed in 64 bits: two sides near INT_MAX must not wrap into a frame that seems to fit.
  if (int64_t(v.l) + v.r >= w || int64_t(v.t) + v.b >= h) return "trim leaves no pixel of the frame";
  out = v;
  return {};
}

void IndexSprites(Registry& reg, const Atlas& atlas) {
  for (const auto& sp : atlas.sprites()) {
    // try_emplace leaves an existing entry alone; the next line replaces it if this atlas sorts
    // earlier. Loading "b" and then "a" therefore ends with the sprite of "a".
    auto [it, added] = reg.sprites.try_emplace(sp->name, sp.get());
    if (!added && atlas.name() < it->second->atlas->name()) it->second = sp.get();
  }
}

// The size a PNG file states in its header, without decoding it; false for anything else.
bool PngSize(const std::string& path, int& w, int& h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  // 24 bytes reach just past the size: the signature takes 8, the chunk length and type 4 each,
  // then width and height 4 each.
  unsigned char b[24] = {};
  size_t got = SDL_RWread(rw, b, 1, sizeof b);
  SDL_RWclose(rw);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got != sizeof b || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
    return false;
  // PNG stores numbers big-endian: bytes 00 00 01 00 read as 256.
  auto be = [&](int at) { return int(b[at]) << 24 | int(b[at + 1]) << 16 | int(b[at + 2]) << 8 | int(b[at + 3]); };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

// The caller owns the returned surface. On failure it is null and error holds the reason, worded
// to follow the image's name.
SDL_Surface* DecodeRgba(const std::string& path, std::string& error) {
  // Held for the whole decode, so decodes on different threads take turns.
  std::lock_guard codec(ImageCodecLock());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = std::string("could not be read: ") + IMG_GetError();
    return nullptr;
  }
  // PNGs with an alpha channel (or a translucent palette) already come as R, G, B, A bytes:
  // converting them would only hold a second full copy while it runs.
  if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888) return loaded;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) error = "could not be converted";
  return rgba;
}

}  // namespace

std::mutex& ImageCodecLock() {
  static auto* lock = new std::mutex;  // never destroyed: a late screenshot still finds it
  return *lock;
}

bool ParseAtlasJson(std::string_view text, AtlasData& out, std::string& error,
                    std::vector<std::string>* warnings) {
  nlohmann::json j = ParseJsonBoundedUnordered(text, JsonLimits{});
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto image = j.find("image");
  if (image == j.end() || !image->is_string()) {
    error = "no \"image\"";
    return false;
  }
  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_array()) {
    error = "no \"sprites\" list";
    return false;
  }
  out = {};
  out.image = image->get<std::string>();
  ReadInt(j, "width", out.width);
  ReadInt(j, "height", out.height);
  for (const auto& s : *sprites) {
    AtlasFrame f;
    bool ok = s.is_object() && s.contains("name") && s["name"].is_string();
    if (ok) f.name = s["name"].get<std::string>();
    ok = ok && !f.name.empty() && ReadInt(s, "x", f.x) && ReadInt(s, "y", f.y) &&
         ReadInt(s, "w", f.w) && ReadInt(s, "h", f.h) && f.w > 0 && f.h > 0 && f.x >= 0 && f.y >= 0;
    std::string why;
    if (ok) {
      why = ReadTrim(s, f.w, f.h, f.trim);
      ReadInsets(s, "border", f.w, f.h, f.border);
      if (why.empty() && !f.trim.empty() && !f.border.empty())
        why = "trim and border together (a sliced frame is never trimmed)";
      ok = why.empty();
    }
    // Only the stored pixels have to lie in the image.
    if (ok && out.width > 0 && out.height > 0)
      ok = static_cast<long long>(f.x) + f.storedW() <= out.width &&
           static_cast<long long>(f.y) + f.storedH() <= out.height;
    if (ok) {
      ReadFloat(s, "pivotX", f.pivotX);
      ReadFloat(s, "pivotY", f.pivotY);
      ReadFloat(s, "ppu", f.ppu);
      if (!ReadInsets(s, "pad", f.w, f.h, f.pad)) f.pad = f.border;
      if (!(f.ppu > 0.f)) f.ppu = 100.f;
    }
    if (!ok) {
      if (warnings) warnings->push_back((f.name.empty() ? s.dump() : f.name) + (why.empty() ? "" : ": " + why));
      continue;
    }
    out.frames.push_back(std::move(f));
  }
  return true;
}

Atlas::Atlas(std::string name, AtlasData data, SDL_Surface* pixels, std::string imagePath)
    : name_(std::move(name)), data_(std::move(data)), imagePath_(std::move(imagePath)), pixels_(pixels) {
  if (pixels_) {
    data_.width = pixels_->w;
    data_.height = pixels_->h;
  }
  for (const AtlasFrame& f : data_.frames) {
    if (static_cast<long long>(f.x) + f.storedW() > data_.width ||
        static_cast<long long>(f.y) + f.storedH() > data_.height) {
      LogError("Sprite " + f.name + " lies outside the image of atlas " + name_);
      continue;
    }
    if (byName_.count(f.name)) continue;
    auto s = std::make_unique<Sprite>();
    s->name = f.name;
    s->atlas = this;
    s->x = f.x;
    s->y = f.y;
    s->w = f.w;
    s->h = f.h;
    s->pivot = {f.pivotX, f.pivotY};
    s->ppu = f.ppu;
    s->border = f.border;
    s->pad = f.pad;
    s->trim = f.trim;
    byName_[s->name] = s.get();
    sprites_.push_back(std::move(s));
  }
}

Atlas::~Atlas() {
  ReleaseTextures();
  if (pixels_) SDL_FreeSurface(pixels_);
}

bool Atlas::DecodeLocked(bool evenWithTexture) {
  if (pixels_) return true;
  if (decodeFailed_ || imagePath_.empty()) return false;
  if (textured_ && !evenWithTexture) return true;
  std::string error;
  SDL_Surface* decoded = DecodeRgba(imagePath_, error);
  if (!decoded) {
    decodeFailed_ = true;  // reported once; the atlas draws nothing from now on
    decodeError_ = std::move(error);
    return false;
  }
  NoteDecode(decoded);
  pixels_ = decoded;  // published whole, under the lock
  ++decodes_;
  return true;
}

// Logs nothing; the error text waits for ReportDecodeError, which the second Prefetch callback
// calls.
bool Atlas::Decode() {
  std::lock_guard lock(pixelsLock_);
  return DecodeLocked(false);
}

// Insists on pixels even if a texture exists, as the alpha plane may need them. The report comes
// after the inner block because it takes the same lock.
bool Atlas::EnsurePixels() {
  bool ok = false;
  {
    std::lock_guard lock(pixelsLock_);
    ok = DecodeLocked(true);
  }
  if (!ok) ReportDecodeError();
  return ok;
}

// Builds the line under the lock and logs it outside, so the lock is not held during logging. The
// flag limits this to one report per atlas.
void Atlas::ReportDecodeError() {
  std::string line;
  {
    std::lock_guard lock(pixelsLock_);
    if (!decodeFailed_ || errorReported_) return;
    errorReported_ = true;
    line = "Atlas " + name_ + ": image " + imagePath_ + " " + decodeError_;
  }
  LogError(line);
}

bool Atlas::hasPixels() const {
  std::lock_guard lock(pixelsLock_);
  return pixels_ != nullptr;
}

int Atlas::decodeCount() const {
  std::lock_guard lock(pixelsLock_);
  return decodes_;
}

// Mirrors the texture's existence under the lock, so a decode on another thread need not read
// texture_.
void Atlas::SetTextured(bool textured) {
  std::lock_guard lock(pixelsLock_);
  textured_ = textured;
}

void Atlas::DropPixelsIfReloadable() {
  std::lock_guard lock(pixelsLock_);
  // Without an image path these pixels are the sole copy and must stay.
  if (imagePath_.empty() || !pixels_) return;
  SDL_FreeSurface(pixels_);
  pixels_ = nullptr;
}

const Sprite* Atlas::GetSprite(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Drops what was made for the current renderer: the texture, the silhouettes and the alpha.
// Clearing the textured flag lets Decode load the pixels again.
void Atlas::ReleaseTextures() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  for (auto& [sprite, white] : whites_) SDL_DestroyTexture(white.texture);
  whites_.clear();
  // The alpha comes back with the next decode, which a new texture needs anyway.
  alpha_ = {};
  owner_ = nullptr;
  SetTextured(false);
}

void Atlas::ReleaseWhitesUnusedSince(uint64_t frame) {
  std::erase_if(whites_, [frame](const auto& entry) {
    // A silhouette last used in the given frame itself is kept.
    if (entry.second.lastUse >= frame) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

// Returns the cached texture or makes it on demand, noting the frame for the idle check. Null
// means no renderer, no pixels or a failed upload; after a failed upload the pixels remain for the
// next call.
SDL_Texture* Atlas::texture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  lastUse_ = Sprites::drawnFrames();
  // SDL textures belong to the renderer that made them, so a new renderer discards the old set.
  if (owner_ != renderer) ReleaseTextures();
  if (!texture_) {
    if (!EnsurePixels()) return nullptr;
    owner_ = renderer;
    texture_ = SDL_CreateTextureFromSurface(renderer, pixels_);
    if (!texture_) {
      LogError("Could not make a texture of atlas " + name_ + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Marked before the pixels are dropped, so a waiting decode job does not load them again.
    // KeepAlpha also has to come first, as it reads the pixels.
    SetTextured(true);
    if (flashes_) KeepAlpha();
    DropPixelsIfReloadable();
  }
  return texture_;
}

// Gives a white silhouette of one sprite, made on first use. src comes in as atlas coordinates and
// leaves relative to the sprite: for a sprite at x 64, 70 becomes 6. On a null return src is
// untouched.
SDL_Texture* Atlas::whiteTexture(SDL_Renderer* renderer, const Sprite& sprite, SDL_Rect& src) {
  // Calling texture() first also clears silhouettes left from another renderer.
  if (sprite.atlas != this || !texture(renderer)) return nullptr;
  auto it = whites_.find(&sprite);
  if (it == whites_.end()) {
    if (alpha_.empty()) {
      // Flashed without being marked: decode once more for the alpha, and keep it with the
      // texture from now on.
      flashes_ = true;
      if (!EnsurePixels()) return nullptr;
      KeepAlpha();
      DropPixelsIfReloadable();
    }
    SDL_Texture* white = MakeWhite(renderer, sprite);
    if (!white) return nullptr;
    it = whites_.emplace(&sprite, White{white, 0}).first;
  }
  it->second.lastUse = Sprites::drawnFrames();
  src.x -= sprite.x;
  src.y -= sprite.y;
  return it->second.texture;
}

// Stores one alpha byte per pixel, a quarter of the RGBA size: 65536 bytes for 256x256.
void Atlas::KeepAlpha() {
  if (!pixels_) return;
  SDL_Surface* rgba = pixels_->format->format == SDL_PIXELFORMAT_ABGR8888
                          ? pixels_
                          : SDL_ConvertSurfaceFormat(pixels_, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return;
  alpha_.resize(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, since SDL may pad them beyond four bytes per pixel.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    Uint8* out = alpha_.data() + size_t(y) * size_t(rgba->w);
    for (int x = 0; x < rgba->w; ++x) out[x] = row[x * 4 + 3];  // R, G, B, A in memory order
  }
  SDL_UnlockSurface(rgba);
  // Frees just the converted copy; pixels_ remains the atlas's own.
  if (rgba != pixels_) SDL_FreeSurface(rgba);
}

SDL_Texture* Atlas::MakeWhite(SDL_Renderer* renderer, const Sprite& sprite) {
  if (alpha_.size() != size_t(data_.width) * size_t(data_.height)) return nullptr;
  // Only the stored pixels: the copies that use it are clipped to them.
  const int w = sprite.storedW(), h = sprite.storedH();
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!white) return nullptr;
  SDL_LockSurface(white);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(white->pixels) + y * white->pitch;
    const Uint8* a = alpha_.data() + size_t(sprite.y + y) * size_t(data_.width) + size_t(sprite.x);
    for (int x = 0; x < w; ++x) {
      Uint8* p = row + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = a[x];
    }
  }
  SDL_UnlockSurface(white);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white);
  SDL_FreeSurface(white);
  if (!texture) {
    LogError("Could not make the flash silhouette of sprite " + sprite.name + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// The file name without its extension names the atlas, so files of one stem in different folders
// count as the same atlas. A loaded atlas is returned as it is, and a failed name gives null
// without a second log line.
Atlas* Sprites::LoadAtlasFile(const std::string& jsonPath) {
  namespace fs = std::filesystem;
  std::string name = fs::path(jsonPath).stem().string();
  auto& reg = Reg();
  if (auto it = reg.atlases.find(name); it != reg.atlases.end()) return it->second.get();
  if (reg.failed.count(name)) return nullptr;
  auto fail = [&](const std::string& why) -> Atlas* {
    reg.failed.insert(name);
    LogError("Atlas " + name + " (" + jsonPath + "): " + why);
    return nullptr;
  };
  std::optional<std::string> text = Storage::ReadFile(jsonPath);
  if (!text) return fail("file not found");
  AtlasData data;
  std::string error;
  std::vector<std::string> skipped;
  if (!ParseAtlasJson(*text, data, error, &skipped)) return fail("malformed: " + error);
  for (const std::string& s : skipped) LogError("Atlas " + name + ": bad sprite entry " + s);
  // The image path is relative to the folder of the JSON file.
  std::string imagePath = (fs::path(jsonPath).parent_path() / data.image).string();
  // A PNG is only checked here (its header states the size); anything else is decoded now to
  // learn its size, and kept.
  SDL_Surface* rgba = nullptr;
  int w = 0, h = 0;
  if (PngSize(imagePath, w, h)) {
    // A size of 0 in the list means not stated. A stated size must match, because frame positions
    // measured on another image size would cut out the wrong pixels.
    if ((data.width > 0 && data.width != w) || (data.height > 0 && data.height != h))
      return fail("image " + data.image + " is " + std::to_string(w) + "x" + std::to_string(h) +
                  ", the frame list says " + std::to_string(data.width) + "x" + std::to_string(data.height));
    data.width = w;
    data.height = h;
  } else {
    std::string decodeError;
    rgba = DecodeRgba(imagePath, decodeError);
    if (!rgba) return fail("image " + data.image + " " + decodeError);
  }
  auto atlas = std::make_unique<Atlas>(name, std::move(data), rgba, imagePath);
  Atlas* raw = atlas.get();
  reg.atlases[name] = std::move(atlas);
  IndexSprites(reg, *raw);
  return raw;
}

Atlas* Sprites::LoadAtlas(std::string_view name) {
  if (auto it = Reg().atlases.find(name); it != Reg().atlases.end()) return it->second.get();
  return LoadAtlasFile(Storage::AssetPath("atlases/" + std::string(name) + ".json"));
}

int Sprites::LoadAll() {
  namespace fs = std::filesystem;
  auto& reg = Reg();
  reg.loadedAll = true;
  std::error_code ec;
  fs::path dir = Storage::AssetPath("atlases");
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int count = 0;
  for (const auto& p : files) {
    // Side files (such as the hero's mount points) carry no frame list; they are not atlases.
    std::optional<std::string> text = Storage::ReadFile(p.string());
    if (text) {
      auto j = ParseJsonBoundedUnordered(*text, JsonLimits{});
      if (j.is_object() && !j.contains("sprites") && !j.contains("image")) continue;
    }
    if (LoadAtlasFile(p.string())) ++count;
  }
  return count;
}

namespace {

// Every `"name":"..."` of the atlas files in the asset folder, in file name order. Only a fast
// look at the text: the file is parsed in full when its atlas is loaded.
void BuildIndex(Registry& reg) {
  namespace fs = std::filesystem;
  reg.indexed = true;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(Storage::AssetPath("atlases"), ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  static constexpr std::string_view kKey = "\"name\":\"";
  for (const auto& p : files) {
    std::optional<std::string> text = Storage::ReadFile(p.string());
    if (!text) continue;
    const std::string path = p.string();
    for (size_t at = text->find(kKey); at != std::string::npos; at = text->find(kKey, at)) {
      at += kKey.size();
      const size_t end = text->find('"', at);
      if (end == std::string::npos) break;
      const std::string_view name(text->data() + at, end - at);
      if (name.find('\\') == std::string_view::npos) reg.index.try_emplace(std::string(name), path);
      at = end;
    }
  }
}

}  // namespace

const Sprite* Sprites::Find(std::string_view name) {
  auto& reg = Reg();
  if (!reg.loadedAll) {
    if (!reg.indexed) BuildIndex(reg);
    // The atlas the index names is loaded first, so it wins the name as with every atlas loaded.
    if (auto at = reg.index.find(name); at != reg.index.end()) LoadAtlasFile(at->second);
    auto it = reg.sprites.find(name);
    if (it != reg.sprites.end()) return it->second;
    LoadAll();
  }
  auto it = reg.sprites.find(name);
  return it == reg.sprites.end() ? nullptr : it->second;
}

const Sprite* Sprites::Get(std::string_view name) {
  const Sprite* s = Find(name);
  // insert reports true just the first time, so a missing sprite is logged once and not on each
  // lookup.
  if (!s && Reg().missingSprites.insert(std::string(name)).second)
    LogError("Sprite not found: " + std::string(name));
  return s;
}

Atlas* Sprites::GetAtlas(std::string_view name) {
  auto it = Reg().atlases.find(name);
  return it == Reg().atlases.end() ? nullptr : it->second.get();
}

// False means the atlas has not been loaded; this call does not load it. True also covers an atlas
// that already has its texture or pixels and so needs no job.
bool Sprites::Prefetch(JobGroup& jobs, std::string_view atlasName) {
  Atlas* atlas = GetAtlas(atlasName);
  if (!atlas) return false;
  if (atlas->hasTexture() || atlas->hasPixels()) return true;
  // The weight estimates the decode in microseconds: about 2 ns per byte of decoded pixels.
  const double weight = 0.002 * 4.0 * atlas->width() * atlas->height() + 1.0;
  // The first callback just decodes; the second reports errors and uploads, since it uses the
  // renderer. Both hold a plain pointer, so the atlas must outlive the job.
  jobs.Add([atlas] { atlas->Decode(); },
           [atlas] {
             atlas->ReportDecodeError();
             if (SDL_Renderer* renderer = Graphics::renderer()) atlas->texture(renderer);
           },
           weight);
  return true;
}

void Sprites::ReleaseTextures() {
  for (auto& [key, atlas] : Reg().atlases) atlas->ReleaseTextures();
}

uint64_t Sprites::drawnFrames() { return Reg().drawnFrames; }

int64_t Sprites::textureBytes() {
  int64_t bytes = 0;
  for (auto& [key, atlas] : Reg().atlases)
    if (atlas->hasTexture()) bytes += int64_t(atlas->width()) * atlas->height() * 4;
  return bytes;
}

std::vector<std::pair<std::string, int64_t>> Sprites::texturedAtlases() {
  std::vector<std::pair<std::string, int64_t>> out;
  for (auto& [key, atlas] : Reg().atlases)
    if (atlas->hasTexture()) out.emplace_back(atlas->name(), int64_t(atlas->width()) * atlas->height() * 4);
  std::sort(out.begin(), out.end());
  return out;
}

int64_t Sprites::largestDecodeBytes() { return largestDecode.load(); }

void Sprites::EndDrawnFrame() {
  auto& reg = Reg();
  ++reg.drawnFrames;
  if (reg.drawnFrames % 60 != 0) return;  // a look once a second is enough
  for (auto& [key, atlas] : reg.atlases) {
    if (!atlas->hasTexture()) continue;
    // With a limit of 600, at frame 1200 an atlas last used at 500 is released and one used at 600
    // stays. The test before the subtraction below keeps the unsigned frame number from wrapping.
    if (reg.drawnFrames - atlas->lastUse() > kIdleFramesBeforeRelease)
      atlas->ReleaseTextures();
    else if (reg.drawnFrames > kIdleFramesBeforeRelease)
      atlas->ReleaseWhitesUnusedSince(reg.drawnFrames - kIdleFramesBeforeRelease);
  }
}

void Sprites::Clear() {
  Jobs::Stop();  // queued decodes write into the atlases freed here
  auto& reg = Reg();
  reg.sprites.clear();
  reg.atlases.clear();
  reg.failed.clear();
  reg.missingSprites.clear();
  reg.index.clear();
  reg.indexed = false;
  reg.loadedAll = false;
}

}  // namespace engine
