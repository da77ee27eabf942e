#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/Engine.h"

namespace app {

// What the command line settled, shared by every module of the executable.
struct Context {
  bool headless = false;
  int64_t frames = 0;      // 0: no frame limit
  double seconds = 0.0;    // game seconds; 0: no time limit
  std::string dataDir;
  std::optional<uint32_t> seed;
  engine::EngineConfig engine;
  int exitCode = 0;        // a module may set a failure code
  // Set by a module's configure step that did the whole run's work (a save export): nothing
  // starts and the run ends with exitCode.
  bool finished = false;
};

// A part of the executable that adds flags and start-up work (the window, the automation
// driver, the game's scenes). Each registers itself from its own source file in src/app:
//   static const bool registered = app::RegisterModule({"window", 10, addOptions, start, stop});
// Modules start in ascending order after Engine::Init and stop in reverse before Shutdown.
struct Module {
  std::string name;
  int order = 0;
  std::function<void(CLI::App&, Context&)> addOptions;
  std::function<bool(Context&)> start;  // false stops the run with exit code 1
  std::function<void(Context&)> stop;
  // After the flags are parsed and before Engine::Init: adjust ctx.engine here.
  std::function<void(Context&)> configure;
};

bool RegisterModule(Module module);

// A flag's number must be finite and lie in [lo, hi] (above lo when `aboveLo`): CLI11's own
// range checks let NaN through, which compares false with every bound.
CLI::Validator FiniteIn(double lo, double hi, bool aboveLo = false);
// A flag's text must not be empty ("--data-dir ''" would silently mean the default folder).
CLI::Validator NotEmpty();

// Parses the command line, runs the engine and the modules; returns the exit code.
int Main(int argc, char** argv);

}  // namespace app
