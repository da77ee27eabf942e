// What a frame writes: the canvas is cleared only where no opaque backdrop covers it, nothing is
// drawn at an alpha that rounds to 0, and the battery saver's rate follows the pointer.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "engine/Camera.h"
#include "engine/DrawStats.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"

using namespace engine;
using gfxtest::GfxWorld;

namespace {

constexpr double kCanvas = double(Screen::kCanvasWidth) * Screen::kCanvasHeight;

class OverdrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.ok);
    Atlas* atlas = Sprites::LoadAtlasFile(gfxtest::WriteTestAtlas(gfxtest::OutputDir("overdraw"), "od"));
    ASSERT_NE(atlas, nullptr);
    red = atlas->GetSprite("od_red");
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetBackgroundColor({0, 0, 1, 1});
    cam->SetOrthographicSize(6.4f);  // 100 px per unit: the 32-ppu sprite is 100 px square
  }
  // A red band 200 px high across the whole canvas (and 40 px beyond each side), centred on
  // canvas row 640.
  SpriteRenderer* Band() {
    auto* r = GameObject::Create("band")->AddComponent<SpriteRenderer>();
    r->SetSprite(red);
    r->transform()->SetLocalScale({8.f, 2.f, 1.f});
    return r;
  }
  GfxWorld w;
  const engine::Sprite* red = nullptr;
  Camera* cam = nullptr;
};

TEST_F(OverdrawTest, AnOpaqueBackdropIsNotClearedUnderAndEverythingElseIs) {
  SpriteRenderer* band = Band();
  band->SetOpaque(true);
  w.Step();
  EXPECT_EQ(w.Pixel(360, 640), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(w.Pixel(360, 100), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(w.Pixel(0, 539), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(w.Pixel(0, 540), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  // Cleared: everything but rows 540..738 (the band's last row is cleared too, in case a
  // fractional rectangle leaves it out); then the band's 720 x 200 inside the canvas; then the
  // canvas copied to the same-size window.
  const double cleared = kCanvas - 720.0 * 199.0;
  EXPECT_DOUBLE_EQ(DrawStats::lastFrame().pixels, cleared + 720.0 * 200.0 + kCanvas);
  EXPECT_EQ(DrawStats::lastFrame().drawCalls, 2 + 1 + 1);  // two bands of clear, the band, the copy
}

TEST_F(OverdrawTest, ABackdropThatMayShowWhatLiesUnderIsClearedUnder) {
  struct Case {
    const char* what;
    float alpha, fill, angle, scaleX;
  };
  const Case cases[] = {
      {"half transparent", 0.5f, 1.f, 0.f, 8.f},
      {"partly filled", 1.f, 0.5f, 0.f, 8.f},
      {"rotated", 1.f, 1.f, 10.f, 8.f},
      {"narrower than the canvas", 1.f, 1.f, 0.f, 7.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* band = Band();
    band->SetOpaque(true);
    band->SetAlpha(c.alpha);
    band->SetFloat(SpriteRenderer::kFillAmount, c.fill);
    band->transform()->SetRotation(c.angle);
    band->transform()->SetLocalScale({c.scaleX, 2.f, 1.f});
    w.Step();
    EXPECT_EQ(DrawStats::lastFrame().drawCalls, 3);  // one clear, the band, the copy
    // The blue of the clear under the band's half alpha, or beside what it leaves out.
    if (c.alpha < 1.f) {
      EXPECT_NEAR(w.Pixel(360, 640)[2], 128, 2);
    }
    if (c.fill < 1.f) {
      EXPECT_EQ(w.Pixel(700, 640), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    }
    Destroy(band->gameObject());
    w.Step();
  }
}

TEST_F(OverdrawTest, NothingIsDrawnAtAnAlphaThatRoundsToZero) {
  SpriteRenderer* band = Band();
  band->SetAlpha(0.5f / 255.f - 1e-4f);  // more than 0, yet the alpha byte is 0
  w.Step();
  EXPECT_EQ(DrawStats::lastFrame().drawCalls, 2);  // the clear and the copy
  band->SetAlpha(1.f / 255.f);
  w.Step();
  EXPECT_EQ(DrawStats::lastFrame().drawCalls, 3);
}

TEST(BatterySaverTest, SlowsAWindowOnlyWhileNoPointerIsDownAndNeverAHeadlessRun) {
  GfxWorld w;
  ASSERT_TRUE(w.ok);
  Graphics::SetBatterySaver(true);
  EXPECT_FALSE(Graphics::slowedByBatterySaver());  // headless: the fixed step is kept
  Graphics::Shutdown();
  GraphicsConfig windowed;
  windowed.headless = false;
  windowed.vsync = false;
  ASSERT_TRUE(Graphics::Init(windowed));
  EXPECT_TRUE(Graphics::slowedByBatterySaver());
  Input::InjectPointerDown({100, 100});
  w.Step();
  EXPECT_FALSE(Graphics::slowedByBatterySaver());
  Input::InjectPointerUp({100, 100});
  w.Step();
  // Lifted a moment ago: the full rate holds for two more seconds.
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_FALSE(Graphics::slowedByBatterySaver());
  Graphics::SetBatterySaver(false);
  EXPECT_FALSE(Graphics::slowedByBatterySaver());
}

}  // namespace
