// Checks the committed art, fonts and sounds the way the game reads them: every atlas page
// loads with SDL_image and matches its frame list, every frame lies inside its page, sprite
// names are unique across atlases, the names the game code refers to exist, the fonts open
// with SDL_ttf and the sounds with SDL_mixer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// TESSARY_ASSET_DIR wins whenever it is set. Otherwise the path is relative, so the tests must
// start from the directory that holds `assets`.
fs::path AssetDir() {
  const char* env = std::getenv("TESSARY_ASSET_DIR");
  return env != nullptr ? fs::path(env) : fs::path("assets");
}

// A file that cannot be opened gives an empty string, not an error; the JSON parse that follows
// then fails, and that is where the callers notice it. Binary mode keeps the bytes as they are on
// disk.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Problems with one atlas's frame list against its page size; empty when it is sound.
std::vector<std::string> AtlasProblems(const json& j, int pageW, int pageH) {
  std::vector<std::string> out;
  // Without the array there is nothing further to check, so this problem is returned alone.
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) return {"no sprites array"};
  // The default of -1 makes a missing width or height count as a mismatch, since a page is never
  // that size.
  if (j.value("width", -1) != pageW || j.value("height", -1) != pageH) out.push_back("page size differs from the PNG");
  if (!j.value("image", std::string()).ends_with(".png")) out.push_back("image is not a .png");
  std::set<std::string> seen;
  for (const json& s : j["sprites"]) {
    // The reads below use operator[] on a const json, which must not be given a missing key, so
    // all eight keys are checked first. A missing one ends the whole check: frames after it are
    // not looked at.
    for (const char* key : {"name", "x", "y", "w", "h", "pivotX", "pivotY", "ppu"}) {
      if (!s.contains(key)) {
        out.push_back(std::string("frame without ") + key);
        return out;
      }
    }
    const std::string name = s["name"].get<std::string>();
    const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
    const double px = s["pivotX"], py = s["pivotY"], ppu = s["ppu"];
    // This sees repeats within one atlas only; names shared between atlases are caught by the
    // owner map in EveryAtlasLoadsAndItsFramesLieInsideThePage.
    if (!seen.insert(name).second) out.push_back(name + ": duplicate name");
    if (w <= 0 || h <= 0) out.push_back(name + ": empty rect");
    // A trimmed frame stores (w-l-r) x (h-t-b) pixels at x, y: only those lie in the page.
    json trim = s.value("trim", json::object());
    // value() throws on anything but an object, so a malformed trim is reported and then replaced
    // by an empty one, letting the remaining checks of this frame run.
    if (!trim.is_object()) {
      out.push_back(name + ": trim is not an object");
      trim = json::object();
    }
    // Sides left out count as 0, so an untrimmed frame goes through the same arithmetic with its
    // full w x h.
    const int l = trim.value("l", 0), t = trim.value("t", 0), r = trim.value("r", 0), b = trim.value("b", 0);
    // Equality fails too: with w = 8, l = 4 and r = 4 no column is left.
    if (l < 0 || t < 0 || r < 0 || b < 0 || l + r >= w || t + b >= h)
      out.push_back(name + ": trim " + trim.dump() + " leaves no pixel");
    if (l + t + r + b > 0 && s.contains("border")) out.push_back(name + ": trimmed and sliced");
    // Only the stored pixels count. On a 64-wide page a frame at x = 40 with w = 32 and l = 4 ends
    // at 40 + 32 - 4 = 68 and is rejected; with l = 8 it ends at exactly 64 and fits.
    if (x < 0 || y < 0 || x + w - l - r > pageW || y + h - t - b > pageH)
      out.push_back(name + ": rect outside the page");
    if (px < 0 || px > 1 || py < 0 || py > 1) out.push_back(name + ": pivot outside 0..1");
    if (ppu <= 0) out.push_back(name + ": ppu not positive");
  }
  return out;
}

// One frame list with the page size measured from its PNG, not the size the JSON claims. The size
// stays 0 and `loaded` false when the JSON does not parse, names no image, or the image does not
// load.
struct Atlas {
  std::string file;
  json frames;
  int pageW = 0, pageH = 0;
  bool loaded = false;
};

// The libraries are started once for the whole suite. The static loaders keep nothing, so each
// call reads the atlas folder again.
class AssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Decoding needs an open mixer but no sound card; an explicit driver choice is kept.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL picks its audio driver here, so the variable above has to be set before this call.
    SDL_Init(SDL_INIT_AUDIO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
  }
  static void TearDownTestSuite() {
    // The add-on libraries are shut down before SDL itself, which they are built on.
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }

  // Atlases that fail to parse or load are still returned, so a test can name the broken file
  // instead of silently skipping it.
  static std::vector<Atlas> LoadAtlases() {
    std::vector<Atlas> out;
    for (const auto& e : fs::directory_iterator(AssetDir() / "atlases")) {
      // hero_mounts.json sits in the same folder but holds mount points per hero frame, not a
      // sprite list; HeroMountsCoverEveryHeroFrame reads it.
      if (e.path().extension() != ".json" || e.path().filename() == "hero_mounts.json") continue;
      Atlas a;
      a.file = e.path().filename().string();
      // With `false` as the last argument a syntax error gives a discarded value instead of an
      // exception.
      a.frames = json::parse(ReadText(e.path()), nullptr, false);
      if (!a.frames.is_discarded() && a.frames.contains("image")) {
        const fs::path png = AssetDir() / "atlases" / a.frames["image"].get<std::string>();
        if (SDL_Surface* surf = IMG_Load(png.string().c_str())) {
          a.pageW = surf->w;
          a.pageH = surf->h;
          a.loaded = true;
          // Only the dimensions are needed, so the pixels are released at once.
          SDL_FreeSurface(surf);
        }
      }
      out.push_back(std::move(a));
    }
    return out;
  }

  // Duplicates collapse in the set. An atlas without a sprite list adds nothing, so its sprites
  // show up as missing in the tests that use these names.
  static std::set<std::string> AllNames() {
    std::set<std::string> names;
    for (const Atlas& a : LoadAtlases())
      if (a.frames.contains("sprites"))
        for (const json& s : a.frames["sprites"]) names.insert(s.value("name", std::string()));
    return names;
  }
};

// Tests AtlasProblems itself, so that its silence on the real atlases means something.
TEST_F(AssetsTest, FrameRulesRejectBadFrameLists) {
  // These frames sit on the limits that must still pass: b ends at 32 + 32 = 64 and has pivots of
  // 0 and 1, and c would reach 72 without its left trim of 8.
  const json good = json::parse(R"({"image":"a.png","width":64,"height":64,"sprites":[
      {"name":"a","x":0,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":100},
      {"name":"b","x":32,"y":32,"w":32,"h":32,"pivotX":0,"pivotY":1,"ppu":100},
      {"name":"c","x":40,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":100,"trim":{"l":8,"t":0,"r":0,"b":2}}]})");
  EXPECT_TRUE(AtlasProblems(good, 64, 64).empty());

  struct Case { const char* what; const char* text; };
  const Case cases[] = {
      {"rect past the right edge", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":40,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":100}]})"},
      {"rect above the top", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":-1,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":100}]})"},
      {"empty rect", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":0,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":100}]})"},
      {"pivot out of range", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"pivotX":1.5,"pivotY":0.5,"ppu":100}]})"},
      {"duplicate name", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5,"ppu":100},{"name":"a","x":8,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5,"ppu":100}]})"},
      {"missing ppu", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5}]})"},
      {"trim leaves nothing", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5,"ppu":100,"trim":{"l":4,"t":0,"r":4,"b":0}}]})"},
      {"negative trim", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5,"ppu":100,"trim":{"l":-1,"t":0,"r":0,"b":0}}]})"},
      {"trimmed and sliced", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5,"ppu":100,"border":2,"trim":{"l":1,"t":0,"r":0,"b":0}}]})"},
      {"trimmed rect past the right edge", R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"a","x":40,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.5,"ppu":100,"trim":{"l":4,"t":0,"r":0,"b":0}}]})"},
      {"page size differs", R"({"image":"a.png","width":128,"height":64,"sprites":[]})"},
      {"no sprites", R"({"image":"a.png","width":64,"height":64})"},
  };
  // Any reported problem is enough; which one is not compared. The empty rect, for one, yields
  // two, because a width of 0 also fails the trim rule (0 + 0 >= 0).
  for (const Case& c : cases) EXPECT_FALSE(AtlasProblems(json::parse(c.text), 64, 64).empty()) << c.what;
}

TEST_F(AssetsTest, EveryAtlasLoadsAndItsFramesLieInsideThePage) {
  const std::vector<Atlas> atlases = LoadAtlases();
  // Guards against an almost empty folder, where the loop below would pass with little to check.
  ASSERT_GE(atlases.size(), 10u);
  std::map<std::string, std::string> owner;
  for (const Atlas& a : atlases) {
    ASSERT_FALSE(a.frames.is_discarded()) << a.file << " is not valid JSON";
    ASSERT_TRUE(a.loaded) << a.file << ": its PNG does not load: " << IMG_GetError();
    EXPECT_LE(a.pageW, 2048) << a.file;
    EXPECT_LE(a.pageH, 2048) << a.file;
    // Each problem becomes its own failure and the loop goes on, so one run lists them all.
    for (const std::string& p : AtlasProblems(a.frames, a.pageW, a.pageH)) ADD_FAILURE() << a.file << ": " << p;
    for (const json& s : a.frames["sprites"]) {
      // emplace leaves an existing entry alone, so on a repeat `it` points at the atlas that
      // claimed the name first, and the message can name both.
      const auto [it, fresh] = owner.emplace(s["name"].get<std::string>(), a.file);
      EXPECT_TRUE(fresh) << s["name"] << " is in both " << it->second << " and " << a.file;
    }
  }
}

TEST_F(AssetsTest, SpritesTheGameNamesExist) {
  const std::set<std::string> names = AllNames();
  std::vector<std::string> want;
  // Adds numbered names from 01 with two digits: seq("hero_hit_", 2) asks for hero_hit_01 and
  // hero_hit_02.
  auto seq = [&](const std::string& prefix, int n) {
    for (int i = 1; i <= n; ++i) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s%02d", prefix.c_str(), i);
      want.emplace_back(buf);
    }
  };
  // The counts are minimums: a sprite beyond them goes unnoticed, so a longer series needs its
  // number raised here to be covered.
  seq("weapon_", 30); seq("armor_", 30); seq("shield_", 16); seq("trinket_", 6);
  seq("weapon_hold_", 30); seq("shield_hold_", 16);
  seq("hero_idle_", 4); seq("hero_walk_", 6); seq("hero_attack_", 6); seq("hero_hit_", 2); seq("hero_die_", 6);
  seq("fx_hit_", 4); seq("fx_hit_critical_", 5); seq("fx_smoke_", 6); seq("fx_merge_", 5); seq("fx_unbox_", 6); seq("fx_heal_", 5);
  // Every kind needs the same five poses, which gives 8 x 5 = 40 names such as
  // enemy_slime_idle_01.
  for (const char* k : {"slime", "rat", "bat", "spider", "snake", "boar", "scorpion", "ghost"})
    for (const char* p : {"idle_01", "idle_02", "attack_01", "attack_02", "hit"}) want.push_back(std::string("enemy_") + k + "_" + p);
  for (const char* k : {"goblin", "ogre", "troll", "gorilla", "crocodile", "mammoth", "octopus", "trex", "alien", "dragon"})
    for (const char* p : {"idle_01", "idle_02", "attack_01", "attack_02", "hit"}) want.push_back(std::string("boss_") + k + "_" + p);
  for (const char* t : {"meadow", "desert", "snow", "volcano"})
    for (const char* l : {"sky", "far", "near", "ground"}) want.push_back(std::string("bg_") + t + "_" + l);
  // These icons are numbered without a leading zero (icon_skill_1), so seq cannot build their
  // names.
  for (int i = 1; i <= 7; ++i) want.push_back("icon_skill_" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) want.push_back("icon_gear_" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) want.push_back("icon_boost_" + std::to_string(i));
  for (const char* n : {"box_closed", "fx_coin", "fx_diamond", "icon_currency_free", "icon_currency_ads",
                        "icon_currency_gems", "icon_currency_coins", "ui_bag_weapon", "ui_bag_armor", "ui_bag_shield",
                        "ui_bag_trinket", "ui_delete", "ui_coin", "ui_diamond", "ui_craft_button", "ui_craft_ring_fill",
                        "ui_tab_active", "ui_tab_inactive", "ui_hand", "ui_ribbon_sale", "ui_mark_right", "ui_mark_wrong",
                        "ui_spinner", "ui_dialog", "ui_panel", "ui_bar_bg", "ui_bar_fill_yellow", "ui_hpbar_fill"})
    want.emplace_back(n);
  for (const std::string& n : want) EXPECT_TRUE(names.count(n)) << "missing sprite " << n;
}

// The interface frames the screens stretch as nine-slices: panels, rows, cards, bars, buttons,
// tabs, the text field, the boards. Icons, the round and close buttons and pictures are drawn
// whole.
bool DrawnSliced(const std::string& name) {
  static const std::set<std::string> exact = {"ui_white", "ui_panel", "ui_dialog", "ui_dialog_title", "ui_row",
                                              "ui_card", "ui_topbar", "ui_bottombar", "ui_counter", "ui_input",
                                              "ui_board", "ui_tab_active", "ui_tab_inactive"};
  if (exact.count(name)) return true;
  // Must come before the prefix loop, because both names start with "ui_button_" and would be
  // taken for sliced frames.
  if (name == "ui_button_round" || name == "ui_button_close") return false;
  for (const char* prefix : {"ui_button_", "ui_bar_", "ui_hpbar_"})
    if (name.starts_with(prefix)) return true;
  return false;
}

TEST_F(AssetsTest, EverySlicedFrameCarriesABorderAndPaddingThatFitIt) {
  int sliced = 0;
  for (const Atlas& a : LoadAtlases()) {
    if (!a.frames.contains("sprites")) continue;
    for (const json& s : a.frames["sprites"]) {
      const std::string name = s["name"];
      const int w = s["w"], h = s["h"];
      // The name list works one way: a frame it calls sliced must have a border, while a bordered
      // frame it does not know is still accepted and checked below.
      if (!s.contains("border")) {
        EXPECT_FALSE(DrawnSliced(name)) << name << " is drawn as a nine-slice but has no border";
        EXPECT_FALSE(s.contains("pad")) << name << ": padding without a border";
        continue;
      }
      ++sliced;
      for (const char* key : {"border", "pad"}) {
        ASSERT_TRUE(s.contains(key) && s[key].is_object()) << name << " has no " << key << " record";
        const json& v = s[key];
        // A side that is left out reads as -1 and so fails the next check; all four must be
        // written, even when 0.
        const int l = v.value("l", -1), t = v.value("t", -1), r = v.value("r", -1), b = v.value("b", -1);
        EXPECT_TRUE(l >= 0 && t >= 0 && r >= 0 && b >= 0) << name << ": " << key << " " << v.dump();
        // Opposite sides may use up the whole frame but not overlap: for w = 32, sides of 16 and
        // 16 pass, 16 and 17 do not.
        EXPECT_TRUE(l + r <= w && t + b <= h) << name << ": " << key << " " << v.dump() << " wider than " << w << "x" << h;
      }
      const json& border = s["border"];
      // Four zeros pass the checks above, so they are caught here. Only the border needs a
      // positive side; padding may be all zero.
      EXPECT_GT(border.value("l", 0) + border.value("t", 0) + border.value("r", 0) + border.value("b", 0), 0)
          << name << ": a border of zero draws stretched";
    }
  }
  // Catches borders vanishing from frames that DrawnSliced does not list, which the loop would
  // simply skip.
  EXPECT_GE(sliced, 25) << "the frames of the interface lost their borders";
}

TEST_F(AssetsTest, HeroMountsCoverEveryHeroFrame) {
  const json mounts = json::parse(ReadText(AssetDir() / "atlases" / "hero_mounts.json"), nullptr, false);
  ASSERT_FALSE(mounts.is_discarded());
  ASSERT_TRUE(mounts.contains("frames"));
  int heroFrames = 0;
  for (const std::string& n : AllNames()) {
    if (!n.starts_with("hero_")) continue;
    ++heroFrames;
    // Stops the test when the entry is missing, since the lookups below need the key to exist.
    ASSERT_TRUE(mounts["frames"].contains(n)) << n;
    for (const char* part : {"weapon", "shield"})
      for (const char* key : {"x", "y", "rot"}) EXPECT_TRUE(mounts["frames"][n][part].contains(key)) << n << " " << part << " " << key;
  }
  // The same frames SpritesTheGameNamesExist asks for: 4 idle + 6 walk + 6 attack + 2 hit + 6 die
  // = 24. A new hero frame needs both places changed, and a mount entry.
  EXPECT_EQ(heroFrames, 24);
  // Every hero frame was found above, so equal counts also rule out mount entries for frames that
  // no longer exist.
  EXPECT_EQ(static_cast<int>(mounts["frames"].size()), heroFrames);
}

TEST_F(AssetsTest, FontsOpenWithSdlTtf) {
  for (const char* f : {"Comfortaa-Bold.ttf", "OpenSans-Regular.ttf", "OpenSans-Bold.ttf"}) {
    TTF_Font* font = TTF_OpenFont((AssetDir() / "fonts" / f).string().c_str(), 32);
    ASSERT_NE(font, nullptr) << f << ": " << TTF_GetError();
    int w = 0, h = 0;
    // Measures the text without drawing it; 0 means success. The positive width below shows that
    // the font gave usable glyph sizes.
    EXPECT_EQ(TTF_SizeUTF8(font, "Lv.12 Critical!", &w, &h), 0);
    EXPECT_GT(w, 0) << f;
    TTF_CloseFont(font);
  }
}

TEST_F(AssetsTest, SoundsLoadAndTheMusicLastsAMinute) {
  // The mixer has to be open before anything loads, because Mix_LoadWAV converts each effect to
  // the output format chosen here.
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  const char* effects[] = {"fx_touch_button", "fx_unbox", "fx_purchase_coin_completed", "fx_sword_woosh_1",
                           "fx_sword_woosh_2", "fx_hit_body_1", "fx_hit_body_2", "fx_hit_body_3", "fx_dead",
                           "fx_wear_equipment", "fx_craft_item", "fx_merge", "fx_coin_1", "fx_coin_2", "fx_coin_3",
                           "fx_diamond", "fx_notice_boss", "fx_monster_attack", "fx_level_up", "fx_footsteps_loop"};
  for (const char* e : effects) {
    Mix_Chunk* chunk = Mix_LoadWAV((AssetDir() / "sounds" / (std::string(e) + ".wav")).string().c_str());
    ASSERT_NE(chunk, nullptr) << e << ": " << Mix_GetError();
    // alen is in bytes after conversion. At 22050 Hz, mono, 16 bits, 1000 bytes are 500 samples,
    // about 0.02 s, so this only rejects files that are practically empty.
    EXPECT_GT(chunk->alen, 1000u) << e;
    Mix_FreeChunk(chunk);
  }
  Mix_Music* music = Mix_LoadMUS((AssetDir() / "sounds" / "music_background.ogg").string().c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  // The duration is in seconds and negative when it cannot be determined, so that case fails as
  // well.
  EXPECT_GE(Mix_MusicDuration(music), 60.0);
  // The music is freed while the mixer is still open, then the mixer is closed.
  Mix_FreeMusic(music);
  Mix_CloseAudio();
}

}  // namespace
