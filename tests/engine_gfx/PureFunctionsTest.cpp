// Markup, layout, letterbox, camera, atlas and script parsing: functions without a window.
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RichText.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

using namespace engine;

namespace {

// Flattens parsed runs into one string so a whole parse is checked with a single comparison.
// Colours are rounded to two decimals, so an alpha byte of 80 hex, 128 / 255 = 0.502, reads 0.50.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const auto& r : runs) {
    // A break prints as a bar alone; whatever text, colour or size its run carries is not
    // compared.
    if (r.lineBreak) {
      out += "|";
      continue;
    }
    char buf[64];
    // snprintf cuts what does not fit in 63 characters. With a two-digit size the fixed part takes
    // 25, which leaves 38 for the text; a longer case would lose its closing bracket.
    std::snprintf(buf, sizeof buf, "[%s %.2f,%.2f,%.2f,%.2f %d]", r.text.c_str(), r.color.r, r.color.g, r.color.b,
                  r.color.a, r.size);
    out += buf;
  }
  return out;
}

// Each input is parsed from white at size 20, so those values mark text outside any tag. Colour
// and size are tracked apart: in the nested case, closing the size goes back to 20 while the red
// stays on. A close with nothing open leaves the starting values alone.
TEST(RichTextTest, ParsesColoursSizesBreaksAndDropsUnknownTags) {
  struct Case {
    const char* in;
    const char* expected;
  } cases[] = {
      {"plain", "[plain 1.00,1.00,1.00,1.00 20]"},
      {"a<color=#FF0000>b</color>c",
       "[a 1.00,1.00,1.00,1.00 20][b 1.00,0.00,0.00,1.00 20][c 1.00,1.00,1.00,1.00 20]"},
      {"<color=#00FF0080>x</color>", "[x 0.00,1.00,0.00,0.50 20]"},
      {"<color=orange>o</color><color=grey>g</color>", "[o 1.00,0.65,0.00,1.00 20][g 0.50,0.50,0.50,1.00 20]"},
      {"<size=40>big</size>small", "[big 1.00,1.00,1.00,1.00 40][small 1.00,1.00,1.00,1.00 20]"},
      {"<color=red><size=10>n</size>r</color>", "[n 1.00,0.00,0.00,1.00 10][r 1.00,0.00,0.00,1.00 20]"},
      {"one\ntwo", "[one 1.00,1.00,1.00,1.00 20]|[two 1.00,1.00,1.00,1.00 20]"},
      {"<b>bold</b> <i>it</i>", "[bold it 1.00,1.00,1.00,1.00 20]"},   // unknown tags dropped, words kept
      {"<color=nosuch>k</color>", "[k 1.00,1.00,1.00,1.00 20]"},       // bad colour keeps the current one
      {"1 < 2 and 3 > 2", "[1 < 2 and 3 > 2 1.00,1.00,1.00,1.00 20]"}, // a '<' that opens no tag stays
      {"</color>extra close", "[extra close 1.00,1.00,1.00,1.00 20]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(RichText::Parse(c.in, Color::White(), 20)), c.expected) << c.in;
  EXPECT_EQ(RichText::StripTags("<color=#8D6DFFFF>resp</color> ok"), "resp ok");
  // With the last argument false the markup is not interpreted: even a tag that would otherwise be
  // dropped stays in the text as typed.
  EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", Color::White(), 20, false)), "[<b>x</b> 1.00,1.00,1.00,1.00 20]");
}

// Every character is 10 px wide at size 10 (scaled with size); lines are 12 px (scaled).
TextMetrics FixedMetrics() {
  TextMetrics m;
  // The width counts bytes, not characters, so texts measured with it have to be plain ASCII for
  // the expected numbers to hold.
  m.width = [](std::string_view t, int size) { return float(t.size()) * size; };
  m.lineHeight = [](int size) { return size * 1.2f; };
  m.ascent = [](int size) { return size * 1.f; };
  return m;
}

// Joins the pieces of each line and drops their positions, so a test can check where lines break
// without regard to colour or alignment.
std::vector<std::string> LineTexts(const TextLayoutResult& r) {
  std::vector<std::string> out;
  for (const auto& l : r.lines) {
    std::string s;
    for (const auto& p : l.pieces) s += p.text;
    out.push_back(s);
  }
  return out;
}

TEST(TextLayoutTest, WrapsAtSpacesAndKeepsBreaks) {
  auto runs = RichText::Parse("aaa bbb ccc\ndd", Color::White(), 10);
  // At 10 px a character, "aaa bbb" takes 70 of the 75 px and adding " ccc" would take 110, so the
  // line breaks there. The space at the break belongs to neither line. Three lines of 12 px give
  // the height of 36.
  auto r = TextLayout::Layout(runs, FixedMetrics(), 75.f, 0.f, TextAnchor::UpperLeft);
  EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"aaa bbb", "ccc", "dd"}));
  EXPECT_FLOAT_EQ(r.lines[1].y, 12.f);
  EXPECT_FLOAT_EQ(r.height, 36.f);
  // A word wider than the box stands alone; no wrapping without a width.
  auto longWord = TextLayout::Layout(RichText::Parse("x abcdefghij y", Color::White(), 10), FixedMetrics(), 50.f, 0.f,
                                     TextAnchor::UpperLeft);
  EXPECT_EQ(LineTexts(longWord), (std::vector<std::string>{"x", "abcdefghij", "y"}));
  // A width of 0 means no limit rather than an empty box; the newline in the text still splits it.
  auto noWrap = TextLayout::Layout(runs, FixedMetrics(), 0.f, 0.f, TextAnchor::UpperLeft);
  EXPECT_EQ(LineTexts(noWrap), (std::vector<std::string>{"aaa bbb ccc", "dd"}));
}

TEST(TextLayoutTest, AlignsInsideTheBoxAndSharesBaselines) {
  auto runs = RichText::Parse("ab", Color::White(), 10);
  // The text is 20 x 12 px in a 100 x 100 box, which leaves 80 px across and 88 px down. Centring
  // takes half of each, 40 and 44; the lower right corner takes all of it.
  struct Case {
    TextAnchor anchor;
    float x, y;
  } cases[] = {{TextAnchor::UpperLeft, 0, 0},      {TextAnchor::MiddleCenter, 40, 44},
               {TextAnchor::LowerRight, 80, 88},   {TextAnchor::UpperCenter, 40, 0}};
  for (const Case& c : cases) {
    auto r = TextLayout::Layout(runs, FixedMetrics(), 100.f, 100.f, c.anchor);
    EXPECT_FLOAT_EQ(r.lines[0].pieces[0].x, c.x) << int(c.anchor);
    EXPECT_FLOAT_EQ(r.lines[0].y, c.y) << int(c.anchor);
  }
  // The "a" at size 10 is 10 px wide, so "B" starts at x = 10. Height and ascent come from size
  // 20: 20 * 1.2 = 24, and 20.
  auto mixed = TextLayout::Layout(RichText::Parse("a<size=20>B</size>", Color::White(), 10), FixedMetrics(), 0.f, 0.f,
                                  TextAnchor::UpperLeft);
  ASSERT_EQ(mixed.lines.size(), 1u);
  ASSERT_EQ(mixed.lines[0].pieces.size(), 2u);
  EXPECT_FLOAT_EQ(mixed.lines[0].pieces[1].x, 10.f);
  EXPECT_FLOAT_EQ(mixed.lines[0].height, 24.f);  // the tallest size sets the line
  EXPECT_FLOAT_EQ(mixed.lines[0].ascent, 20.f);
}

// A run drawn as one string is wider than its words measured apart (kerning, hinting): the
// next colour starts after the whole string, so the space before it stays visible.
TEST(TextLayoutTest, APieceIsMeasuredWholeSoTheNextColourStartsAfterIt) {
  TextMetrics m = FixedMetrics();
  // Makes a string wider than the sum of its parts. "Gold In " measured whole is 8 * 10.8 = 86.4
  // px, but its words and spaces measured apart add up to 82.2, so a layout that summed them would
  // start "90s" 4.2 px too early.
  m.width = [](std::string_view t, int size) { return float(t.size()) * (float(size) + 0.1f * float(t.size())); };
  auto r = TextLayout::Layout(RichText::Parse("Gold In <color=#FFF800>90s</color>", Color::White(), 10), m, 0.f, 0.f,
                              TextAnchor::UpperLeft);
  ASSERT_EQ(r.lines[0].pieces.size(), 2u);
  // The trailing space counts in the width of the piece.
  EXPECT_FLOAT_EQ(r.lines[0].pieces[0].width, m.width("Gold In ", 10));
  EXPECT_FLOAT_EQ(r.lines[0].pieces[1].x, m.width("Gold In ", 10));
}

// The canvas keeps its 720:1280 shape, takes the smaller of the two scales and is centred. For
// 1000 x 1280 the height limits it to scale 1, leaving (1000 - 720) / 2 = 140 px on each side.
TEST(ScreenTest, LetterboxesThePortraitCanvas) {
  struct Case {
    int w, h;
    Rect expected;
  } cases[] = {
      {720, 1280, {0, 0, 720, 1280}},
      {360, 640, {0, 0, 360, 640}},
      {1000, 1280, {140, 0, 720, 1280}},  // wide window: bars left and right
      {720, 1600, {0, 160, 720, 1280}},   // tall window: bars top and bottom
  };
  for (const Case& c : cases) EXPECT_EQ(Screen::Letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
  // The screen size is static state that outlives this test, so it has to be reset at the end. The
  // checks in between are EXPECTs, which do not return early and skip that reset.
  Screen::SetSize(1000, 1280);
  EXPECT_EQ(Screen::CanvasToScreen({0, 0}), Vec2(140, 0));
  EXPECT_EQ(Screen::ScreenToCanvas({500, 640}), Vec2(360, 640));
  Screen::Reset();
}

TEST(CameraTest, MapsWorldAndCanvasBothWays) {
  engine::testing::HeadlessWorld w;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  // The orthographic size is half the visible height in world units: 1280 px over 12.8 units gives
  // the 100 px per unit used below.
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 6.4f);
  EXPECT_EQ(cam->WorldToCanvasPoint({0, 0, 0}), Vec2(360, 640));
  EXPECT_EQ(cam->WorldToCanvasPoint({1, 1, 0}), Vec2(460, 540));  // world y up, canvas y down
  cam->transform()->SetPosition({2, -1, -10});
  cam->SetOrthographicSize(3.2f);  // 200 px per unit
  // The point lies 200 px right of and 200 px below the canvas centre, one unit each way at this
  // zoom. From the camera at (2, -1) that gives (3, -2), as canvas y runs against world y.
  Vec3 world = cam->CanvasToWorldPoint({560, 840});
  EXPECT_NEAR(world.x, 3.f, 1e-5);
  EXPECT_NEAR(world.y, -2.f, 1e-5);
  Vec2 back = cam->WorldToCanvasPoint(world);
  EXPECT_NEAR(back.x, 560.f, 1e-3);
  EXPECT_NEAR(back.y, 840.f, 1e-3);
  Screen::SetSize(1000, 1280);  // screen points go through the letterbox first
  Vec3 fromScreen = cam->ScreenToWorldPoint({140 + 560, 840});
  EXPECT_NEAR(fromScreen.x, 3.f, 1e-4);
  Screen::Reset();
  // A camera on an inactive object does not count as the main one, and with no other camera the
  // result is null.
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(AtlasParseTest, AcceptsTheAgreedFormatAndRejectsTheRest) {
  AtlasData data;
  std::string error;
  std::vector<std::string> skipped;
  // Bad sprites do not fail the parse; they are left out and listed in the optional last argument.
  // "outside" ends at 40 + 32 = 72 in a 64 px image. The x and w of "huge" each fit an int, but
  // their sum does not, and wrapped to 32 bits it would be -96 and seem to fit.
  ASSERT_TRUE(ParseAtlasJson(
      R"({"image":"a.png","width":64,"height":64,"sprites":[
        {"name":"ok","x":0,"y":0,"w":32,"h":32,"pivotX":0.5,"pivotY":0.125,"ppu":100},
        {"name":"defaults","x":32,"y":32,"w":32,"h":32},
        {"name":"outside","x":40,"y":0,"w":32,"h":32},
        {"name":"","x":0,"y":0,"w":1,"h":1},
        {"x":0,"y":0,"w":1,"h":1},
        {"name":"zero","x":0,"y":0,"w":0,"h":4},
        {"name":"huge","x":2147483600,"y":0,"w":2147483600,"h":4},
        {"name":"cast","x":1e300,"y":0,"w":4,"h":4},
        {"name":"fraction","x":0.5,"y":0,"w":4,"h":4}]})",
      data, error, &skipped));
  ASSERT_EQ(data.frames.size(), 2u);
  EXPECT_EQ(data.frames[0].name, "ok");
  EXPECT_FLOAT_EQ(data.frames[0].pivotY, 0.125f);
  EXPECT_FLOAT_EQ(data.frames[1].ppu, 100.f);
  EXPECT_FLOAT_EQ(data.frames[1].pivotX, 0.5f);
  EXPECT_EQ(skipped.size(), 7u) << "numbers an int cannot hold, or a sum past int, are left out";
  // Faults in the document itself, unlike those of a single sprite, fail the whole parse: no JSON
  // object, cut-off text, or a missing or mistyped image or sprite list.
  for (const char* bad : {"", "[]", "{", R"({"sprites":[]})", R"({"image":"a.png"})", R"({"image":1,"sprites":[]})"}) {
    // The string is shared by all rounds; without clearing it, a message left from the last round
    // would satisfy the check that this one reports an error.
    error.clear();
    EXPECT_FALSE(ParseAtlasJson(bad, data, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(AtlasParseTest, ReadsNineSliceBordersAndPaddingPerSide) {
  AtlasData data;
  std::string error;
  ASSERT_TRUE(ParseAtlasJson(
      R"({"image":"a.png","width":256,"height":256,"sprites":[
        {"name":"sides","x":0,"y":0,"w":128,"h":64,"border":{"l":30,"t":20,"r":10,"b":5},"pad":{"l":4,"t":3,"r":2,"b":1}},
        {"name":"one","x":0,"y":64,"w":64,"h":64,"border":12},
        {"name":"clamped","x":64,"y":64,"w":40,"h":20,"border":{"l":30,"t":30,"r":-4,"b":6}},
        {"name":"none","x":128,"y":128,"w":32,"h":32},
        {"name":"junk","x":128,"y":0,"w":32,"h":32,"border":"wide","pad":[1,2]}]})",
      data, error));
  ASSERT_EQ(data.frames.size(), 5u);
  struct Want { SliceInsets border, pad; };
  // One entry per sprite in file order, sides as left, top, right, bottom. A single number sets
  // all four sides. "clamped" is 40 x 20, so its 30s are cut to 20 and 10 and the -4 rises to 0.
  // "junk" is kept, with its mistyped values read as absent.
  const Want want[] = {
      {{30, 20, 10, 5}, {4, 3, 2, 1}},
      {{12, 12, 12, 12}, {12, 12, 12, 12}},  // without a pad, content starts past the border
      {{20, 10, 0, 6}, {20, 10, 0, 6}},      // each side within half the frame
      {{}, {}},
      {{}, {}},
  };
  for (size_t i = 0; i < data.frames.size(); ++i) {
    const AtlasFrame& f = data.frames[i];
    EXPECT_EQ(f.border, want[i].border) << f.name << " border " << f.border.l << "," << f.border.t << "," << f.border.r
                                        << "," << f.border.b;
    EXPECT_EQ(f.pad, want[i].pad) << f.name;
  }
}

// A trimmed frame keeps its whole size; only its stored pixels have to fit the image, and a trim
// the frame cannot be drawn with leaves it out with its name and the reason.
TEST(AtlasParseTest, ReadsTrimAndLeavesOutFramesItCannotDraw) {
  struct Case {
    const char* what;
    const char* frame;  // in a 64 x 64 image
    bool kept;
    SliceInsets trim;
  };
  // Stored pixels are the frame size less the trim. "fits once trimmed" stores 24 x 14 at (40, 50)
  // and ends exactly at 64, 64; x = 50 with 18 stored columns ends at 68 and is left out. A trim
  // of zeros counts as none, so it may go with a border.
  const Case cases[] = {
      {"valid", R"("x":10,"y":20,"w":40,"h":30,"trim":{"l":5,"t":2,"r":3,"b":1})", true, {5, 2, 3, 1}},
      {"absent", R"("x":0,"y":0,"w":32,"h":32)", true, {}},
      {"a side left out is 0", R"("x":0,"y":0,"w":32,"h":32,"trim":{"r":4})", true, {0, 0, 4, 0}},
      {"fits once trimmed", R"("x":40,"y":50,"w":32,"h":20,"trim":{"l":8,"t":6})", true, {8, 6, 0, 0}},
      {"nothing cut, with a border", R"("x":0,"y":0,"w":32,"h":32,"border":4,"trim":{"l":0})", true, {}},
      {"negative side", R"("x":0,"y":0,"w":32,"h":32,"trim":{"l":4,"b":-1})", false, {}},
      {"nothing left across", R"("x":0,"y":0,"w":32,"h":32,"trim":{"l":20,"r":12})", false, {}},
      {"nothing left down", R"("x":0,"y":0,"w":32,"h":32,"trim":{"t":40})", false, {}},
      {"sides past int", R"("x":0,"y":0,"w":32,"h":32,"trim":{"l":2147483647,"r":2147483647})", false, {}},
      {"stored pixels outside the image", R"("x":50,"y":0,"w":20,"h":8,"trim":{"l":2})", false, {}},
      {"trim and border", R"("x":0,"y":0,"w":32,"h":32,"border":4,"trim":{"t":3})", false, {}},
      {"not an object", R"("x":0,"y":0,"w":32,"h":32,"trim":3)", false, {}},
      {"fractional side", R"("x":0,"y":0,"w":32,"h":32,"trim":{"l":1.5})", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtlasData data;
    std::string error;
    std::vector<std::string> skipped;
    const std::string text =
        std::string(R"({"image":"a.png","width":64,"height":64,"sprites":[{"name":"f",)") + c.frame + "}]}";
    // The parse succeeds even when its only sprite is left out, so the frame count and the skipped
    // list tell the cases apart.
    ASSERT_TRUE(ParseAtlasJson(text, data, error, &skipped)) << error;
    ASSERT_EQ(data.frames.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(data.frames[0].trim, c.trim);
      EXPECT_TRUE(skipped.empty());
    } else {
      ASSERT_EQ(skipped.size(), 1u);
      // Searching backwards from position 0 can only match at the very start, so this asks whether
      // the entry begins with the frame's name.
      EXPECT_EQ(skipped[0].rfind("f", 0), 0u) << skipped[0];  // named
    }
  }
}

TEST(ScriptParseTest, ReadsEveryCommandForm) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(Automation::ParseScript("# comment\n"
                                      "at 2 screenshot out.png\n"
                                      "at 0.5 tap 100 200   # trailing comment\n"
                                      "\n"
                                      "at 1 drag 10 20 30 40 0.25\n"
                                      "at 1.5 tap @CraftButton\n"
                                      "at 1.75 drag @ItemA @BagWeapon 0.5\n",
                                      cmds, error))
      << error;
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Tap);  // sorted by time
  EXPECT_EQ(cmds[0].from, Vec2(100, 200));
  // Comment lines count, so the number matches what an editor shows for the script.
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::Drag);
  EXPECT_EQ(cmds[1].to, Vec2(30, 40));
  EXPECT_FLOAT_EQ(cmds[1].duration, 0.25f);
  // The @ marks a target given by name instead of coordinates and is not stored with the name.
  EXPECT_EQ(cmds[2].fromName, "CraftButton");
  EXPECT_EQ(cmds[3].fromName, "ItemA");
  EXPECT_EQ(cmds[3].toName, "BagWeapon");
  EXPECT_EQ(cmds[4].file, "out.png");
}

TEST(ScriptParseTest, RejectsBadLinesNamingThem) {
  const char* bad[] = {"tap 1 2",      "at x tap 1 2",         "at -1 tap 1 2", "at 1 wave 1 2",
                       "at 1 tap 1",   "at 1 tap 1 2 3",       "at 1 drag 1 2 3 4", "at 1 drag @a 1 2",
                       "at 1 screenshot", "at 1 tap @"};
  for (const char* line : bad) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(Automation::ParseScript(std::string("at 0 tap 1 1\n") + line + "\n", cmds, error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
  ScriptCommand shot;
  std::string error;
  EXPECT_TRUE(Automation::ParseScreenshotFlag("1.5=a.png", shot, error));
  EXPECT_DOUBLE_EQ(shot.time, 1.5);
  EXPECT_EQ(shot.file, "a.png");
  // In turn: no equals sign, a time that is not a number, no file name, and a negative time.
  for (const char* flag : {"a.png", "x=a.png", "1.5=", "-1=a.png"}) EXPECT_FALSE(Automation::ParseScreenshotFlag(flag, shot, error)) << flag;
}

}  // namespace
