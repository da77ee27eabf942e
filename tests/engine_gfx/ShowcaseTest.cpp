// A scene with a bit of everything the presentation layer draws, rendered to a PNG.
#include <gtest/gtest.h>

#include <set>

#include "GfxTestSupport.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GfxTweens.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/SafeArea.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/WorldText.h"

using namespace engine;

namespace {

// Builds one scene that puts world sprites, an animated hero, canvas controls, rich text, a
// scrolling list and a sound together, then checks the picture it gives. The small helpers each
// create an object, set it up and return its component, so the scene builder can adjust it
// further. The test registers that builder under a scene name, loads the scene, steps it and saves
// the canvas. The builder returns nothing, so the test finds objects again by name or type; world
// sprites are named after the sprite they start with, and the hero is looked up that way.
SpriteRenderer* WorldSprite(const char* sprite, Vec3 pos, int order = 0) {
  auto* r = GameObject::Create(sprite)->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  r->transform()->SetPosition(pos);
  r->SetSortingOrder(order);
  return r;
}

// The rectangle is relative to the parent, with y growing downwards: the top bar starts at 0 and
// the bottom bar covers 1130 to 1280. Slicing is the default; icons, rings, the knob and round
// buttons pass false.
Image* Panel(const char* name, Transform* parent, const char* sprite, Rect at, bool sliced = true) {
  auto* rt = RectTransform::Create(name, parent);
  rt->Place(at.x, at.y, at.width, at.height);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(sprite);
  if (sliced) img->SetType(ImageType::Sliced);
  return img;
}

// Returns the text component so that a caller can chain a colour. Sizes and colours written as
// tags inside the text apply to parts of it, the arguments to the whole.
Text* Label(const char* name, Transform* parent, std::string text, Rect at, int size, TextAnchor anchor,
            const char* font = "Comfortaa-Bold") {
  auto* rt = RectTransform::Create(name, parent);
  rt->Place(at.x, at.y, at.width, at.height);
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(size);
  t->SetAlignment(anchor);
  t->SetFont(font);
  return t;
}

// The button component goes on the panel's own object. The caption is a child starting at 0, 0
// with the button's full size, so it is centred on the button wherever that is placed.
Button* MakeButton(const char* name, Transform* parent, const char* sprite, Rect at, const char* caption) {
  Image* img = Panel(name, parent, sprite, at);
  auto* b = img->gameObject()->AddComponent<Button>();
  Label("caption", img->transform(), caption, {0, 0, at.width, at.height}, 28, TextAnchor::MiddleCenter);
  return b;
}

void BuildShowcase() {
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  // In bytes this is 84, 158, 219, the colour the test compares pixels against; change both
  // together.
  cam->SetBackgroundColor({0.33f, 0.62f, 0.86f, 1.f});
  // Lowering the camera lifts the battle above the dialog: the hero at y 0.2 lies 2.4 units above
  // the centre of the view.
  cam->transform()->SetPosition({0, -2.2f, -10});

  // The battle: sky, hills and ground of the meadow, the hero (animated), an enemy with a
  // hit flash, a floating damage number and a hit-point bar drawn with the fill amount.
  SortingLayers::Set({"Background", "Default", "Units", "Fx"});
  // These share a layer and an order, and ties draw in the order of enabling, so the list must run
  // from back to front, with the ground after it.
  for (const char* layer : {"bg_meadow_sky", "bg_meadow_far", "bg_meadow_near"}) {
    auto* r = WorldSprite(layer, {0, 0.4f, 0});
    r->SetSortingLayer("Background");
  }
  WorldSprite("bg_meadow_ground", {0, 0.4f, 0})->SetSortingLayer("Background");
  auto* hero = WorldSprite("hero_idle_01", {-1.8f, 0.2f, 0});
  hero->SetSortingLayer("Units");
  // Four frames at 6 per second make a loop of about 0.67 s.
  auto idle = AnimationClip::FromFrames("idle", {"hero_idle_01", "hero_idle_02", "hero_idle_03", "hero_idle_04"}, 6.f, true);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", idle);
  // Nothing asks for a state to play: the test relies on the only state starting by itself.
  hero->gameObject()->AddComponent<Animator>()->SetController(controller);
  auto* weapon = WorldSprite("weapon_hold_12", {-1.45f, 1.0f, 0}, 1);
  weapon->SetSortingLayer("Units");
  auto* enemy = WorldSprite("enemy_boar_idle_01", {1.6f, 0.2f, 0});
  enemy->SetSortingLayer("Units");
  enemy->SetFloat(SpriteRenderer::kFlashAmount, 0.6f);
  auto* hpBack = WorldSprite("ui_hpbar_bg", {1.6f, 2.15f, 0});
  hpBack->SetSortingLayer("Fx");
  // Same place as its background, so order 1 is what keeps it on top; the fill amount then leaves
  // only the left 35% drawn.
  auto* hpFill = WorldSprite("ui_hpbar_fill", {1.6f, 2.15f, 0}, 1);
  hpFill->SetSortingLayer("Fx");
  hpFill->SetFloat(SpriteRenderer::kFillAmount, 0.35f);
  auto* number = GameObject::Create("damage")->AddComponent<WorldText>();
  number->transform()->SetPosition({1.5f, 1.75f, 0});
  number->SetText("<color=#FFD23F>-1,250</color> <color=red><size=30>CRIT</size></color>");
  number->SetFont("Comfortaa-Bold");
  number->SetFontSize(44);
  number->SetSortingLayer("Fx");
  for (int i = 0; i < 5; ++i) WorldSprite("fx_coin", {-0.5f + i * 0.35f, 2.0f + 0.1f * (i % 2), 0})->SetSortingLayer("Fx");

  // A row of items and a craft box on the ground, in world space.
  const char* items[] = {"weapon_03", "armor_08", "shield_05", "trinket_02", "box_closed", "weapon_27"};
  // Six steps of 1.16 from -2.9 end at 2.9, so the row is centred on x 0. The items stay in the
  // Default layer, over the meadow and under the units.
  for (int i = 0; i < 6; ++i)
    WorldSprite(items[i], {-2.9f + i * 1.16f, -0.95f, 0})->transform()->SetLocalScale({0.85f, 0.85f, 1});

  // The canvas: every control.
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* safe = RectTransform::Create("SafeArea", canvas->transform());
  safe->gameObject()->AddComponent<SafeArea>();
  Transform* ui = safe->transform();
  Panel("TopBar", ui, "ui_topbar", {0, 0, 720, 90});
  Panel("CoinPill", ui, "ui_counter", {20, 17, 220, 56});
  Panel("CoinIcon", ui, "ui_coin", {14, 10, 70, 70}, false);
  Label("Coins", ui, "12,480", {90, 17, 140, 56}, 30, TextAnchor::MiddleLeft);
  Panel("GemPill", ui, "ui_counter", {270, 17, 200, 56});
  Panel("GemIcon", ui, "ui_diamond", {264, 10, 70, 70}, false);
  Label("Gems", ui, "<color=#7FE3FF>350</color>", {340, 17, 120, 56}, 30, TextAnchor::MiddleLeft);
  Label("Level", ui, "Lv.<size=40>12</size>", {260, 110, 200, 50}, 32, TextAnchor::MiddleCenter);
  Panel("LevelBar", ui, "ui_bar_bg", {210, 160, 300, 28});
  Image* levelFill = Panel("LevelFill", ui, "ui_bar_fill_yellow", {210, 160, 300, 28});
  levelFill->SetFillMethod(FillMethod::Horizontal);
  levelFill->SetFillAmount(0.62f);

  // A dialog with rich text, an input field, a slider, buttons and a scrolling list.
  Image* dialog = Panel("Dialog", ui, "ui_dialog", {60, 620, 600, 500});
  Transform* d = dialog->transform();
  Label("Title", d, "Showcase", {0, 20, 600, 50}, 38, TextAnchor::MiddleCenter);
  Label("Body", d,
        "<color=green>Green</color>, <color=#C0392B>hex red</color>, <color=purple>purple</color> and "
        "<size=22>small</size> words wrap inside the box.\nA second line after a break.",
        {40, 80, 520, 90}, 24, TextAnchor::UpperLeft, "OpenSans-Regular")
      ->SetColor({0.3f, 0.18f, 0.1f, 1.f});
  Image* field = Panel("Field", d, "ui_input", {40, 180, 300, 56});
  auto* input = field->gameObject()->AddComponent<InputField>();
  // Starts empty because the text is given to the input field, once it knows which label to use.
  Text* typed = Label("Typed", field->transform(), "", {16, 0, 270, 56}, 26, TextAnchor::MiddleLeft, "OpenSans-Regular");
  typed->SetColor(Color::Black());
  input->SetTextComponent(typed);
  input->SetText("4111 2222");
  Image* track = Panel("Slider", d, "ui_bar_bg", {360, 194, 200, 28});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  Image* sliderFill = Panel("Fill", track->transform(), "ui_bar_fill_blue", {0, 0, 200, 28});
  auto* knob = Panel("Knob", track->transform(), "ui_slider_knob", {0, 0, 44, 44}, false);
  slider->SetFillRect(sliderFill->rectTransform());
  slider->SetHandleRect(knob->rectTransform());
  slider->SetValue(0.7f);
  MakeButton("Buy", d, "ui_button_green", {40, 410, 160, 72}, "Buy");
  Button* locked = MakeButton("Locked", d, "ui_button_blue", {220, 410, 160, 72}, "Locked");
  locked->SetInteractable(false);
  Image* faded = Panel("Faded", d, "ui_button_orange", {400, 410, 160, 72});
  // The group sits on the panel and the caption is its child, so one alpha fades both.
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.45f);
  Label("FadedCaption", faded->transform(), "45%", {0, 0, 160, 72}, 28, TextAnchor::MiddleCenter);
  Image* viewport = Panel("List", d, "ui_card", {40, 250, 520, 150});
  viewport->gameObject()->AddComponent<RectMask>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  auto* content = RectTransform::Create("Content", viewport->transform());
  content->SetAnchors({0, 0}, {1, 0});
  content->SetPivot({0.5f, 0});
  // Five rows 70 apart need 350 units in a view 150 high, which leaves 200 to scroll. A zero width
  // delta between anchors 0 and 1 keeps the content as wide as the list.
  content->SetSizeDelta({0, 5 * 70.f});
  scroll->SetContent(content);
  for (int i = 0; i < 5; ++i) {
    Image* row = Panel("Row", content->transform(), "ui_row", {10, 10 + i * 70.f, 500, 60});
    // Gives icon_skill_1 to icon_skill_5; a single character can count no further than 9.
    Panel("Icon", row->transform(), (std::string("icon_skill_") + char('1' + i)).c_str(), {10, 5, 50, 50}, false);
    Label("Name", row->transform(), "Skill row " + std::to_string(i + 1), {70, 0, 300, 60}, 24, TextAnchor::MiddleLeft)
        ->SetColor({0.3f, 0.18f, 0.1f, 1.f});
  }
  // Set after the content has its size. With 200 units to scroll, 0.6 hides 80 or 120 above the
  // view, depending on which end is 0; the fourth row, at 220 to 280, is cut either way.
  scroll->SetVerticalNormalizedPosition(0.6f);  // part-way down: the clip cuts a row

  // The bottom bar: the craft button with its radial countdown ring.
  Panel("BottomBar", ui, "ui_bottombar", {0, 1130, 720, 150});
  Panel("RingBack", ui, "ui_craft_ring_bg", {270, 1120, 180, 180}, false);
  Image* ring = Panel("Ring", ui, "ui_craft_ring_fill", {270, 1120, 180, 180}, false);
  ring->SetFillMethod(FillMethod::Radial360);
  ring->SetFillAmount(0.7f);
  // Inset by 20 on each side of the 180 ring, so the ring stays visible around it.
  Panel("Craft", ui, "ui_craft_button", {290, 1140, 140, 140}, false)->gameObject()->AddComponent<Button>();
  const char* icons[] = {"ui_icon_shop", "ui_icon_skills", "ui_icon_gears", "ui_icon_boost"};
  for (int i = 0; i < 4; ++i) {
    // Gives 30, 150, 480 and 600, two on each side of the ring, which spans 270 to 450.
    float x = i < 2 ? 30 + i * 120.f : 480 + (i - 2) * 120.f;
    Panel("Round", ui, "ui_button_round", {x, 1160, 100, 100}, false);
    Panel("Icon", ui, icons[i], {x + 14, 1174, 72, 72}, false);
  }
  // A plain tinted rectangle, no sprite.
  auto* tintRt = RectTransform::Create("Tint", ui);
  tintRt->Place(620, 110, 80, 50);
  tintRt->gameObject()->AddComponent<Image>()->SetColor({0.9f, 0.2f, 0.5f, 0.8f});

  // A sound.
  auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  speaker->SetClip(Audio::Load("fx_coin_1"));
  speaker->Play();
}

TEST(ShowcaseTest, RendersEveryKindOfContentToAPng) {
  gfxtest::GfxWorld w;
  ASSERT_TRUE(w.ok);
  SceneManager::Register("Showcase", BuildShowcase);
  ASSERT_TRUE(SceneManager::LoadScene("Showcase"));
  // The steps must not end on the first frame of the idle loop, or the sprite name check below
  // fails.
  w.Step(20);
  auto* speaker = FindObjectOfType<AudioSource>();
  ASSERT_NE(speaker, nullptr);
  // A short sound may be over by now, so still having its clip is enough.
  EXPECT_TRUE(speaker->isPlaying() || speaker->clip());
  auto* hero = FindGameObject("hero_idle_01");
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->GetComponent<SpriteRenderer>()->sprite()->name, "hero_idle_01");  // the idle loop moved on

  std::string path = gfxtest::OutputDir("showcase") + "/showcase.png";
  ASSERT_TRUE(Graphics::SaveCanvasPng(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 720);
  EXPECT_EQ(s->h, 1280);
  SDL_FreeSurface(s);
  // Not blank: many colours, and the dialog, the battle and the bottom bar each differ from
  // the camera's clear colour.
  std::vector<uint8_t> px;
  ASSERT_TRUE(Graphics::ReadCanvas(px));
  std::set<uint32_t> colours;
  // Takes every seventh pixel, four bytes each, and packs red, green and blue into one number.
  // Since 720 is not a multiple of 7, the sampled columns shift from row to row.
  for (size_t i = 0; i < px.size(); i += 4 * 7) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 500u);
  auto differsFromSky = [&](int x, int y) {
    auto p = w.Pixel(x, y);
    // Sums the differences of the three channels; more than 30 in total counts as drawn over.
    return std::abs(p[0] - 84) + std::abs(p[1] - 158) + std::abs(p[2] - 219) > 30;
  };
  // This point lies inside the dialog, and the next one inside the craft button.
  EXPECT_TRUE(differsFromSky(360, 700));
  EXPECT_TRUE(differsFromSky(360, 1200));
  // A sprite or font that cannot be found logs an error, so a misspelt name in the scene fails
  // here, with the last log line as the message.
  EXPECT_EQ(w.CountLog(LogLevel::Error), 0) << (w.logLines().empty() ? "" : w.logLines().back());
}

}  // namespace
