#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class GameObject;

// One line of an automation script. Points are canvas pixels, or the centre of a named object.
struct ScriptCommand {
  enum class Kind { Tap, Drag, Screenshot, Type, Key, TimeScale };
  Kind kind = Kind::Tap;
  // Seconds of the run on the unscaled clock: game seconds unless a TimeScale command changed
  // the scale (a script that stops game time still goes on).
  double time = 0.0;
  Vec2 from{}, to{};
  std::string fromName, toName;  // "@NAME" targets, without the '@'
  float duration = 0.f;      // drags; the scale of a TimeScale command
  std::string file;          // screenshots
  std::string text;          // typed text (Type) or the key's name (Key)
  int line = 0;
};

// Drives the real game from outside: replays pointer actions and takes screenshots at game
// times, names objects for scripts, and writes the run's summary. Game modules add their own
// entries to the summary and may give objects extra names.
class Automation {
 public:
  // Script lines: `at T tap X Y`, `at T tap @NAME`, `at T drag X1 Y1 X2 Y2 DURATION`,
  // `at T drag @A @B DURATION`, `at T screenshot FILE.png`, `at T type TEXT` (the rest of the
  // line, words joined by one space, typed one character at a time into the focused input
  // field), `at T key NAME` (Backspace, Delete, Tab, Return, Escape, Left, Right, Home, End);
  // '#' starts a comment. False with a message naming the line for anything else.
  static bool ParseScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);
  // `T=FILE.png` of --screenshot.
  static bool ParseScreenshotFlag(std::string_view value, ScriptCommand& out, std::string& error);

  // Adds (or replaces) a summary entry computed when the summary is written.
  static void RegisterSummary(std::string key, std::function<nlohmann::json()> fn);
  static void UnregisterSummary(std::string_view key);
  // An extra name a script can use for an object (looked up before object names).
  static void NameObject(std::string name, GameObject* object);

  // The object a script name stands for: a named alias, else the first object of that name
  // among the loaded scenes (active ones before inactive ones); nullptr when there is none.
  static GameObject* FindNamed(std::string_view name);
  // Where a tap on the object lands, in canvas pixels: a UI element's rectangle centre, a
  // sprite's drawn centre, else its position through the main camera.
  static std::optional<Vec2> CanvasPointOf(GameObject* object);

  // Runs the commands from the next frame on (hooks into the frame's input and render steps).
  static void Start(std::vector<ScriptCommand> commands);
  static void Stop();
  // Set when a command could not run (an unknown name): the run ends with exit code 2.
  static bool failed();
  // A screenshot could not be written (the reason is in the log).
  static bool writeFailed();
  static const std::string& failure();
  // Whether every command has run.
  static bool finished();

  // frames, game and wall seconds, error lines, then every registered entry.
  static nlohmann::json Summary(int64_t frames, double gameSeconds, double wallSeconds);
  static bool WriteSummary(const std::string& path, int64_t frames, double gameSeconds, double wallSeconds);
  static void Reset();
};

}  // namespace engine
