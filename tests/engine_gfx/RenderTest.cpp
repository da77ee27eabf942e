// Sprites, material values, sorting, text and screenshots through the offscreen software renderer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <functional>
#include <iterator>

#include "GfxTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Jobs.h"
#include "engine/Storage.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextCache.h"
#include "engine/WorldText.h"

using namespace engine;
using gfxtest::GfxWorld;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.ok);
    dir = gfxtest::OutputDir("render");
    Atlas* atlas = Sprites::LoadAtlasFile(gfxtest::WriteTestAtlas(dir, "rt"));
    ASSERT_NE(atlas, nullptr);
    red = atlas->GetSprite("rt_red");
    green = atlas->GetSprite("rt_green");
    ASSERT_NE(red, nullptr);
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetBackgroundColor(Color::Black());
    cam->SetOrthographicSize(6.4f);  // 100 px per unit: a 32-ppu sprite is 100 px wide
  }
  SpriteRenderer* Sprite(const engine::Sprite* s, Vec3 pos) {
    auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->transform()->SetPosition(pos);
    return r;
  }
  GfxWorld w;
  std::string dir;
  const engine::Sprite* red = nullptr;
  const engine::Sprite* green = nullptr;
  Camera* cam = nullptr;
};

TEST_F(RenderTest, DrawsASpriteAtItsPositionWithColourAndFlash) {
  auto* r = Sprite(red, {0, 0, 0});  // covers canvas 310..410 x 590..690
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(w.Pixel(300, 640)[0], 0);  // outside
  r->SetColor({1, 1, 1, 0.5f});
  w.Step();
  EXPECT_NEAR(w.Pixel(360, 640)[0], 128, 2);  // half over black
  r->SetColor(Color::White());
  r->SetFloat(SpriteRenderer::kFlashAmount, 1.f);
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{255, 255, 255, 255}));
  r->SetFloat(SpriteRenderer::kFlashAmount, 0.5f);
  w.Step();
  auto half = w.Pixel(360, 640);
  EXPECT_EQ(half[0], 255);
  EXPECT_NEAR(half[1], 128, 2);  // halfway from red to white
  EXPECT_FLOAT_EQ(r->GetFloat("_FlashAmount"), 0.5f);
  r->SetFloat("_NoSuchValue", 1.f);
  EXPECT_FLOAT_EQ(r->GetFloat("_NoSuchValue"), 0.f);
}

TEST_F(RenderTest, FillAmountDrawsOnlyTheLeftPartEvenWhenFlipped) {
  auto* r = Sprite(green, {0, 0, 0});
  r->SetFloat(SpriteRenderer::kFillAmount, 0.5f);
  w.Step();
  EXPECT_EQ(w.Pixel(330, 640)[1], 255);  // left half drawn
  EXPECT_EQ(w.Pixel(390, 640)[1], 0);    // right half empty
  r->SetFlipX(true);
  w.Step();
  EXPECT_EQ(w.Pixel(330, 640)[1], 255);
  EXPECT_EQ(w.Pixel(390, 640)[1], 0);
  r->SetFloat(SpriteRenderer::kFillAmount, 0.f);
  w.Step();
  EXPECT_EQ(w.Pixel(330, 640)[1], 0);
}

TEST_F(RenderTest, SortsByLayerThenOrder) {
  SortingLayers::Set({"Background", "Default", "Front"});
  auto* a = Sprite(red, {0, 0, 0});
  auto* b = Sprite(green, {0, 0, 0});
  a->SetSortingOrder(5);
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640)[0], 255);  // red, higher order, on top
  b->SetSortingLayer("Front");
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640)[1], 255);  // a later layer beats any order
  b->gameObject()->SetActive(false);
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640)[0], 255);
  SortingLayers::Set({"Default"});
}

// The draw list is kept between frames: every change of order must still reach it, a destroyed
// drawable must leave it at once (it is disabled only at the end of the frame), and ties keep
// the order in which drawables were enabled.
TEST_F(RenderTest, KeptDrawListFollowsEveryOrderChange) {
  SortingLayers::Set({"Default", "Front"});
  auto* a = Sprite(red, {0, 0, 0});
  auto* b = Sprite(red, {0, 0, 0});
  auto* c = Sprite(red, {0, 0, 0});
  using List = std::vector<Renderer2D*>;
  struct Case {
    const char* what;
    std::function<void()> change;
    List expected;
  };
  const Case cases[] = {
      {"as enabled", [] {}, {a, b, c}},
      {"order raised", [&] { a->SetSortingOrder(1); }, {b, c, a}},
      {"later layer", [&] { c->SetSortingLayer("Front"); }, {b, a, c}},
      {"disabled", [&] { b->SetEnabled(false); }, {a, c}},
      {"enabled again comes last among equals", [&] { b->SetEnabled(true); a->SetSortingOrder(0); }, {a, b, c}},
      {"object deactivated", [&] { a->gameObject()->SetActive(false); }, {b, c}},
      {"destroyed, before the frame ends", [&] { Destroy(b->gameObject()); }, {c}},
      {"layers reordered", [&] { a->gameObject()->SetActive(true); SortingLayers::Set({"Front", "Default"}); }, {c, a}},
  };
  for (const Case& k : cases) {
    k.change();
    EXPECT_EQ(Renderer2D::DrawOrder(), k.expected) << k.what;
  }
  SortingLayers::Set({"Default"});
}

TEST_F(RenderTest, RotationAndScaleFollowTheTransform) {
  auto* r = Sprite(red, {0, 0, 0});
  r->transform()->SetLocalScale({2, 0.5f, 1});  // 200 x 50 px
  w.Step();
  EXPECT_EQ(w.Pixel(270, 640)[0], 255);
  EXPECT_EQ(w.Pixel(360, 600)[0], 0);
  r->transform()->SetLocalRotation(90.f);  // now 50 wide, 200 tall
  w.Step();
  EXPECT_EQ(w.Pixel(270, 640)[0], 0);
  EXPECT_EQ(w.Pixel(360, 560)[0], 255);
}

TEST_F(RenderTest, ScreenshotsAreByteIdenticalAcrossRuns) {
  Sprite(red, {-1, 1, 0});
  Sprite(green, {1, -1, 0})->transform()->SetLocalRotation(30.f);
  auto* t = GameObject::Create("label")->AddComponent<WorldText>();
  t->SetText("<color=yellow>1234</color> hit");
  t->SetFontSize(40);
  w.Step(2);
  std::string a = dir + "/a.png", b = dir + "/b.png";
  ASSERT_TRUE(Graphics::SaveCanvasPng(a));
  w.Step(3);
  ASSERT_TRUE(Graphics::SaveCanvasPng(b));
  auto read = [](const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  std::string da = read(a);
  EXPECT_GT(da.size(), 1000u);
  EXPECT_EQ(da, read(b));
  SDL_Surface* s = IMG_Load(a.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 720);
  EXPECT_EQ(s->h, 1280);
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, UnchangedTextIsRasterisedOnce) {
  auto* t = GameObject::Create("n")->AddComponent<WorldText>();
  t->SetText("-125");
  t->SetFontSize(36);
  w.Step();
  int64_t after1 = TextCache::rasterCount();
  w.Step(10);
  EXPECT_EQ(TextCache::rasterCount(), after1);
  t->SetAlpha(0.5f);  // fading does not rasterise again
  w.Step();
  EXPECT_EQ(TextCache::rasterCount(), after1);
  t->SetText("-126");
  w.Step();
  EXPECT_EQ(TextCache::rasterCount(), after1 + 1);
  // Something was drawn around the text's position.
  std::vector<uint8_t> px;
  ASSERT_TRUE(Graphics::ReadCanvas(px));
  int lit = 0;
  for (int y = 600; y < 680; ++y)
    for (int x = 280; x < 440; ++x) lit += px[(size_t(y) * 720 + x) * 4] > 100;
  EXPECT_GT(lit, 50);
}

TEST_F(RenderTest, BadContentLogsOnceAndDrawsNothing) {
  std::ofstream(dir + "/broken.json") << "{\"image\": \"broken.png\", \"sprites\": [";
  std::ofstream(dir + "/noimage.json") << R"({"image":"missing.png","width":4,"height":4,"sprites":[]})";
  std::ofstream(dir + "/garbage.png") << "not a png";
  std::ofstream(dir + "/badpng.json") << R"({"image":"garbage.png","sprites":[]})";
  EXPECT_EQ(Sprites::LoadAtlasFile(dir + "/broken.json"), nullptr);
  EXPECT_EQ(Sprites::LoadAtlasFile(dir + "/noimage.json"), nullptr);
  EXPECT_EQ(Sprites::LoadAtlasFile(dir + "/badpng.json"), nullptr);
  EXPECT_EQ(Sprites::LoadAtlasFile(dir + "/broken.json"), nullptr);  // reported once
  EXPECT_EQ(Sprites::LoadAtlas("no_such_atlas"), nullptr);
  EXPECT_EQ(Sprites::Get("no_such_sprite"), nullptr);
  EXPECT_EQ(Sprites::Get("no_such_sprite"), nullptr);
  auto* r = Sprite(nullptr, {0, 0, 0});
  r->SetSprite("no_such_sprite");
  auto* t = GameObject::Create("t")->AddComponent<WorldText>();
  t->SetFont("NoSuchFont");
  t->SetText("hello");
  w.Step(3);
  EXPECT_TRUE(w.Logged("broken"));
  EXPECT_TRUE(w.Logged("missing.png"));
  EXPECT_TRUE(w.Logged("no_such_atlas"));
  EXPECT_TRUE(w.Logged("Sprite not found: no_such_sprite"));
  EXPECT_TRUE(w.Logged("NoSuchFont"));
  EXPECT_EQ(w.CountLog(LogLevel::Error), 6);  // one line per bad thing, not per frame
  EXPECT_EQ(w.Pixel(360, 640)[0], 0);
}

// Atlases decode on first use and give their pixels up once the texture exists; one that no
// drawn frame uses for a while lets its texture go and is decoded again when it comes back.
TEST_F(RenderTest, AtlasDecodesOnDemandAndAgainAfterItsRelease) {
  Atlas* atlas = Sprites::LoadAtlasFile(gfxtest::WriteTestAtlas(dir, "lazy"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->decodeCount(), 0);  // loading read only the frame list and the PNG header
  EXPECT_EQ(atlas->width(), 64);
  auto* r = Sprite(atlas->GetSprite("lazy_green"), {0, 0, 0});
  // The releases count drawn frames; a still picture is not drawn again, so ask for each one.
  auto drawFrames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Graphics::RequestDraw();
      w.Step();
    }
  };
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{0, 255, 0, 255}));
  EXPECT_EQ(atlas->decodeCount(), 1);
  EXPECT_TRUE(atlas->hasTexture());
  EXPECT_FALSE(atlas->hasPixels());
  EXPECT_FALSE(atlas->hasAlpha());
  r->SetFloat(SpriteRenderer::kFlashAmount, 1.f);  // not marked: one more decode for the white
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{255, 255, 255, 255}));
  EXPECT_EQ(atlas->decodeCount(), 2);
  EXPECT_FALSE(atlas->hasPixels());
  EXPECT_EQ(atlas->whiteCount(), 1);  // the flashed sprite's silhouette, not the whole image's
  r->SetFloat(SpriteRenderer::kFlashAmount, 0.f);
  drawFrames(int(Sprites::kIdleFramesBeforeRelease) + 61);  // drawn, not flashed: the silhouette goes
  EXPECT_TRUE(atlas->hasTexture());
  EXPECT_EQ(atlas->whiteCount(), 0);
  r->SetFloat(SpriteRenderer::kFlashAmount, 1.f);
  w.Step();  // baked again from the kept alpha, without a decode
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{255, 255, 255, 255}));
  EXPECT_EQ(atlas->decodeCount(), 2);
  r->SetFloat(SpriteRenderer::kFlashAmount, 0.f);
  r->gameObject()->SetActive(false);
  drawFrames(int(Sprites::kIdleFramesBeforeRelease) + 61);
  EXPECT_FALSE(atlas->hasTexture());
  EXPECT_FALSE(atlas->hasAlpha());
  r->gameObject()->SetActive(true);
  r->SetFloat(SpriteRenderer::kFlashAmount, 1.f);
  w.Step();  // marked as flashing by now: texture and white come from one decode
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{255, 255, 255, 255}));
  r->SetFloat(SpriteRenderer::kFlashAmount, 0.f);
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{0, 255, 0, 255}));
  EXPECT_EQ(atlas->decodeCount(), 3);
}

// The shipped interface atlas twice under two names: one decoded at its first draw, one ahead
// on the worker and uploaded when its job is collected.
TEST_F(RenderTest, APrefetchedAtlasDrawsTheSamePixelsAsALazyOne) {
  const std::string src = Storage::AssetPath("atlases/ui");
  std::filesystem::copy_file(src + ".png", dir + "/ui.png", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(src + ".json", dir + "/lazy_ui.json", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(src + ".json", dir + "/early_ui.json", std::filesystem::copy_options::overwrite_existing);
  Atlas* lazy = Sprites::LoadAtlasFile(dir + "/lazy_ui.json");
  Atlas* early = Sprites::LoadAtlasFile(dir + "/early_ui.json");
  ASSERT_NE(lazy, nullptr);
  ASSERT_NE(early, nullptr);
  lazy->SetFlashes();
  early->SetFlashes();
  {
    JobGroup jobs;
    EXPECT_TRUE(Sprites::Prefetch(jobs, "early_ui"));
    jobs.Finish();
  }
  EXPECT_TRUE(early->hasTexture());
  EXPECT_FALSE(early->hasPixels());
  EXPECT_EQ(lazy->decodeCount(), 0);

  auto draw = [&](Atlas* atlas, float flash) {
    auto* r = Sprite(atlas->GetSprite("ui_banner_boss"), {0, 0, 0});
    r->SetFloat(SpriteRenderer::kFlashAmount, flash);
    w.Step();
    std::vector<uint8_t> px;
    EXPECT_TRUE(Graphics::ReadCanvas(px));
    engine::Destroy(r->gameObject());
    return px;
  };
  w.Step();
  std::vector<uint8_t> blank;
  ASSERT_TRUE(Graphics::ReadCanvas(blank));
  for (float flash : {0.f, 0.6f}) {
    const std::vector<uint8_t> fromLazy = draw(lazy, flash);
    const std::vector<uint8_t> fromEarly = draw(early, flash);
    EXPECT_TRUE(fromLazy == fromEarly) << "flash " << flash;
    EXPECT_FALSE(fromLazy == blank);
  }
  EXPECT_EQ(lazy->decodeCount(), 1);
  EXPECT_EQ(early->decodeCount(), 1);  // texture and silhouette from the worker's one decode
}

// Whichever comes first, the worker or a draw, the image is decoded once.
TEST_F(RenderTest, ADrawDuringAPrefetchDecodesOnce) {
  Atlas* atlas = Sprites::LoadAtlasFile(gfxtest::WriteTestAtlas(dir, "once"));
  ASSERT_NE(atlas, nullptr);
  Sprite(atlas->GetSprite("once_green"), {0, 0, 0});
  {
    // The worker is held up: the draw decodes, the queued prefetch then finds the texture.
    std::atomic<bool> open{false};
    JobGroup jobs;
    jobs.Add([&] { while (!open) std::this_thread::yield(); });
    ASSERT_TRUE(Sprites::Prefetch(jobs, "once"));
    w.Step();
    EXPECT_EQ(atlas->decodeCount(), 1);
    open = true;
    jobs.Finish();
    EXPECT_EQ(atlas->decodeCount(), 1);
    EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{0, 255, 0, 255}));
  }
  // A draw racing the worker's decode: whatever the interleaving, one decode each time.
  for (int i = 0; i < 20; ++i) {
    atlas->ReleaseTextures();
    JobGroup jobs;
    ASSERT_TRUE(Sprites::Prefetch(jobs, "once"));
    w.Step();
    jobs.Finish();
    EXPECT_EQ(atlas->decodeCount(), 2 + i);
    EXPECT_TRUE(atlas->hasTexture());
    EXPECT_FALSE(atlas->hasPixels());
  }
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{0, 255, 0, 255}));
}

// An image gone by the time the worker reads it: one error line, the load goes on, the atlas
// draws nothing, as an image that fails at its first draw.
TEST_F(RenderTest, AFailedPrefetchReportsOnceAndDrawsNothing) {
  Atlas* atlas = Sprites::LoadAtlasFile(gfxtest::WriteTestAtlas(dir, "gone"));
  ASSERT_NE(atlas, nullptr);
  std::filesystem::remove(dir + "/gone.png");
  {
    JobGroup jobs;
    ASSERT_TRUE(Sprites::Prefetch(jobs, "gone"));
    jobs.Finish();
    EXPECT_TRUE(jobs.done());
  }
  EXPECT_EQ(w.CountLog(LogLevel::Error), 1);
  EXPECT_TRUE(w.Logged("gone.png"));
  Sprite(atlas->GetSprite("gone_red"), {0, 0, 0});
  w.Step(3);
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{0, 0, 0, 255}));
  EXPECT_EQ(w.CountLog(LogLevel::Error), 1);
  EXPECT_FALSE(atlas->hasTexture());
}

// A flash blends each sprite's own silhouette; it must draw what blending the silhouette of the
// whole image drew (that image drawn as a second sprite over the first, at the flash's alpha),
// scaled, flipped, turned and partly filled alike. The image's alpha changes from pixel to
// pixel and its neighbours are opaque, so a silhouette out of line or bleeding shows.
TEST_F(RenderTest, FlashMatchesTheWholeImagesSilhouetteDrawnOverTheSprite) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 96; ++x) {
      const Uint8 alpha = (x >= 32 && x < 64) ? Uint8((x * 37 + y * 11) % 256) : 255;
      auto* p = static_cast<Uint8*>(image->pixels) + y * image->pitch + x * 4;
      p[0] = Uint8(x * 7);
      p[1] = Uint8(y * 13);
      p[2] = Uint8(x * y);
      p[3] = alpha;
      auto* q = static_cast<Uint8*>(white->pixels) + y * white->pitch + x * 4;
      q[0] = q[1] = q[2] = 255;
      q[3] = alpha;
    }
  for (auto [surface, name] : {std::pair{image, "flashed"}, std::pair{white, "silhouette"}}) {
    IMG_SavePNG(surface, (dir + "/" + name + ".png").c_str());
    SDL_FreeSurface(surface);
    std::ofstream(dir + "/" + name + ".json")
        << R"({"image":")" << name << R"(.png","sprites":[)"
        << R"({"name":")" << name << R"(_left","x":0,"y":0,"w":32,"h":32,"ppu":32},)"
        << R"({"name":")" << name << R"(_mid","x":32,"y":0,"w":32,"h":32,"pivotX":0.3,"pivotY":0.6,"ppu":32},)"
        << R"({"name":")" << name << R"(_right","x":64,"y":0,"w":32,"h":32,"ppu":32}]})";
  }
  Atlas* flashed = Sprites::LoadAtlasFile(dir + "/flashed.json");
  Atlas* silhouette = Sprites::LoadAtlasFile(dir + "/silhouette.json");
  ASSERT_NE(flashed, nullptr);
  ASSERT_NE(silhouette, nullptr);
  struct Case {
    const char* what;
    float scale, degrees, fill;
    bool flipX, flipY;
  };
  for (const Case& c : {Case{"scaled", 1.f, 0.f, 1.f, false, false}, Case{"enlarged, flipped", 2.5f, 0.f, 1.f, true, true},
                        Case{"turned", 1.f, 30.f, 1.f, false, false}, Case{"half filled", 1.f, 0.f, 0.5f, false, false},
                        Case{"half filled, flipped", 1.7f, 0.f, 0.6f, true, false}}) {
    SCOPED_TRACE(c.what);
    auto place = [&](SpriteRenderer* r) {
      r->transform()->SetPosition({0.3f, -0.2f, 0});
      r->transform()->SetLocalScale({c.scale, c.scale, 1});
      r->transform()->SetLocalRotation(c.degrees);
      r->SetFlipX(c.flipX);
      r->SetFlipY(c.flipY);
      r->SetFloat(SpriteRenderer::kFillAmount, c.fill);
    };
    auto* body = Sprite(flashed->GetSprite("flashed_mid"), {0, 0, 0});
    place(body);
    body->SetFloat(SpriteRenderer::kFlashAmount, 0.6f);
    w.Step();
    std::vector<uint8_t> flash, reference;
    ASSERT_TRUE(Graphics::ReadCanvas(flash));
    body->SetFloat(SpriteRenderer::kFlashAmount, 0.f);
    auto* over = Sprite(silhouette->GetSprite("silhouette_mid"), {0, 0, 0});
    place(over);
    over->SetColor({1, 1, 1, 0.6f});
    over->SetSortingOrder(1);
    w.Step();
    ASSERT_TRUE(Graphics::ReadCanvas(reference));
    EXPECT_TRUE(flash == reference);
    EXPECT_EQ(flashed->whiteCount(), 1);
    Destroy(body->gameObject());
    Destroy(over->gameObject());
    w.Step();
  }
}

TEST_F(RenderTest, AtlasWhoseImageDoesNotMatchItsFrameListIsRefused) {
  gfxtest::WriteTestAtlas(dir, "wrongsize");
  std::ofstream(dir + "/wrongsize.json")
      << R"({"image":"wrongsize.png","width":128,"height":32,"sprites":[]})";
  EXPECT_EQ(Sprites::LoadAtlasFile(dir + "/wrongsize.json"), nullptr);
  EXPECT_TRUE(w.Logged("64x32"));
}

TEST_F(RenderTest, RealAtlasesLoadByNameEachWhenFirstUsed) {
  const engine::Sprite* s = Sprites::Get("weapon_07");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 128);
  EXPECT_EQ(s->atlas->name(), "items_1");
  // Only the atlas holding the name was read in full.
  EXPECT_EQ(Sprites::GetAtlas("enemies_1"), nullptr);
  EXPECT_EQ(Sprites::GetAtlas("ui"), nullptr);
  EXPECT_NE(Sprites::Get("hero_idle_01"), nullptr);
  EXPECT_NE(Sprites::GetAtlas("hero"), nullptr);
  EXPECT_EQ(Sprites::GetAtlas("enemies_1"), nullptr);
  // A name no scan saw: every atlas is loaded to be sure, and the answer is none.
  EXPECT_EQ(Sprites::Find("no_such_sprite"), nullptr);
  EXPECT_NE(Sprites::GetAtlas("enemies_1"), nullptr);
  EXPECT_EQ(Sprites::GetAtlas("hero_mounts"), nullptr);  // a side file, not an atlas
}

}  // namespace

// Headless game runs draw only when asked (a screenshot): frames in between cost no drawing,
// and the frame that is drawn shows the world as it is then.
TEST(RenderOnDemandTest, DrawsOnlyRequestedFrames) {
  GfxWorld w;
  ASSERT_TRUE(w.ok);
  Graphics::Shutdown();
  GraphicsConfig config;
  config.drawEveryFrame = false;
  ASSERT_TRUE(Graphics::Init(config));
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->SetBackgroundColor(Color::Black());
  w.Step(5);
  EXPECT_EQ(Graphics::framesRendered(), 0);
  cam->SetBackgroundColor({0, 0, 1, 1});
  Graphics::RequestDraw();
  w.Step();
  EXPECT_EQ(Graphics::framesRendered(), 1);
  EXPECT_EQ(w.Pixel(10, 10), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  w.Step(3);
  EXPECT_EQ(Graphics::framesRendered(), 1);  // a request lasts one frame
}
