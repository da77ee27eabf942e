// Canvas layout and the controls, driven by injected pointer and keyboard events.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "HeadlessWorld.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/SafeArea.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Each test gets a fresh fixture from gtest, so it starts with its own world and one empty canvas.
// The expected rectangles below rest on a canvas of 720 by 1280 with y growing downwards from the
// top-left corner.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // One frame is run before the test body, so tests begin with a canvas that has already been
    // through a step.
    w.Step();
  }
  // A button whose rectangle is (x, y, wd, ht) on the canvas.
  Button* MakeButton(const std::string& name, float x, float y, float wd, float ht, int* clicks) {
    // Place measures from the parent's top-left corner, so the same numbers can be used as pointer
    // positions: a button at (100, 100) sized 200 by 80 is hit by a tap at (150, 130).
    auto* rt = RectTransform::Create(name, root->transform());
    rt->Place(x, y, wd, ht);
    // The image gives the button something to hit and to tint. Tests read targetGraphic() without
    // ever setting it, so the graphic must be on the object.
    rt->gameObject()->AddComponent<Image>();
    auto* b = rt->gameObject()->AddComponent<Button>();
    // The pointer is captured by value, so the counter it points to must live as long as the
    // button can still be clicked.
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }
  HeadlessWorld w;
  Canvas* root = nullptr;
};

// Each expectation builds on the state left by the one before. Centred, the panel is at ((720 -
// 200) / 2, (1280 - 100) / 2) = (260, 590).
TEST_F(UiTest, RectanglesFollowAnchorsPivotSizeAndScale) {
  auto* panel = RectTransform::Create("panel", root->transform(), {200, 100});
  EXPECT_EQ(panel->canvasRect(), Rect(260, 590, 200, 100));  // centred by default
  // Anchor y of 1 is the bottom edge, so a negative y offset moves up. The pivot, the panel's own
  // bottom-left, lands at (10, 1260), and the top is 100 above it, at 1160.
  panel->SetAnchors({0, 1}, {0, 1});
  panel->SetPivot({0, 1});
  panel->SetAnchoredPosition({10, -20});
  EXPECT_EQ(panel->canvasRect(), Rect(10, 1160, 200, 100));  // bottom-left corner, 10 in, 20 up
  auto* child = RectTransform::Create("child", panel->transform());
  // The insets are left, top, right and bottom: x = 10 + 5, y = 1160 + 10, width = 200 - 5 - 15 =
  // 180, height = 100 - 10 - 20 = 70.
  child->Stretch(5, 10, 15, 20);
  EXPECT_EQ(child->canvasRect(), Rect(15, 1170, 180, 70));
  // The pivot stays at (10, 1260) while the size doubles, so the top goes to 1260 - 200 = 1060.
  // The child's insets are scaled with it: x = 10 + 2 * 5 and y = 1060 + 2 * 10.
  panel->transform()->SetLocalScale({2, 2, 1});  // about the pivot (its bottom-left)
  EXPECT_EQ(panel->canvasRect(), Rect(10, 1060, 400, 200));
  EXPECT_EQ(child->canvasRect(), Rect(20, 1080, 360, 140));
}

TEST_F(UiTest, CanvasOrderIsKeptAndSortedAgainOnChange) {
  // Neither canvas has been given a sorting order yet, so the one created first comes first. No
  // frame is stepped in this test: the list must be right as soon as an order is set or a canvas
  // is destroyed.
  auto* second = GameObject::Create("Second")->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::DrawOrder(), (std::vector<Canvas*>{root, second}));
  second->SetSortingOrder(-1);
  EXPECT_EQ(Canvas::DrawOrder(), (std::vector<Canvas*>{second, root}));
  Destroy(second->gameObject());
  EXPECT_EQ(Canvas::DrawOrder(), (std::vector<Canvas*>{root}));
}

// Lookups of the engine's own kinds test a bit; a subclass shares its base's bit, so asking for
// the subclass must still tell the siblings apart.
TEST_F(UiTest, LookupsByKindTellSubclassesApart) {
  auto* rt = RectTransform::Create("Label", root->transform());
  auto* text = rt->gameObject()->AddComponent<Text>();
  EXPECT_EQ(rt->gameObject()->GetComponent<Image>(), nullptr);
  EXPECT_EQ(rt->gameObject()->GetComponent<Graphic>(), text);
  EXPECT_EQ(rt->gameObject()->GetComponent<RectTransform>(), rt);
  EXPECT_EQ(rt->gameObject()->GetComponent<CanvasGroup>(), nullptr);
  // Two graphics now share the object. The list keeps them in the order they were added, while a
  // lookup for the image must pass over the text that matches the shared base.
  auto* image = rt->gameObject()->AddComponent<Image>();
  EXPECT_EQ(rt->gameObject()->GetComponents<Graphic>(), (std::vector<Graphic*>{text, image}));
  EXPECT_EQ(rt->gameObject()->GetComponent<Image>(), image);
  Destroy(text);
  EXPECT_EQ(rt->gameObject()->GetComponent<Graphic>(), image);
}

// Canvas rectangles are cached: each kind of change above or at an element must still show in
// the element's rectangle on the next read, with no frame in between.
TEST_F(UiTest, CachedCanvasRectFollowsEveryChangeAboveIt) {
  // Panel and item are both placed by their top-left corners, so the first result is a plain sum:
  // 100 + 10 and 200 + 20.
  auto* panel = RectTransform::Create("Panel", root->transform());
  panel->Place(100.f, 200.f, 400.f, 300.f);
  auto* item = RectTransform::Create("Item", panel->transform());
  item->Place(10.f, 20.f, 50.f, 60.f);
  struct Case {
    const char* what;
    std::function<void()> change;
    Rect expected;
  };
  // The cases run in order and each keeps the changes of those before it, so they can't be
  // reordered or removed without working out the later rectangles again. For example, the panel
  // stays at x = 150 from the second case on, and scaling by 2 then gives x = 150 + 2 * 10 = 170.
  const Case cases[] = {
      {"as placed", [] {}, {110.f, 220.f, 50.f, 60.f}},
      {"panel moved", [&] { panel->transform()->SetLocalPosition({150.f, 200.f, 0.f}); }, {160.f, 220.f, 50.f, 60.f}},
      {"panel scaled", [&] { panel->transform()->SetLocalScale({2.f, 2.f, 1.f}); }, {170.f, 240.f, 100.f, 120.f}},
      {"anchored at the panel's corner",
       [&] {
         // The scale goes back to 1 so that only the anchors differ from the moved panel. The
         // offset (10, 20) now counts from the bottom-right corner: x = 150 + 400 + 10 = 560, y =
         // 200 + 300 + 20 = 520.
         panel->transform()->SetLocalScale({1.f, 1.f, 1.f});
         item->SetAnchors({1.f, 1.f}, {1.f, 1.f});
       },
       {560.f, 520.f, 50.f, 60.f}},
      {"panel resized", [&] { panel->SetSizeDelta({200.f, 100.f}); }, {360.f, 320.f, 50.f, 60.f}},
      {"moved to the canvas root", [&] { item->transform()->SetParent(root->transform(), false); }, {730.f, 1300.f, 50.f, 60.f}},
      {"back under the panel", [&] { item->transform()->SetParent(panel->transform(), false); }, {360.f, 320.f, 50.f, 60.f}},
      {"panel's rectangle destroyed", [&] { Destroy(panel); }, {730.f, 1300.f, 50.f, 60.f}},
  };
  // Reading the rectangle after every change also fills the cache again, so the next case starts
  // from a cached value that has to be dropped. With the panel's rectangle destroyed, the item is
  // laid out against the canvas: 720 + 10 and 1280 + 20.
  for (const Case& k : cases) {
    k.change();
    Rect r = item->canvasRect();
    EXPECT_EQ((std::array<float, 4>{r.x, r.y, r.width, r.height}),
              (std::array<float, 4>{k.expected.x, k.expected.y, k.expected.width, k.expected.height}))
        << k.what;
  }
}

// A click needs both the press and the release over the button. The hook is static and holds a
// reference to a local of this test, so it has to be cleared before the test returns.
TEST_F(UiTest, ButtonClicksOnPressAndReleaseOverIt) {
  int clicks = 0, hooked = 0;
  Button* b = MakeButton("ok", 100, 100, 200, 80, &clicks);
  Button::SetClickHook([&](Button&) { ++hooked; });
  w.Tap(150, 130);
  w.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hooked, 1);
  // Pressed feedback while held; a release elsewhere is no click.
  w.PointerDown(150, 130);
  EXPECT_TRUE(b->isPressed());
  // The tint already shows the pressed state here, with no step after the press.
  EXPECT_LT(b->targetGraphic()->tint().r, 1.f);
  w.PointerMove(600, 600);
  w.PointerUp(600, 600);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isPressed());
  // Not interactable: dimmed, no click; a canvas group can lock it too.
  b->SetInteractable(false);
  w.Tap(150, 130);
  w.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(b->targetGraphic()->tint().a, 1.f);
  b->SetInteractable(true);
  // The group sits on the canvas object, above the button, so it locks the button even though the
  // button's own flag is true again.
  auto* group = root->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  w.Tap(150, 130);
  w.Step();
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  w.Tap(150, 130);
  w.Step();
  EXPECT_EQ(clicks, 2);
  Button::SetClickHook(nullptr);
}

// The tint is cached: it must still follow every change it depends on, one frame later at most.
TEST_F(UiTest, ButtonTintFollowsGroupsAboveAndReparenting) {
  int clicks = 0;
  Button* b = MakeButton("tinted", 100, 100, 200, 80, &clicks);
  // The tint is brought up to date during a frame, so each change in this test is followed by a
  // step before the tint is read.
  w.Step();
  EXPECT_EQ(b->targetGraphic()->tint(), Color::White());
  auto* lockedPanel = RectTransform::Create("locked", root->transform());
  auto* group = lockedPanel->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  w.Step();
  EXPECT_EQ(b->targetGraphic()->tint(), Color::White());  // not under the group yet
  // Neither the button nor the group changes its own state here. The new parent alone puts the
  // button under a locked group, and the cached tint must notice.
  b->transform()->SetParent(lockedPanel->transform(), false);
  w.Step();
  EXPECT_LT(b->targetGraphic()->tint().a, 1.f);
  group->SetInteractable(true);
  w.Step();
  EXPECT_EQ(b->targetGraphic()->tint(), Color::White());
  // The group is locked again first, so that the white tint below can come from nothing but
  // switching the group off.
  group->SetInteractable(false);
  w.Step();
  group->SetEnabled(false);  // a group switched off no longer locks
  w.Step();
  EXPECT_EQ(b->targetGraphic()->tint(), Color::White());
  // A graphic that replaces the target takes the tint too.
  auto* other = RectTransform::Create("other", root->transform());
  auto* img = other->gameObject()->AddComponent<Image>();
  b->SetInteractable(false);
  // The new graphic is on a separate object outside the button. The button was dimmed before the
  // swap, so its state has to be applied to the graphic it now points to.
  b->SetTargetGraphic(img);
  w.Step();
  EXPECT_LT(img->tint().a, 1.f);
}

// Records what the world's pointer saw.
class WorldProbe : public Component {
 public:
  void Update() override {
    // Adding up rather than setting a flag means that an event seen in two frames would show as a
    // count of 2.
    downs += Pointer::GetDown();
    ups += Pointer::GetUp();
  }
  int downs = 0, ups = 0;
};

// The probe reads the pointer in Update, so its counts move on a step, after the UI has had its
// chance to take the tap.
TEST_F(UiTest, UiTakesThePointerBeforeTheWorld) {
  int clicks = 0;
  MakeButton("b", 0, 0, 360, 100, &clicks);
  auto* probe = GameObject::Create("probe")->AddComponent<WorldProbe>();
  w.Tap(50, 50);  // on the button
  w.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 0);
  EXPECT_EQ(probe->ups, 0);
  w.Tap(500, 900);  // on nothing
  w.Step();
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  // A group that lets rays through hands the press to the world.
  auto* group = root->gameObject()->AddComponent<CanvasGroup>();
  // The tap at the same spot now passes through the button: the probe's count goes up and the
  // click count stays at 1.
  group->SetBlocksRaycasts(false);
  w.Tap(50, 50);
  w.Step();
  EXPECT_EQ(probe->downs, 2);
  EXPECT_EQ(clicks, 1);
  // World coordinates of the pointer come through the camera.
  GameObject::Create("cam")->AddComponent<Camera>();
  // The point is 100 pixels right of and 100 above the screen centre (360, 640). With the camera
  // as created that is one world unit each way, and world y grows upwards.
  w.PointerDown(460, 540);
  EXPECT_NEAR(Pointer::worldPosition().x, 1.f, 1e-4);
  EXPECT_NEAR(Pointer::worldPosition().y, 1.f, 1e-4);
  w.PointerUp(460, 540);
}

TEST_F(UiTest, InputFieldEditsWithValidationLimitAndCaret) {
  auto* rt = RectTransform::Create("field", root->transform());
  rt->Place(100, 300, 400, 60);
  rt->gameObject()->AddComponent<Image>();
  auto* field = rt->gameObject()->AddComponent<InputField>();
  auto* textRt = RectTransform::Create("text", rt->transform());
  textRt->Stretch();
  auto* text = textRt->gameObject()->AddComponent<Text>();
  auto* phRt = RectTransform::Create("placeholder", rt->transform());
  auto* placeholder = phRt->gameObject()->AddComponent<Text>();
  placeholder->SetText("Card number");
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  field->SetCharacterLimit(6);
  // The validator is asked about one character at a time and returns the character to insert, or 0
  // to drop it. A refused character does not stop the rest: "4a2-1" still gives "421".
  field->SetValidator([](const std::string&, int, char32_t c) -> char32_t { return c >= '0' && c <= '9' ? c : 0; });
  std::vector<std::string> changes;
  std::string ended;
  field->onValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit().AddListener([&](const std::string& s) { ended = s; });

  EventSystem::InjectText("12");  // not focused: ignored
  EXPECT_EQ(field->text(), "");
  w.Tap(200, 330);
  w.Step();
  ASSERT_TRUE(field->isFocused());
  EventSystem::InjectText("4a2-1");  // letters and signs refused
  EXPECT_EQ(field->text(), "421");
  // Two steps left take the caret from 3 to 1, so the 9 goes in after the 4 and the caret ends at
  // 2, behind it.
  EventSystem::InjectKey(EditKey::Left);
  EventSystem::InjectKey(EditKey::Left);
  EventSystem::InjectText("9");
  EXPECT_EQ(field->text(), "4921");
  EXPECT_EQ(field->caretPosition(), 2);
  // Backspace removes the 9 before the caret and leaves it at 1; Delete then removes the 2 after
  // it and leaves the caret in place.
  EventSystem::InjectKey(EditKey::Backspace);
  EventSystem::InjectKey(EditKey::Delete);
  EXPECT_EQ(field->text(), "41");
  // Two of the six characters are in use, so four of the eight fives fit. They go between the 4
  // and the 1, and the surplus is dropped without touching the 1.
  EventSystem::InjectText("55555555");  // at the caret (1); the limit counts characters
  EXPECT_EQ(field->text(), "455551");
  w.Step();
  EXPECT_EQ(text->text(), "455551");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(changes.back(), "455551");
  // There is one notice for each edit, however many characters it brings: three-digit text, the 9,
  // Backspace, Delete and the fives. Caret moves and the text sent before focus add none.
  EXPECT_EQ(changes.size(), 5u);
  w.Tap(600, 1200);  // elsewhere: focus lost, end of edit
  w.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "455551");
  field->SetReadOnly(true);
  w.Tap(200, 330);
  w.Step();
  EventSystem::InjectKey(EditKey::Backspace);
  EXPECT_EQ(field->text(), "455551");
  // Read-only blocks the keys but not the program: SetText still empties the field, and the empty
  // text brings the placeholder back on the next step.
  field->SetText("");
  w.Step();
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(UiTest, SliderFollowsTheDragWithinItsRange) {
  auto* rt = RectTransform::Create("slider", root->transform());
  rt->Place(100, 500, 400, 40);
  rt->gameObject()->AddComponent<Image>();
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  auto* fill = RectTransform::Create("fill", rt->transform());
  slider->SetFillRect(fill);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
  // The value is the pointer's place along the width, so the press itself sets it: (200 - 100) /
  // 400 = 0.25. At x = 900 the same sum gives 2, which is held to 1.
  w.PointerDown(200, 520);
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5);
  w.PointerMove(400, 520);
  EXPECT_NEAR(slider->value(), 0.75f, 1e-5);
  w.PointerMove(900, 520);  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  w.PointerUp(900, 520);
  // The press and the two moves each report once; the release changes nothing and reports nothing.
  EXPECT_EQ(values.size(), 3u);
  EXPECT_NEAR(fill->canvasRect().width, 400.f, 1e-3);
  // The fill must follow, to 400 * 0.5 = 200, although listeners are not told.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_NEAR(fill->canvasRect().width, 200.f, 1e-3);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(UiTest, ScrollRectScrollsClipsAndTakesOverPressesThatMove) {
  auto* viewport = RectTransform::Create("viewport", root->transform());
  viewport->Place(100, 200, 400, 300);
  viewport->gameObject()->AddComponent<Image>();
  viewport->gameObject()->AddComponent<RectMask>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  auto* content = RectTransform::Create("content", viewport->transform());
  // The content is as wide as the viewport and hangs from its top edge. At 900 high in a viewport
  // of 300 it can travel 600, with 1 as the position at the top and 0 at the bottom.
  content->SetAnchors({0, 0}, {1, 0});
  content->SetPivot({0.5f, 0});
  content->SetSizeDelta({0, 900});
  scroll->SetContent(content);
  int clicks = 0;
  auto* rowRt = RectTransform::Create("row", content->transform());
  rowRt->Place(0, 0, 400, 100);
  rowRt->gameObject()->AddComponent<Image>();
  rowRt->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
  w.PointerDown(300, 250);  // on the row
  // The content follows the pointer one to one, so its top goes from 200 to 100. The button under
  // the press must lose it once it becomes a drag.
  w.PointerMove(300, 150);  // drag up by 100: a scroll, not a click
  w.PointerUp(300, 150);
  w.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->canvasRect().y, 100.f, 1e-3);
  w.PointerDown(300, 450);
  w.PointerMove(300, -1000);  // far past the end: stops at the bottom
  w.PointerUp(300, -1000);
  // The content's lower edge rests on the viewport's, at 200 + 300 = 500, which puts its top at
  // -400.
  EXPECT_NEAR(content->canvasRect().yMax(), 500.f, 1e-3);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
  // The row now lies above the viewport: clipped, so a tap there reaches nothing.
  int outside = 0;
  MakeButton("under", 100, 0, 400, 150, &outside);
  // As first sibling the button is behind the viewport, so it gets the tap only if nothing of the
  // scroll view takes it first.
  root->transform()->Find("under")->SetAsFirstSibling();
  w.Tap(300, 120);
  w.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(outside, 1);
  // Back at the top, the row covers y from 200 to 300 again and the same button can be clicked.
  scroll->SetVerticalNormalizedPosition(1.f);
  w.Tap(300, 250);
  w.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SafeAreaKeepsPanelsInsideIt) {
  // The area leaves 80 free at the top and 1280 - 80 - 1150 = 50 at the bottom. The panel takes it
  // up on the next step.
  Screen::SetSafeArea({0, 80, 720, 1150});
  auto* rt = RectTransform::Create("safe", root->transform());
  rt->gameObject()->AddComponent<SafeArea>();
  w.Step();
  EXPECT_EQ(rt->canvasRect(), Rect(0, 80, 720, 1150));
  // The safe area is set through static calls, not on this test's world, so it is reset here. The
  // reset also checks that the panel grows back.
  Screen::Reset();
  w.Step();
  EXPECT_EQ(rt->canvasRect(), Rect(0, 0, 720, 1280));
}

}  // namespace

namespace {

TEST_F(UiTest, FocusedFieldShowsACaretAtTheCaretPosition) {
  auto* rt = RectTransform::Create("field", root->transform());
  rt->Place(100, 300, 400, 60);
  rt->gameObject()->AddComponent<Image>();
  auto* field = rt->gameObject()->AddComponent<InputField>();
  auto* textRt = RectTransform::Create("text", rt->transform());
  textRt->Stretch();
  auto* text = textRt->gameObject()->AddComponent<Text>();
  text->SetFontSize(30);
  field->SetTextComponent(text);
  w.Tap(200, 330);
  EventSystem::InjectText("abc");
  // The caret is looked up afresh on each call, as a child of the text that the field makes
  // itself. Until it exists the result is null, which the first wait below checks for.
  auto caret = [&]() -> Image* {
    Transform* c = textRt->transform()->Find("Caret");
    return c ? c->gameObject()->GetComponent<Image>() : nullptr;
  };
  w.Step();
  ASSERT_TRUE(w.StepUntil([&] { return caret() && caret()->enabled(); }, 120));
  float atEnd = caret()->rectTransform()->rect().x;
  EXPECT_GT(atEnd, 20.f);  // three characters of a 30 px font
  EventSystem::InjectKey(EditKey::Home);
  w.Step();
  // The caret blinks, so it may be in its hidden phase on the frame after a key. The test waits
  // for it to show instead of checking one frame.
  ASSERT_TRUE(w.StepUntil([&] { return caret()->enabled(); }, 120));
  EXPECT_FLOAT_EQ(caret()->rectTransform()->rect().x, 0.f);
  ASSERT_TRUE(w.StepUntil([&] { return !caret()->enabled(); }, 120));  // it blinks
  w.Tap(600, 1200);
  w.Step(60);
  EXPECT_FALSE(caret()->enabled());  // no caret without focus
}

TEST_F(UiTest, LongFieldLineScrollsToKeepTheCaretInsideItsBox) {
  auto* rt = RectTransform::Create("field", root->transform());
  rt->Place(100, 300, 300, 60);
  rt->gameObject()->AddComponent<Image>();
  auto* field = rt->gameObject()->AddComponent<InputField>();
  auto* textRt = RectTransform::Create("text", rt->transform());
  textRt->Stretch();
  auto* text = textRt->gameObject()->AddComponent<Text>();
  text->SetFontSize(30);
  text->SetAlignment(TextAnchor::MiddleLeft);
  field->SetTextComponent(text);
  w.Tap(200, 330);
  EventSystem::InjectText("short");
  w.Step(2);
  EXPECT_FLOAT_EQ(field->scroll(), 0.f) << "a line that fits does not move";
  // The test never sets these two on the text; they are what a single scrolling line needs.
  EXPECT_TRUE(text->clip());
  EXPECT_FALSE(text->wrap());

  EventSystem::InjectText(" and then a line far longer than its box of three hundred");
  w.Step(2);
  // The position is measured in the box, not along the line, so it stays within the box's width
  // even when the line is much longer. A missing caret gives -1, which keeps the wait below going.
  auto caretX = [&] {
    Transform* c = textRt->transform()->Find("Caret");
    return c ? c->gameObject()->GetComponent<RectTransform>()->rect().x : -1.f;
  };
  const float lineWidth = text->PreferredSize().x;
  // The checks below mean something only if the line is far wider than the box, so the test stops
  // here if it is not. The scroll is negative when the line moves left: a line of 700 would give
  // 300 - 2 - 700 = -402.
  ASSERT_GT(lineWidth, 600.f);
  // At the end: the line's end sits at the box's right edge, the caret inside.
  EXPECT_NEAR(field->scroll(), 300.f - 2.f - lineWidth, 1.f);
  EXPECT_FLOAT_EQ(text->scrollX(), field->scroll());
  ASSERT_TRUE(w.StepUntil([&] { return caretX() >= 0.f && textRt->transform()->Find("Caret")->gameObject()->GetComponent<Image>()->enabled(); }, 120));
  EXPECT_GE(caretX(), 0.f);
  EXPECT_LE(caretX(), 300.f - 2.f + 0.5f);

  // Home: back to the start. One step right from there moves nothing (the caret is inside).
  EventSystem::InjectKey(EditKey::Home);
  w.Step(2);
  EXPECT_FLOAT_EQ(field->scroll(), 0.f);
  EventSystem::InjectKey(EditKey::Right);
  w.Step(2);
  EXPECT_FLOAT_EQ(field->scroll(), 0.f);
  // End again, then a few steps left: the least move keeps the line where it was.
  EventSystem::InjectKey(EditKey::End);
  w.Step(2);
  const float atEnd = field->scroll();
  // One step back from the right edge leaves the caret in view, so the line must not move to
  // follow it.
  EventSystem::InjectKey(EditKey::Left);
  w.Step(2);
  EXPECT_FLOAT_EQ(field->scroll(), atEnd);
}

TEST_F(UiTest, TextShrinksToItsMinimumThenEndsInAnEllipsis) {
  // The helper adds a new text under the canvas on every call. They share a name and overlap,
  // which does no harm because each is reached through the returned pointer.
  auto make = [&](const char* s, float width, float height, int size, int min) {
    auto* rt = RectTransform::Create("t", root->transform());
    rt->Place(0, 0, width, height);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFont("OpenSans-Bold");
    t->SetText(s);
    t->SetFontSize(size);
    t->SetMinFontSize(min);
    return t;
  };
  const char* longLine = "Ad is not ready at the moment! Please try again later!";
  struct Case {
    const char* what;
    const char* text;
    float width, height;
    int size, min;
    bool shrinks, truncated;
  };
  const Case cases[] = {
      {"fits as it is", "Ready", 300, 60, 30, 24, false, false},
      {"no minimum: drawn as asked", longLine, 200, 40, 30, 0, false, false},
      {"shrinks to fit two lines", longLine, 460, 90, 36, 20, true, false},
      {"cut at the minimum", longLine, 200, 40, 30, 24, true, true},
      {"markup kept out of the count", "<color=#FF0000>Earn a great deal of gold for a while</color>", 180, 36, 30, 24,
       true, true},
  };
  for (const Case& c : cases) {
    Text* t = make(c.text, c.width, c.height, c.size, c.min);
    // This compares two truths: whether the drawn size is below the asked one, and whether the
    // case expects that. No frame is stepped, so size and text must be worked out when asked for.
    EXPECT_EQ(t->drawnFontSize() < c.size, c.shrinks) << c.what << ": drawn at " << t->drawnFontSize();
    EXPECT_GE(t->drawnFontSize(), c.min) << c.what;
    EXPECT_EQ(t->truncated(), c.truncated) << c.what << ": " << t->drawnText();
    if (c.truncated) {
      // The ellipsis has to be the very last character, so in the markup case no closing tag may
      // follow it.
      EXPECT_TRUE(t->drawnText().ends_with("\u2026")) << c.what << ": " << t->drawnText();
    }
    // A minimum of 0 turns shrinking off and the text may overflow its box, so that case is left
    // out. For the rest, the drawn text is set again at its drawn size with no minimum, so that
    // the measure is of that exact size.
    if (c.min > 0) {
      // What is drawn fits the box.
      Text* check = make(t->drawnText().c_str(), c.width, c.height, t->drawnFontSize(), 0);
      const Vec2 got = check->PreferredSize();
      EXPECT_LE(got.y, c.height + 0.5f) << c.what;
      EXPECT_LE(got.x, c.width + 0.5f) << c.what;
    }
  }
}

}  // namespace
