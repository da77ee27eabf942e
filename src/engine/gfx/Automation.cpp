/*
 * Replays timed commands as pointer, text and key input, saves the screenshots they ask for and
 * builds a JSON summary of the run. Text becomes a time-sorted command list in ParseScript, and
 * Start takes that list and registers two engine systems. RunInput, in the input phase, performs
 * what is due and queues screenshots, which RunRender saves in the render phase. Both work on the
 * single State behind S(), which also holds the object aliases and summary callbacks. The first
 * failure is recorded there, asks the application to quit and stops further input.
 */
#include "engine/Automation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct ActiveDrag {
  Vec2 from, to;
  double start = 0.0;
  float duration = 0.f;
};

struct State {
  std::map<std::string, std::function<nlohmann::json()>, std::less<>> summary;
  std::map<std::string, Ref<GameObject>, std::less<>> aliases;
  std::vector<ScriptCommand> commands;
  size_t next = 0;
  std::vector<ScriptCommand> shots;  // due screenshots wait for the frame to be drawn
  std::optional<ActiveDrag> drag;
  bool failed = false;
  bool write_failed = false;  // a screenshot could not be written
  std::string failure;
  SystemId inputSystem = 0, renderSystem = 0;
};
State& S() {
  static State s;
  return s;
}

// A finite number that also fits a float (times, points and durations all end up in one):
// "inf", "nan" or 1e300 would leave a run waiting for ever.
bool ParseNumber(const std::string& token, double& out) {
  const char* b = token.data();
  const char* e = b + token.size();
  double v = 0.0;
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v) ||
      std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  out = v;
  return true;
}

// Only the first failure is kept, so later ones cannot hide the message that explains why the run
// ended.
void Fail(const std::string& message) {
  auto& s = S();
  if (s.failed) return;
  s.failed = true;
  s.failure = message;
  LogError("automation: " + message);
  Application::Quit();
}

Vec2 ToScreen(Vec2 canvas) { return Input::CanvasToScreen(canvas); }

const std::pair<const char*, EditKey> kKeys[] = {
    {"Backspace", EditKey::Backspace}, {"Delete", EditKey::Delete}, {"Tab", EditKey::Tab},
    {"Return", EditKey::Submit},       {"Escape", EditKey::Cancel}, {"Left", EditKey::Left},
    {"Right", EditKey::Right},         {"Home", EditKey::Home},     {"End", EditKey::End},
};

std::optional<EditKey> KeyNamed(const std::string& name) {
  for (const auto& [n, k] : kKeys)
    if (name == n) return k;
  return std::nullopt;
}

// Text and keys go to the focused field, as the keyboard's would.
bool RunKeyboard(const ScriptCommand& c) {
  if (!EventSystem::focused()) {
    Fail("line " + std::to_string(c.line) + ": no input field has the focus for '" + c.text + "'");
    return false;
  }
  if (c.kind == ScriptCommand::Kind::Key) {
    // The dereference needs a name listed in kKeys. ParseScript rejects others, so commands built
    // by hand must keep to that table too.
    EventSystem::InjectKey(*KeyNamed(c.text));
    return true;
  }
  // One character at a time (whole UTF-8 sequences), so each change is seen as typed.
  for (size_t i = 0; i < c.text.size();) {
    unsigned char b = static_cast<unsigned char>(c.text[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes go
    // together, and 0xE2 >> 4 is 14, so three. A stray continuation byte counts as one, so the
    // loop still advances, and substr stops at the end of a text cut short.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    EventSystem::InjectText(std::string_view(c.text).substr(i, n));
    i += n;
  }
  return true;
}

// Names are looked up when the command runs, not when it is parsed, so a script may point at
// objects created later. An empty name means the command gave coordinates, and fallback is used.
bool Resolve(const std::string& name, Vec2 fallback, int line, Vec2& out) {
  if (name.empty()) {
    out = fallback;
    return true;
  }
  GameObject* go = Automation::FindNamed(name);
  std::optional<Vec2> p = go ? Automation::CanvasPointOf(go) : std::nullopt;
  if (!p) {
    Fail("line " + std::to_string(line) + ": no object named @" + name);
    return false;
  }
  out = *p;
  return true;
}

void RunInput() {
  auto& s = S();
  if (s.failed) return;
  // Commands are timed on the unscaled clock, so a 'timescale 0' does not hold up the ones after
  // it.
  double now = Time::unscaledTimeAsDouble();
  if (s.drag) {
    ActiveDrag& d = *s.drag;
    // Progress along the drag: started at 2.0 with duration 0.5, at 2.25 k is 0.5 and the pointer
    // is halfway. A zero duration gives 1, which also avoids the division and releases on the
    // first call after the press.
    double k = d.duration > 0.f ? (now - d.start) / d.duration : 1.0;
    if (k >= 1.0) {
      Input::InjectPointerMove(ToScreen(d.to));
      Input::InjectPointerUp(ToScreen(d.to));
      s.drag.reset();
    } else {
      Input::InjectPointerMove(ToScreen(Lerp(d.from, d.to, float(k))));
    }
  }
  // Relies on the list being sorted, since it stops at the first command not yet due. The small
  // tolerance lets a command run when the summed clock falls a rounding error short of its time.
  while (s.next < s.commands.size() && s.commands[s.next].time <= now + 1e-9) {
    const ScriptCommand& c = s.commands[s.next++];
    if (c.kind == ScriptCommand::Kind::Screenshot) {
      s.shots.push_back(c);
      Graphics::RequestDraw();
      continue;
    }
    if (c.kind == ScriptCommand::Kind::TimeScale) {
      // The scale travels in the duration field, where ParseScript put it.
      Time::SetTimeScale(c.duration);
      continue;
    }
    if (c.kind == ScriptCommand::Kind::Type || c.kind == ScriptCommand::Kind::Key) {
      if (!RunKeyboard(c)) return;
      continue;
    }
    Vec2 a, b;
    if (!Resolve(c.fromName, c.from, c.line, a)) return;
    if (c.kind == ScriptCommand::Kind::Tap) {
      // Down now, up the frame after (the pointer never presses and releases in one frame).
      Input::InjectPointerMove(ToScreen(a));
      Input::InjectPointerDown(ToScreen(a));
      Input::InjectPointerUp(ToScreen(a));
      continue;
    }
    if (!Resolve(c.toName, c.to, c.line, b)) return;
    if (s.drag) {  // a drag still running ends where it was going
      Input::InjectPointerUp(ToScreen(s.drag->to));
      s.drag.reset();
    }
    Input::InjectPointerMove(ToScreen(a));
    Input::InjectPointerDown(ToScreen(a));
    s.drag = ActiveDrag{a, b, now, c.duration};
  }
}

// A failed save only sets write_failed and the loop goes on, so one bad file does not stop the run
// or the other screenshots.
void RunRender() {
  auto& s = S();
  for (const ScriptCommand& c : s.shots) {
    if (!Graphics::IsOpen()) {
      LogError("automation: no renderer for screenshot " + c.file);
      s.write_failed = true;
      continue;
    }
    if (Graphics::SaveCanvasPng(c.file)) {
      Log("automation: screenshot " + c.file + " at " + std::to_string(Time::time()) + " s");
    } else {
      // Graphics logged why; the run ends with an error code.
      s.write_failed = true;
    }
  }
  s.shots.clear();
}

}  // namespace

// Commands are gathered in a local list, so out is left untouched when a line is bad; error then
// names that line. Blank and comment-only lines are skipped but still counted.
bool Automation::ParseScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  std::vector<ScriptCommand> parsed;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut is made before splitting into words, so neither typed text nor a file name can
    // contain '#'.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
      return false;
    };
    ScriptCommand c;
    c.line = lineNo;
    if (w.size() < 3 || w[0] != "at") return bad("expected 'at T <command> ...'");
    if (!ParseNumber(w[1], c.time) || c.time < 0.0) return bad("bad time '" + w[1] + "'");
    const std::string& cmd = w[2];
    auto number = [&](size_t i, double& v) { return i < w.size() && ParseNumber(w[i], v); };
    // Reads "@NAME" or two numbers and leaves i on the next unread word. In "at 1 drag @A 10 20
    // 0.5" i goes from 3 to 4 to 6, where the duration stands; the callers then compare i with the
    // word count to refuse trailing words.
    auto point = [&](size_t& i, Vec2& p, std::string& name) {
      if (i < w.size() && w[i].size() > 1 && w[i][0] == '@') {
        name = w[i].substr(1);
        ++i;
        return true;
      }
      double x, y;
      if (!number(i, x) || !number(i + 1, y)) return false;
      p = {float(x), float(y)};
      i += 2;
      return true;
    };
    size_t i = 3;
    if (cmd == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      if (!point(i, c.from, c.fromName) || i != w.size()) return bad("expected 'tap X Y' or 'tap @NAME'");
    } else if (cmd == "drag") {
      c.kind = ScriptCommand::Kind::Drag;
      double d;
      if (!point(i, c.from, c.fromName) || !point(i, c.to, c.toName) || !number(i, d) || d < 0.0 || i + 1 != w.size())
        return bad("expected 'drag X1 Y1 X2 Y2 DURATION' or 'drag @A @B DURATION'");
      c.duration = float(d);
    } else if (cmd == "type") {
      c.kind = ScriptCommand::Kind::Type;
      if (w.size() < 4) return bad("expected 'type TEXT'");
      // Words are joined again with single spaces, so runs of spaces in the script shrink to one.
      for (size_t k = 3; k < w.size(); ++k) c.text += (k > 3 ? " " : "") + w[k];
    } else if (cmd == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (w.size() != 4 || !KeyNamed(w[3])) return bad("expected 'key NAME' (Backspace, Delete, Tab, Return, Escape, Left, Right, Home, End)");
      c.text = w[3];
    } else if (cmd == "timescale") {
      c.kind = ScriptCommand::Kind::TimeScale;
      double scale;
      if (!number(i, scale) || scale < 0.0 || i + 1 != w.size()) return bad("expected 'timescale S' (0 stops game time)");
      c.duration = float(scale);
    } else if (cmd == "screenshot") {
      c.kind = ScriptCommand::Kind::Screenshot;
      if (w.size() != 4) return bad("expected 'screenshot FILE.png'");
      c.file = w[3];
    } else {
      return bad("unknown command '" + cmd + "'");
    }
    parsed.push_back(std::move(c));
  }
  std::stable_sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  out = std::move(parsed);
  return true;
}

bool Automation::ParseScreenshotFlag(std::string_view value, ScriptCommand& out, std::string& error) {
  size_t eq = value.find('=');
  double t = 0.0;
  // Splits at the first '=', so "1.5=a=b.png" means time 1.5 and file "a=b.png". A missing time
  // fails in ParseNumber, and a missing file name is refused by the length test.
  if (eq == std::string_view::npos || eq + 1 >= value.size() || !ParseNumber(std::string(value.substr(0, eq)), t) ||
      t < 0.0) {
    error = "--screenshot expects T=FILE.png, got '" + std::string(value) + "'";
    return false;
  }
  out = {};
  out.kind = ScriptCommand::Kind::Screenshot;
  out.time = t;
  out.file = std::string(value.substr(eq + 1));
  return true;
}

void Automation::RegisterSummary(std::string key, std::function<nlohmann::json()> fn) { S().summary[std::move(key)] = std::move(fn); }

void Automation::UnregisterSummary(std::string_view key) {
  auto& m = S().summary;
  if (auto it = m.find(key); it != m.end()) m.erase(it);
}

void Automation::NameObject(std::string name, GameObject* object) { S().aliases[std::move(name)] = Ref<GameObject>(object); }

// A live alias wins. Otherwise the live objects are scanned by name, and the first one active in
// the hierarchy is preferred; an inactive match is returned only when no active one exists.
GameObject* Automation::FindNamed(std::string_view name) {
  auto& a = S().aliases;
  if (auto it = a.find(name); it != a.end())
    if (GameObject* go = it->second.get()) return go;
  GameObject* inactive = nullptr;
  for (GameObject* go : detail::LiveObjects()) {
    if (go->IsDestroyed() || go->name() != name) continue;
    if (go->activeInHierarchy()) return go;
    if (!inactive) inactive = go;
  }
  return inactive;
}

// UI objects answer with the centre of their rectangle, sprites with the centre of their drawn
// bounds, and others with their projected position. Without a main camera, world x and y are taken
// as canvas coordinates.
std::optional<Vec2> Automation::CanvasPointOf(GameObject* go) {
  if (!go) return std::nullopt;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt->canvasRect().center();
  const Camera* cam = Camera::main();
  if (!cam) {
    Vec3 p = go->transform()->position();
    return Vec2{p.x, p.y};
  }
  if (auto* sr = go->GetComponent<SpriteRenderer>(); sr && sr->sprite()) return sr->CanvasBounds(*cam).center();
  return cam->WorldToCanvasPoint(go->transform()->position());
}

void Automation::Start(std::vector<ScriptCommand> commands) {
  // Removes the systems of an earlier run first; otherwise two pairs would work through the same
  // state.
  Stop();
  auto& s = S();
  // Sorted again because the list need not come from ParseScript. The sort is stable, so commands
  // with equal times keep their given order.
  std::stable_sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  s.commands = std::move(commands);
  s.next = 0;
  s.failed = false;
  s.failure.clear();
  s.inputSystem = Engine::AddSystem(Phase::Input, [] { RunInput(); });
  s.renderSystem = Engine::AddSystem(Phase::Render, [] { RunRender(); });
}

// May be called repeatedly, as an id of 0 marks a system that is not registered. The failure state
// is kept, so it can still be read after stopping.
void Automation::Stop() {
  auto& s = S();
  if (s.inputSystem) Engine::RemoveSystem(s.inputSystem);
  if (s.renderSystem) Engine::RemoveSystem(s.renderSystem);
  s.inputSystem = s.renderSystem = 0;
  s.drag.reset();
  s.shots.clear();
}

bool Automation::failed() { return S().failed; }
const std::string& Automation::failure() { return S().failure; }
// Having taken the last command is not enough: a queued screenshot or a running drag still needs a
// later step. After a failure the remaining commands are not taken, so check failed() as well.
bool Automation::finished() { return S().next >= S().commands.size() && S().shots.empty() && !S().drag; }

nlohmann::json Automation::Summary(int64_t frames, double gameSeconds, double wallSeconds) {
  nlohmann::ordered_json j;
  j["frames"] = frames;
  j["game_seconds"] = gameSeconds;
  j["wall_seconds"] = wallSeconds;
  j["errors"] = Log::ErrorCount();
  if (S().failed) j["automation_failure"] = S().failure;
  // Registered entries are written last, so one using a built-in key such as "frames" replaces
  // that value. An empty callback gives null.
  for (auto& [key, fn] : S().summary) j[key] = fn ? fn() : nlohmann::json();
  // Dumping with the replace handler turns invalid UTF-8 from callbacks or messages into
  // replacement characters instead of throwing, and parsing the result gives a value holding only
  // valid text.
  return nlohmann::json::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool Automation::WriteSummary(const std::string& path, int64_t frames, double gameSeconds, double wallSeconds) {
  const std::string text =
      Summary(frames, gameSeconds, wallSeconds).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!Storage::WriteFileAtomic(path, text)) {
    LogError("automation: could not write summary " + path);
    return false;
  }
  return true;
}

bool Automation::writeFailed() { return S().write_failed; }

void Automation::Reset() {
  // Must come before the state is cleared, because the system ids needed for removal are stored in
  // it.
  Stop();
  S() = State{};
}

}  // namespace engine
