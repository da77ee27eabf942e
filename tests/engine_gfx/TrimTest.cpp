// Trimmed atlas frames: the same picture drawn from an atlas that stores the whole frame and from
// one that stores only its non-transparent pixels must land on the same canvas pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawStats.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"

using namespace engine;
using gfxtest::GfxWorld;

namespace {

// The frame: 64 x 48 with transparent margins of 10 (left), 6 (top), 14 (right) and 8 (bottom)
// around 40 x 34 pixels whose red rises by 3.5 a column and green by 5 a row, so a pixel out of
// place shows, and whose alpha rises downwards to opaque. The stored part's outer rows and
// columns are not transparent (the trim is tight). No pixel of it is green-less like magenta.
constexpr int kW = 64, kH = 48;
constexpr SliceInsets kTrim{10, 6, 14, 8};
constexpr int kStoredW = kW - kTrim.l - kTrim.r, kStoredH = kH - kTrim.t - kTrim.b;

void Put(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}
// The frame's pixel (x, y), transparent black in the margins.
void FramePixel(int x, int y, Uint8 out[4]) {
  const bool stored = x >= kTrim.l && x < kW - kTrim.r && y >= kTrim.t && y < kH - kTrim.b;
  out[0] = stored ? Uint8(20 + x * 7 / 2) : 0;
  out[1] = stored ? Uint8(30 + y * 5) : 0;
  out[2] = stored ? Uint8(60 + 2 * x + y) : 0;
  out[3] = stored ? Uint8(std::min(255, 100 + 5 * y)) : 0;
}

class TrimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.ok);
    dir = gfxtest::OutputDir("trim");
    // The whole frame at (2, 2) of a padded image, as atlases store frames today.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, kW + 4, kH + 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(whole, nullptr, 0);
    // The stored pixels alone at (0, 0), an opaque magenta frame right beside them: a copy that
    // reads one pixel past the stored ones shows it.
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, kStoredW + 8, kStoredH, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(cut, nullptr, SDL_MapRGBA(cut->format, 255, 0, 255, 255));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Uint8 p[4];
        FramePixel(x, y, p);
        Put(whole, x + 2, y + 2, p[0], p[1], p[2], p[3]);
        if (x >= kTrim.l && x < kW - kTrim.r && y >= kTrim.t && y < kH - kTrim.b)
          Put(cut, x - kTrim.l, y - kTrim.t, p[0], p[1], p[2], p[3]);
      }
    IMG_SavePNG(whole, (dir + "/whole.png").c_str());
    IMG_SavePNG(cut, (dir + "/cut.png").c_str());
    SDL_FreeSurface(whole);
    SDL_FreeSurface(cut);
    // ppu 1 under a camera of 1 px per unit: the frame is drawn at scale 1. No image size is
    // stated, so the loader checks the frames against the image itself; the trimmed frame's
    // whole size would not fit its image.
    std::ofstream(dir + "/whole.json") << R"({"image":"whole.png","sprites":[{"name":"whole","x":2,"y":2,"w":64,"h":48,)"
                                       << R"("pivotX":0.3,"pivotY":0.7,"ppu":1}]})";
    std::ofstream(dir + "/cut.json") << R"({"image":"cut.png","sprites":[{"name":"cut","x":0,"y":0,"w":64,"h":48,)"
                                     << R"("pivotX":0.3,"pivotY":0.7,"ppu":1,"trim":{"l":10,"t":6,"r":14,"b":8}},)"
                                     << R"({"name":"junk","x":40,"y":0,"w":8,"h":34,"ppu":1}]})";
    Atlas* a = Sprites::LoadAtlasFile(dir + "/whole.json");
    Atlas* b = Sprites::LoadAtlasFile(dir + "/cut.json");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    whole_ = a->GetSprite("whole");
    cut_ = b->GetSprite("cut");
    ASSERT_NE(whole_, nullptr);
    ASSERT_NE(cut_, nullptr);
    ASSERT_EQ(cut_->trim, kTrim);
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.f});
    cam->SetOrthographicSize(640.f);  // 1 px per unit
    w.Step();
    ASSERT_TRUE(Graphics::ReadCanvas(blank_));
  }

  // The canvas with one drawable made by `make` from a sprite, and what DrawStats counted.
  struct Shot {
    std::vector<uint8_t> px;
    double pixels = 0.0;
  };
  using Make = std::function<GameObject*(const Sprite*)>;
  Shot Draw(const Sprite* s, const Make& make) {
    GameObject* go = make(s);
    w.Step();
    Shot shot;
    EXPECT_TRUE(Graphics::ReadCanvas(shot.px));
    shot.pixels = DrawStats::lastFrame().pixels;
    Destroy(go);
    w.Step();
    return shot;
  }
  // The drawable `make` makes drawn from the whole frame and from the trimmed one: the same
  // canvas, and something drawn.
  void ExpectSame(const Make& make) {
    const Shot a = Draw(whole_, make), b = Draw(cut_, make);
    EXPECT_NE(a.px, blank_);
    EXPECT_TRUE(a.px == b.px) << Compare(a.px, b.px, blank_).differing << " pixels differ";
  }

  // How a picture drawn from the trimmed frame (b) differs from the one drawn from the whole
  // frame (a): the boxes of the pixels each drew (not the background), how many pixels differ,
  // the largest channel difference away from the outline (pixels whose neighbours within `band`
  // are drawn in both), and the pixels of b that look like the magenta beside the stored ones.
  struct Diff {
    int box[2][4] = {{1 << 30, 1 << 30, -1, -1}, {1 << 30, 1 << 30, -1, -1}};  // x0, y0, x1, y1
    int drawn = 0, differing = 0, worstInside = 0, magenta = 0;
    int boxOff() const {
      int worst = 0;
      for (int i = 0; i < 4; ++i) worst = std::max(worst, std::abs(box[0][i] - box[1][i]));
      return worst;
    }
    double share() const { return drawn ? double(differing) / drawn : 0.0; }
  };
  static Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const std::vector<uint8_t>& blank,
                      int band = 0) {
    const int W = Screen::kCanvasWidth, H = Screen::kCanvasHeight;
    auto at = [W](int x, int y) { return (size_t(y) * W + size_t(x)) * 4; };
    auto isBlank = [&](const std::vector<uint8_t>& v, int x, int y) {
      return std::equal(v.begin() + at(x, y), v.begin() + at(x, y) + 4, blank.begin() + at(x, y));
    };
    Diff d;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const size_t i = at(x, y);
        const bool drawnA = !isBlank(a, x, y), drawnB = !isBlank(b, x, y);
        for (int k = 0; k < 2; ++k) {
          if (!(k == 0 ? drawnA : drawnB)) continue;
          int* box = d.box[k];
          box[0] = std::min(box[0], x);
          box[1] = std::min(box[1], y);
          box[2] = std::max(box[2], x);
          box[3] = std::max(box[3], y);
        }
        d.drawn += drawnA || drawnB;
        d.magenta += b[i] > 120 && b[i + 2] > 120 && b[i + 1] < 45;
        if (std::equal(a.begin() + i, a.begin() + i + 4, b.begin() + i)) continue;
        ++d.differing;
        bool inside = true;
        for (int dy = -band; dy <= band && inside; ++dy)
          for (int dx = -band; dx <= band && inside; ++dx) {
            const int nx = std::clamp(x + dx, 0, W - 1), ny = std::clamp(y + dy, 0, H - 1);
            inside = !isBlank(a, nx, ny) && !isBlank(b, nx, ny);
          }
        if (!inside) continue;
        for (int c = 0; c < 3; ++c) d.worstInside = std::max(d.worstInside, std::abs(int(a[i + c]) - int(b[i + c])));
      }
    return d;
  }
  // Both drawn as in ExpectSame, nearly the same: within `boxSlack` pixels at the box, within
  // `tolerance` a channel away from the outline (a sample moved by a source pixel changes one by
  // 8 at most on the frame's gradients), and nothing magenta. The measures are printed for the
  // record.
  void ExpectNear(const Make& make, int boxSlack, int tolerance, const char* what) {
    const Shot a = Draw(whole_, make), b = Draw(cut_, make);
    const Diff d = Compare(a.px, b.px, blank_, boxSlack + 1);
    std::printf("[trim] %s: box within %d px, %d of %d drawn pixels differ (%.1f%%), "
                "away from the outline by %d at most\n",
                what, d.boxOff(), d.differing, d.drawn, 100.0 * d.share(), d.worstInside);
    ASSERT_GT(d.drawn, 0);
    EXPECT_LE(d.boxOff(), boxSlack);
    EXPECT_LE(d.worstInside, tolerance);
    EXPECT_EQ(d.magenta, 0);
  }
  GfxWorld w;
  std::string dir;
  const Sprite* whole_ = nullptr;
  const Sprite* cut_ = nullptr;
  Camera* cam = nullptr;
  std::vector<uint8_t> blank_;  // the canvas with nothing drawn
};

struct WorldCase {
  const char* what;
  float scaleX, scaleY, degrees, fill, flash;
  bool flipX, flipY;
  float x = -40.63f;  // the position, in canvas pixels from the middle (fractional)
};
GameObject* PlaceSprite(const Sprite* s, const WorldCase& c) {
  auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  r->SetSprite(s);
  r->transform()->SetPosition({c.x, 25.27f, 0});
  r->transform()->SetLocalScale({c.scaleX, c.scaleY, 1});
  r->transform()->SetLocalRotation(c.degrees);
  r->SetFlipX(c.flipX);
  r->SetFlipY(c.flipY);
  r->SetFloat(SpriteRenderer::kFillAmount, c.fill);
  r->SetFloat(SpriteRenderer::kFlashAmount, c.flash);
  return r->gameObject();
}

// At scale 1 a trimmed frame covers exactly the pixels of its stored part: every canvas pixel
// is the same, and DrawStats counts only the stored part.
TEST_F(TrimTest, SpritesAtScaleOneDrawTheSamePixels) {
  const WorldCase cases[] = {
      {"plain", 1, 1, 0, 1, 0, false, false},
      {"flipped across", 1, 1, 0, 1, 0, true, false},
      {"flipped upside down", 1, 1, 0, 1, 0, false, true},
      {"flipped both ways", 1, 1, 0, 1, 0, true, true},
      {"mirrored by the scale", -1, 1, 0, 1, 0, false, false},
      {"partly filled", 1, 1, 0, 0.7f, 0, false, false},
      {"partly filled, flipped", 1, 1, 0, 0.7f, 0, true, false},
      {"flashing", 1, 1, 0, 1, 0.6f, false, false},
      {"flashing, flipped, partly filled", 1, 1, 0, 0.8f, 0.6f, true, true},
  };
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSame([&](const Sprite* s) { return PlaceSprite(s, c); });
  }
  // The untrimmed frame counts its whole box, the trimmed one its stored part.
  const WorldCase plain = cases[0];
  const Shot a = Draw(whole_, [&](const Sprite* s) { return PlaceSprite(s, plain); });
  const Shot b = Draw(cut_, [&](const Sprite* s) { return PlaceSprite(s, plain); });
  EXPECT_DOUBLE_EQ(a.pixels - b.pixels, double(kW * kH - kStoredW * kStoredH));
  // A fill that keeps only the transparent margin draws nothing from the trimmed frame.
  const WorldCase marginOnly{"filled into the left margin only", 1, 1, 0, 0.1f, 0, false, false};
  EXPECT_TRUE(Draw(cut_, [&](const Sprite* s) { return PlaceSprite(s, marginOnly); }).px == blank_);
}

// Scaled or turned, no mapping makes the two pictures the same: the renderer truncates each
// copy's rectangle to whole pixels and resamples it on a grid set by the source and destination
// sizes (the linear filter the engine asks for), so the trimmed copy's grid is its own. What
// must hold: the drawn box stays within a pixel (and a turned copy within one source pixel more,
// since the renderer's smooth rotation leaves out the outermost ring of the pixels it turns:
// for a whole frame that ring is margin, for a trimmed one picture), the picture away from its
// outline matches closely, and nothing beside the stored pixels is read. The renderer also
// truncates toward zero, so a whole frame that starts left of the canvas at a fraction of a
// pixel is drawn a pixel right of where its stored part alone is.
struct NearCase {
  WorldCase placed;
  int boxSlack;
};
TEST_F(TrimTest, SpritesScaledOrTurnedDrawNearlyTheSamePixels) {
  const NearCase cases[] = {
      {{"shrunk", 0.8f, 0.8f, 0, 1, 0, false, false}, 1},
      {{"stretched, flipped", 1.7f, 1.3f, 0, 1, 0, true, false}, 1},
      {{"turned", 1, 1, 30, 1, 0, false, false}, 2},
      {{"turned, flipped", 1, 1, -50, 1, 0, true, true}, 2},
      {{"turned, enlarged, flashing, partly filled", 2.5f, 2.5f, 75, 0.6f, 0.5f, false, false}, 4},
      {{"at scale 1, the whole frame past the canvas's left edge", 1, 1, 0, 1, 0, false, false, -360.f + 19.2f - 3.4f}, 1},
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.placed.what);
    ExpectNear([&](const Sprite* s) { return PlaceSprite(s, c.placed); }, c.boxSlack, 12, c.placed.what);
  }
}

// The box a sprite takes stays the whole frame's; the rectangle it covers for certain is only
// its stored part, on the mirrored side when flipped.
TEST_F(TrimTest, BoundsAreTheWholeFramesAndTheOpaqueRectOnlyTheStoredPart) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "as stored");
    auto make = [&](const Sprite* s) {
      auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
      r->SetSprite(s);
      r->SetOpaque(true);
      r->SetFlipX(flip);
      r->SetFlipY(flip);
      r->transform()->SetPosition({5.5f, -3.25f, 0});
      return r;
    };
    SpriteRenderer* a = make(whole_);
    SpriteRenderer* b = make(cut_);
    const Rect box = a->CanvasBounds(*cam);
    EXPECT_EQ(b->CanvasBounds(*cam), box);
    Rect opaque;
    ASSERT_TRUE(b->OpaqueCanvasRect(*cam, opaque));
    const float left = flip ? kTrim.r : kTrim.l, top = flip ? kTrim.b : kTrim.t;
    EXPECT_EQ(opaque, Rect(box.x + left, box.y + top, kStoredW, kStoredH));
    Destroy(a->gameObject());
    Destroy(b->gameObject());
  }
}

struct UiCase {
  const char* what;
  Rect place;
  FillMethod method;
  FillOrigin origin;
  float amount;
  bool preserveAspect;
  int boxSlack = 0, tolerance = 0;  // for the pictures that are only nearly the same
};

// Images: the rectangle stands for the whole frame, whatever part of it is filled.
TEST_F(TrimTest, ImagesDrawTheSamePixels) {
  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto make = [&](const Sprite* s, const UiCase& c) {
    auto* rt = RectTransform::Create("image", canvas->transform());
    rt->Place(c.place.x, c.place.y, c.place.width, c.place.height);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(s);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->SetPreserveAspect(c.preserveAspect);
    return rt->gameObject();
  };
  const Rect one{100.4f, 200.7f, kW, kH};  // scale 1, fractional corner
  const UiCase same[] = {
      {"simple", one, FillMethod::None, FillOrigin::Left, 1, false},
      {"aspect kept in a taller rectangle", {100.4f, 200.7f, kW, kH + 31.3f}, FillMethod::None, FillOrigin::Left, 1, true},
      {"filled from the left", one, FillMethod::Horizontal, FillOrigin::Left, 0.55f, false},
      {"filled from the right", one, FillMethod::Horizontal, FillOrigin::Right, 0.55f, false},
      {"filled from the bottom", one, FillMethod::Vertical, FillOrigin::Bottom, 0.4f, false},
      {"filled from the top", one, FillMethod::Vertical, FillOrigin::Top, 0.4f, false},
  };
  for (const UiCase& c : same) {
    SCOPED_TRACE(c.what);
    ExpectSame([&](const Sprite* s) { return make(s, c); });
  }
  // A scaled copy resamples on its own grid, as the sprites do. The radial fan is cut to the
  // stored pixels, and the renderer's triangle filler truncates every corner to a whole pixel
  // and texel, so the cut fan's pieces sample up to two texels from the whole fan's and a thin
  // sliver at a cut may lose a pixel or two.
  const UiCase near[] = {
      {"simple, scaled", {100.4f, 200.7f, 51.3f, 38.1f}, FillMethod::None, FillOrigin::Left, 1, false, 1, 12},
      {"radial fill", one, FillMethod::Radial360, FillOrigin::Top, 0.62f, false, 2, 24},
      {"radial fill, scaled", {100.4f, 200.7f, 150.f, 97.f}, FillMethod::Radial360, FillOrigin::Top, 0.3f, false, 2, 24},
  };
  for (const UiCase& c : near) {
    SCOPED_TRACE(c.what);
    ExpectNear([&](const Sprite* s) { return make(s, c); }, c.boxSlack, c.tolerance, c.what);
  }
}

}  // namespace
