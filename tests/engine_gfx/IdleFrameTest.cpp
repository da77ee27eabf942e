// A window draws a frame only when the draw revision moved: every visible change must move it,
// writing the value already held must not, and the idle check finds a change that does not.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ClipPlayer.h"
#include "engine/DrawRevision.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/WorldText.h"

using namespace engine;
using gfxtest::GfxWorld;

namespace {

// A sprite in the world and an image, a text and a group on a canvas, all on screen.
class IdleFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.ok);
    Atlas* atlas = Sprites::LoadAtlasFile(gfxtest::WriteTestAtlas(gfxtest::OutputDir("idle"), "idle"));
    ASSERT_NE(atlas, nullptr);
    red = atlas->GetSprite("idle_red");
    green = atlas->GetSprite("idle_green");
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetBackgroundColor(Color::Black());
    sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(red);
    sprite->transform()->SetPosition({-2.f, 3.f, 0.f});
    label = GameObject::Create("label")->AddComponent<WorldText>();
    label->SetText("7");
    label->transform()->SetPosition({2.f, 3.f, 0.f});
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* panelRt = RectTransform::Create("panel", canvas->transform(), {300.f, 300.f});
    group = panelRt->gameObject()->AddComponent<CanvasGroup>();
    panelRt->SetAnchoredPosition({0.f, 200.f});
    image = RectTransform::Create("image", panelRt->transform(), {200.f, 100.f})->gameObject()->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.8f, 1.f});
    // Over the image until the image is moved after it.
    auto* textRt = RectTransform::Create("text", panelRt->transform(), {300.f, 60.f});
    text = textRt->gameObject()->AddComponent<Text>();
    text->SetText("Lv.1");
    text->SetAlignment(TextAnchor::MiddleCenter);
    w.Step();
  }

  std::vector<uint8_t> Drawn() {
    Graphics::RequestDraw();
    w.Step();
    std::vector<uint8_t> px;
    EXPECT_TRUE(Graphics::ReadCanvas(px));
    return px;
  }

  GfxWorld w;
  const engine::Sprite* red = nullptr;
  const engine::Sprite* green = nullptr;
  Camera* cam = nullptr;
  SpriteRenderer* sprite = nullptr;
  WorldText* label = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
};

// Each change alters the picture and moves the revision; done a second time (the same value
// written again, as a held tween or a clock text does every frame) it moves nothing.
TEST_F(IdleFrameTest, EveryVisibleChangeCountsAndRewritingTheSameValueDoesNot) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"position", [&] { sprite->transform()->SetPosition({-1.f, 3.f, 0.f}); }},
      {"rotation", [&] { sprite->transform()->SetLocalRotation(30.f); }},
      {"scale", [&] { sprite->transform()->SetLocalScale({2.f, 2.f, 1.f}); }},
      {"sprite", [&] { sprite->SetSprite(green); }},
      {"sprite colour", [&] { sprite->SetColor({1.f, 1.f, 1.f, 0.5f}); }},
      {"flash", [&] { sprite->SetFloat(SpriteRenderer::kFlashAmount, 0.5f); }},
      {"fill", [&] { sprite->SetFloat(SpriteRenderer::kFillAmount, 0.5f); }},
      {"world text", [&] { label->SetText("12"); }},
      {"world text size", [&] { label->SetFontSize(48); }},
      {"image colour", [&] { image->SetColor({0.9f, 0.1f, 0.1f, 1.f}); }},
      {"image tint", [&] { image->SetTint({0.5f, 0.5f, 0.5f, 1.f}); }},
      {"image sprite", [&] { image->SetSprite(green); }},
      {"image fill", [&] {
         image->SetFillMethod(FillMethod::Horizontal);
         image->SetFillAmount(0.3f);
       }},
      {"text", [&] { text->SetText("Lv.2"); }},
      {"text size", [&] { text->SetFontSize(40); }},
      {"group alpha", [&] { group->SetAlpha(0.5f); }},
      {"layout size", [&] { image->rectTransform()->SetSizeDelta({120.f, 100.f}); }},
      {"layout move", [&] { image->rectTransform()->SetAnchoredPosition({30.f, 0.f}); }},
      {"sibling order", [&] { image->transform()->SetAsLastSibling(); }},
      {"component off", [&] { image->SetEnabled(false); }},
      {"object off", [&] { text->gameObject()->SetActive(false); }},
      {"camera", [&] { cam->SetBackgroundColor({0.f, 0.f, 0.3f, 1.f}); }},
      {"camera size", [&] { cam->SetOrthographicSize(5.f); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> before = Drawn();
    const uint64_t revision = DrawRevision::current();
    change();
    EXPECT_NE(DrawRevision::current(), revision);
    EXPECT_TRUE(Drawn() != before);
    const uint64_t after = DrawRevision::current();
    change();
    EXPECT_EQ(DrawRevision::current(), after);
  }
  // Objects coming and going.
  const std::vector<uint8_t> before = Drawn();
  uint64_t revision = DrawRevision::current();
  auto* extra = GameObject::Create("extra")->AddComponent<SpriteRenderer>();
  extra->SetSprite(green);
  EXPECT_NE(DrawRevision::current(), revision);
  EXPECT_TRUE(Drawn() != before);
  revision = DrawRevision::current();
  Destroy(extra->gameObject());
  EXPECT_NE(DrawRevision::current(), revision);
  EXPECT_TRUE(Drawn() == before);
}

// Unchanged frames are not drawn; a change, a requested draw (a screenshot) or a resize is.
TEST_F(IdleFrameTest, OnlyChangedFramesArePresented) {
  const int64_t start = Graphics::framesRendered();
  w.Step(10);
  EXPECT_EQ(Graphics::framesRendered(), start);
  sprite->transform()->SetPosition({0.f, 0.f, 0.f});
  w.Step(10);
  EXPECT_EQ(Graphics::framesRendered(), start + 1);
  Graphics::RequestDraw();
  w.Step(3);
  EXPECT_EQ(Graphics::framesRendered(), start + 2);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_EXPOSED;
  Graphics::HandleEvent(resized);
  w.Step(3);
  EXPECT_EQ(Graphics::framesRendered(), start + 3);
}

// Two clips driving the same object (an attack pose and a hit shake) each write their own
// value every frame; with game time stopped neither is applied again, so the picture holds.
TEST_F(IdleFrameTest, StoppedClipsDoNotKeepRewritingTheirPose) {
  auto clip = [](const char* name, float x) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1.f;
    c->loop = true;
    c->position = {{0.f, {x, 0.f, 0.f}}, {1.f, {x + 1.f, 0.f, 0.f}}};
    return c;
  };
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Attack", clip("attack", -1.f));
  auto* anim = sprite->gameObject()->AddComponent<Animator>();
  anim->SetController(controller);
  auto* player = sprite->gameObject()->AddComponent<ClipPlayer>();
  player->AddClip(clip("get_hit", 2.f));
  ASSERT_TRUE(player->Play("get_hit"));
  w.Step(5);
  const Vec3 pose = sprite->transform()->localPosition();
  Time::SetTimeScale(0.f);
  w.Step();
  const uint64_t revision = DrawRevision::current();
  w.Step(5);
  EXPECT_EQ(DrawRevision::current(), revision);
  EXPECT_EQ(sprite->transform()->localPosition(), pose);
  Time::SetTimeScale(1.f);
  w.Step();
  EXPECT_NE(DrawRevision::current(), revision);
}

// A drawable that changes what it draws behind the revision's back, as a setter that forgot
// to count would.
class Uncounted : public Graphic {
 public:
  void DrawGraphic(RenderContext& ctx, const Rect& area) override {
    SDL_SetRenderDrawColor(ctx.renderer, shade, 0, 0, 255);
    SDL_FRect r{area.x, area.y, area.width, area.height};
    SDL_RenderFillRectF(ctx.renderer, &r);
  }
  Uint8 shade = 50;
};

TEST(IdleCheckTest, AnUncountedChangeIsReportedWithItsFrame) {
  GfxWorld w;
  ASSERT_TRUE(w.ok);
  Graphics::Shutdown();
  GraphicsConfig config;
  config.drawEveryFrame = false;  // as the headless game runs
  config.checkIdle = true;
  ASSERT_TRUE(Graphics::Init(config));
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* g = RectTransform::Create("box", canvas->transform(), {100.f, 100.f})->gameObject()->AddComponent<Uncounted>();
  w.Step(5);
  EXPECT_EQ(Graphics::idleCheckFailures(), 0);
  EXPECT_GE(Graphics::idleFramesChecked(), 3);
  g->SetColor({1.f, 1.f, 1.f, 0.9f});  // counted: presented
  w.Step(3);
  EXPECT_EQ(Graphics::idleCheckFailures(), 0);
  g->shade = 200;
  const int64_t frame = Time::frameCount() + 1;
  w.Step(5);
  EXPECT_EQ(Graphics::idleCheckFailures(), 1);  // reported once, not every frame after
  EXPECT_TRUE(w.Logged("idle check: frame " + std::to_string(frame) + " "));
}

}  // namespace
