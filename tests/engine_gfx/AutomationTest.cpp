// The driver inside a running world: named targets, drags, failures and summary entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "GfxTestSupport.h"
#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Follows the world pointer: where each press began and ended, in world units.
class DragProbe : public Component {
 public:
  // Press and release edges go into separate lists, so the n-th entry of each belongs to the same
  // gesture as long as every press is released while the probe is active.
  void Update() override {
    if (Pointer::GetDown()) downs.push_back(Pointer::worldPosition());
    if (Pointer::GetUp()) ups.push_back(Pointer::worldPosition());
  }
  std::vector<Vec3> downs, ups;
};

// A parse failure is reported with EXPECT, which does not stop the caller: the test goes on with
// whatever commands were filled in, and the parser's message is printed with the failure.
std::vector<ScriptCommand> Script(const char* text) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  EXPECT_TRUE(Automation::ParseScript(text, cmds, error)) << error;
  return cmds;
}

// A time or duration that is not a finite, non-negative number would keep a headless run
// waiting for ever: refused as a parse error like any other bad line.
TEST(AutomationParse, RefusesTimesAndDurationsThatNeverEnd) {
  for (const char* text : {"at inf tap 1 2", "at nan tap 1 2", "at -1 tap 1 2", "at infinity tap 1 2",
                           "at 1 drag 1 2 3 4 inf", "at 1 drag 1 2 3 4 nan", "at 1 drag @A @B -0.5",
                           "at 1 drag 1 2 3 4 1e300", "at 1 tap nan 2", "at 1 tap 1 inf"}) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(Automation::ParseScript(text, cmds, error)) << text;
    EXPECT_NE(error.find("script line 1"), std::string::npos) << text << ": " << error;
  }
  // The file part after the equals sign is good in every flag, so the refusal can only come from
  // the time before it.
  for (const char* flag : {"inf=a.png", "nan=a.png", "-2=a.png"}) {
    ScriptCommand shot;
    std::string error;
    EXPECT_FALSE(Automation::ParseScreenshotFlag(flag, shot, error)) << flag;
  }
}

class AutomationTest : public ::testing::Test {
 protected:
  // The driver's state is static and would carry over into the next test of the same process.
  // TearDown runs before the fixture's members are destroyed, so the world still exists during the
  // reset.
  void TearDown() override { Automation::Reset(); }
  HeadlessWorld w;
};

TEST_F(AutomationTest, TapsNamedControlsAndDragsBetweenNamedWorldObjects) {
  // Named world objects reach the driver as canvas points through this camera. At its default 100
  // px per unit, ItemA at (-2, -3) is canvas (160, 940) and BagWeapon at (1, 0.5) is (460, 590).
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* rt = RectTransform::Create("CraftButton", canvas->transform());
  rt->Place(300, 1150, 120, 120);
  rt->gameObject()->AddComponent<Image>();
  int clicks = 0;
  rt->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
  auto* item = GameObject::Create("ItemA");
  item->transform()->SetPosition({-2, -3, 0});
  auto* bag = GameObject::Create("BagWeapon");
  bag->transform()->SetPosition({1, 0.5f, 0});
  auto* hidden = GameObject::Create("HiddenPanel");
  hidden->transform()->SetPosition({0, 0, 0});
  hidden->SetActive(false);  // inactive is no error: the tap lands where it stands
  auto* probe = GameObject::Create("probe")->AddComponent<DragProbe>();

  // The times leave no overlap: the drag starts at 0.3 and lasts 0.5 s, so it is over at 0.8, well
  // before the tap at 1.2. Advancing 1.5 s covers all three commands.
  Automation::Start(Script("at 0.1 tap @CraftButton\n"
                           "at 0.3 drag @ItemA @BagWeapon 0.5\n"
                           "at 1.2 tap @HiddenPanel\n"));
  w.Advance(1.5f);
  EXPECT_FALSE(Automation::failed()) << Automation::failure();
  EXPECT_TRUE(Automation::finished());
  EXPECT_EQ(clicks, 1);
  // The button's tap went to the UI; the world saw the drag and the tap on the hidden spot.
  ASSERT_EQ(probe->downs.size(), 2u);
  // Checked with ASSERT because the lines below index into both lists.
  ASSERT_EQ(probe->ups.size(), 2u);
  // The position went from world to canvas and back to world, so it is compared with a tolerance
  // instead of exactly.
  EXPECT_NEAR(probe->downs[0].x, -2.f, 1e-3);
  EXPECT_NEAR(probe->downs[0].y, -3.f, 1e-3);
  EXPECT_NEAR(probe->ups[0].x, 1.f, 1e-3);
  EXPECT_NEAR(probe->ups[0].y, 0.5f, 1e-3);
  EXPECT_NEAR(probe->downs[1].x, 0.f, 1e-3);
}

// `type` sends one character at a time to the focused field (each change seen, as typed);
// `key Tab` moves to the next field, `key Backspace` deletes, `key Return` ends the edit.
TEST_F(AutomationTest, TypesIntoTheFocusedFieldAndMovesWithTab) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  // Both fields differ only in name and height. Number is created first and sits above Name, and
  // Tab is expected to lead from the first to the second.
  auto field = [&](const char* name, float y) {
    auto* rt = RectTransform::Create(name, canvas->transform());
    rt->Place(100, y, 400, 60);
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<InputField>();
  };
  InputField* number = field("Number", 200);
  InputField* name = field("Name", 300);
  std::vector<std::string> changes;
  number->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
  // Five characters are typed, the space included, giving five changes; Backspace then removes the
  // x and gives the sixth. Nothing typed after Tab may reach this list, since the listener is on
  // Number only.
  Automation::Start(Script("at 0.1 tap @Number\n"
                           "at 0.3 type 41 1x\n"
                           "at 0.4 key Backspace\n"
                           "at 0.5 key Tab\n"
                           "at 0.6 type Ada   Lovelace\n"
                           "at 0.7 key Return\n"));
  w.Advance(1.f);
  EXPECT_FALSE(Automation::failed()) << Automation::failure();
  EXPECT_EQ(number->text(), "41 1");
  EXPECT_EQ(changes, (std::vector<std::string>{"4", "41", "41 ", "41 1", "41 1x", "41 1"}));
  EXPECT_EQ(name->text(), "Ada Lovelace");  // words are joined by one space
  EXPECT_EQ(EventSystem::focused(), nullptr);

  // Refused while parsing: a command without its argument, a key name that is not accepted, and
  // more than one key on a line.
  for (const char* bad : {"at 1 type", "at 1 key", "at 1 key Space", "at 1 key Tab Tab"}) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(Automation::ParseScript(bad, cmds, error)) << bad;
  }
}

TEST_F(AutomationTest, TypingWithoutAFocusedFieldFailsTheRun) {
  // Nothing is tapped first, so no field has the focus when the command comes due. The line itself
  // parses; the failure belongs to the run.
  Automation::Start(Script("at 0.2 type 123\n"));
  w.Advance(0.5f);
  EXPECT_TRUE(Automation::failed());
  EXPECT_NE(Automation::failure().find("no input field has the focus"), std::string::npos);
}

TEST_F(AutomationTest, AnUnknownNameFailsTheRunAndQuits) {
  // The script parses although no such object exists: names are looked up in the world during the
  // run, not by the parser.
  Automation::Start(Script("at 0.2 tap @Nobody\nat 0.5 tap 1 1\n"));
  w.Advance(1.f);
  EXPECT_TRUE(Automation::failed());
  EXPECT_NE(Automation::failure().find("@Nobody"), std::string::npos);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_TRUE(w.Logged("no object named @Nobody"));
}

TEST_F(AutomationTest, ExtraNamesAndSummaryEntries) {
  auto* a = GameObject::Create("internal name");
  a->transform()->SetPosition({5, 6, 0});
  // The extra name stands beside the object's own one, which is different here, so the lookup can
  // only succeed through the registration.
  Automation::NameObject("Boss", a);
  EXPECT_EQ(Automation::FindNamed("Boss"), a);
  EXPECT_EQ(Automation::CanvasPointOf(a), Vec2(5, 6));  // no camera: the position itself
  int level = 7;
  // The callback holds a reference to a local variable, so it must not be called once this test
  // body has returned; it is unregistered below while the variable still lives.
  Automation::RegisterSummary("level", [&] { return nlohmann::json(level); });
  Automation::RegisterSummary("save", [] { return nlohmann::json{{"coins", 12}}; });
  LogError("one error line");
  nlohmann::json s = Automation::Summary(42, 0.7, 0.1);
  EXPECT_EQ(s["frames"], 42);
  EXPECT_DOUBLE_EQ(s["game_seconds"].get<double>(), 0.7);
  // A lower bound, because the line logged above need not be the only error counted.
  EXPECT_GE(s["errors"].get<int>(), 1);
  EXPECT_EQ(s["level"], 7);
  EXPECT_EQ(s["save"]["coins"], 12);
  Automation::UnregisterSummary("level");
  EXPECT_FALSE(Automation::Summary(1, 0, 0).contains("level"));
}

TEST_F(AutomationTest, ScreenshotsAtScriptTimes) {
  // The fixture's world has no renderer of its own, so this test opens one for the screenshot and
  // closes it again at the end.
  ASSERT_TRUE(Graphics::Init({}));
  std::string dir = gfxtest::OutputDir("automation");
  // The output folder outlives a run: a picture left from an earlier one would break the first
  // check and make the second one meaningless.
  std::filesystem::remove(dir + "/t.png");
  Automation::Start(Script(("at 0.25 screenshot " + dir + "/t.png\n").c_str()));
  // Stops at 0.2 s, short of the 0.25 s in the script; the next 0.1 s passes it.
  w.Advance(0.2f);
  EXPECT_FALSE(std::filesystem::exists(dir + "/t.png"));
  w.Advance(0.1f);
  EXPECT_TRUE(std::filesystem::exists(dir + "/t.png"));
  Graphics::Shutdown();
}

}  // namespace
