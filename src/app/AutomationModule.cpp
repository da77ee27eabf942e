// The automation driver: --script replays pointer actions and screenshots at game times,
// --screenshot T=FILE.png takes single screenshots, --summary FILE.json writes what the run did.
// A script that does not parse, or names an object that does not exist, ends the run with
// exit code 2.
#include "AppModule.h"

#include <chrono>
#include <optional>

#include "core/SaveGame.h"
#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"

namespace {

// Far longer than any script a person or a tool writes.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

struct DriverOptions {
  std::string script;
  std::vector<std::string> screenshots;
  std::string summary;
  bool active = false;
  bool badInput = false;
  bool summaryRefused = false;
  bool quitWhenDone = false;
  engine::SystemId watcher = 0;
  std::chrono::steady_clock::time_point start;
};
DriverOptions g_driver;

bool Start(app::Context& ctx) {
  using engine::Automation;
  g_driver.start = std::chrono::steady_clock::now();
  std::vector<engine::ScriptCommand> commands;
  std::string error;
  auto reject = [&](const std::string& message) {
    engine::LogError("automation: " + message);
    g_driver.badInput = true;
    ctx.exitCode = 2;
    engine::Application::Quit();
    return true;  // the run ends at once; stop() keeps exit code 2 and writes the summary
  };
  if (!g_driver.summary.empty() && SaveGame::IsSaveFile(g_driver.summary)) {
    g_driver.summaryRefused = true;
    return reject("summary " + g_driver.summary + " would write over the save file or a backup of it");
  }
  if (!g_driver.script.empty()) {
    // A regular file only: a FIFO would hang the start, a folder would run as an empty script.
    std::string why;
    const std::optional<std::string> text = engine::Storage::ReadFile(g_driver.script, kMaxScriptBytes, &why);
    if (!text) return reject("cannot read script " + g_driver.script + ": " + why);
    if (!Automation::ParseScript(*text, commands, error)) return reject(error);
  }
  for (const std::string& flag : g_driver.screenshots) {
    engine::ScriptCommand shot;
    if (!Automation::ParseScreenshotFlag(flag, shot, error)) return reject(error);
    commands.push_back(shot);
  }
  // No output of the driver may replace the progress.
  for (const engine::ScriptCommand& c : commands) {
    if (c.kind == engine::ScriptCommand::Kind::Screenshot && SaveGame::IsSaveFile(c.file))
      return reject("screenshot " + c.file + " would write over the save file or a backup of it");
  }
  if (commands.empty()) return true;
  g_driver.active = true;
  // Headless without a limit: stop once the last command has run.
  g_driver.quitWhenDone = ctx.headless && ctx.frames == 0 && ctx.seconds == 0.0;
  Automation::Start(std::move(commands));
  if (g_driver.quitWhenDone)
    g_driver.watcher = engine::Engine::AddSystem(engine::Phase::Render, [] {
      if (Automation::finished()) engine::Application::Quit();
    });
  return true;
}

void Stop(app::Context& ctx) {
  using engine::Automation;
  if (g_driver.watcher) engine::Engine::RemoveSystem(g_driver.watcher);
  if (g_driver.active) Automation::Stop();
  if (Automation::failed() || g_driver.badInput) ctx.exitCode = 2;
  if (Automation::writeFailed() && ctx.exitCode == 0) ctx.exitCode = 1;
  if (!g_driver.summary.empty() && !g_driver.summaryRefused) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_driver.start).count();
    if (!Automation::WriteSummary(g_driver.summary, engine::Time::frameCount(), engine::Time::timeAsDouble(), wall) &&
        ctx.exitCode == 0)
      ctx.exitCode = 1;
  }
}

const bool registered = app::RegisterModule({
    "automation",
    90,
    [](CLI::App& cli, app::Context&) {
      cli.add_option("--script", g_driver.script, "Replay a script of pointer actions and screenshots (see README)");
      cli.add_option("--screenshot", g_driver.screenshots, "T=FILE.png: write a PNG of the canvas at game time T")
          ->take_all();
      cli.add_option("--summary", g_driver.summary, "Write a JSON summary of the run to this file at exit");
    },
    Start,
    Stop,
    nullptr,
});

}  // namespace
