/*
 * Carries the executable from its command line to its exit code. Modules enter one shared list
 * before Main runs; Main sorts it, gathers their flags, parses, lets each configure, brings the
 * engine up, starts them, runs the loop and stops them in reverse. One Context goes through all
 * these steps, so what a module writes there is seen by the later ones.
 */
#include "AppModule.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace app {

namespace {
// A function's static is built on first use, so a static initialiser in another source file can
// register before this file's own statics exist.
std::vector<Module>& Modules() {
  static std::vector<Module> modules;  // filled by static initialisers of the module files
  return modules;
}
}  // namespace

// Register before Main runs: Main holds references into the list, and a push_back may move its
// elements. The result only gives a static bool something to be initialised with.
bool RegisterModule(Module module) {
  Modules().push_back(std::move(module));
  return true;
}

CLI::Validator FiniteIn(double lo, double hi, bool aboveLo) {
  std::ostringstream what;
  what << (aboveLo ? "NUMBER > " : "NUMBER >= ") << lo << " and <= " << hi;
  return CLI::Validator(
      [lo, hi, aboveLo](std::string& text) -> std::string {
        double value = 0.0;
        const char* begin = text.c_str();
        char* end = nullptr;
        value = std::strtod(begin, &end);
        // No digits leaves end at begin, and "10x" leaves it on the x. An overflow such as 1e999
        // becomes infinity and is refused here too.
        if (end == begin || *end != '\0' || !std::isfinite(value)) return "'" + text + "' is not a finite number";
        if (value < lo || value > hi || (aboveLo && value == lo)) {
          std::ostringstream out;
          out << text << " is outside " << (aboveLo ? "(" : "[") << lo << ", " << hi << "]";
          return out.str();
        }
        return {};
      },
      what.str());
}

CLI::Validator NotEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "an empty value is refused" : ""; },
                        "TEXT");
}

int Main(int argc, char** argv) {
  auto& modules = Modules();
  // Equal orders keep their registration order.
  std::stable_sort(modules.begin(), modules.end(),
                   [](const Module& a, const Module& b) { return a.order < b.order; });

  Context ctx;
  CLI::App cli{"Tessary, a portrait 2D idle RPG"};
  cli.add_flag("--headless", ctx.headless, "Run without a window, with a fixed step, as fast as possible");
  // A limit of 0 would mean none at all: a run without a limit leaves both flags out.
  cli.add_option("--frames", ctx.frames, "Stop after this many frames")->check(FiniteIn(0, 1e12, true));
  cli.add_option("--seconds", ctx.seconds, "Stop after this many seconds of game time")
      ->check(FiniteIn(0, 1e9, true));
  bool realtime = false;
  cli.add_flag("--realtime", realtime,
               "Headless: keep the fixed step paced to the wall clock, so that a run that waits for servers gets "
               "their answers (--seconds then counts wall seconds too)");
  cli.add_option("--data-dir", ctx.dataDir, "Private data folder (overrides TESSARY_DATA_DIR)")->check(NotEmpty());
  cli.add_option("--seed", ctx.seed, "Seed of the random generator");
  for (auto& m : modules)
    if (m.addOptions) m.addOptions(cli, ctx);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as well, and exit returns 0 for it.
    return cli.exit(e);  // CLI11 reports parse errors by exception; this is its one boundary
  }
  // The count tells a flag given empty from an absent one, as both leave dataDir empty.
  if (cli.count("--data-dir") > 0 && ctx.dataDir.empty()) {
    std::fprintf(stderr, "--data-dir: an empty folder name is refused\n");
    return 2;
  }

  ctx.engine.headless = ctx.headless;
  // Headless: a fixed step, as fast as the CPU allows. With a window: the real clock.
  if (!ctx.headless) ctx.engine.fixedStep = 0.f;
  ctx.engine.paceToWall = ctx.headless && realtime;
  ctx.engine.dataDir = ctx.dataDir;
  ctx.engine.seed = ctx.seed;
  for (auto& m : modules) {
    if (m.configure) m.configure(ctx);
    // Engine::Init has not run yet, so there is nothing to shut down.
    if (ctx.finished) return ctx.exitCode;
  }
  engine::Engine::Init(ctx.engine);

  // Counts the modules that came up. If the second of three fails, it stays 1 and only the first
  // is stopped.
  size_t started = 0;
  bool ok = true;
  for (; started < modules.size(); ++started) {
    Module& m = modules[started];
    if (m.start && !m.start(ctx)) {
      engine::LogError("start-up of '" + m.name + "' failed");
      ok = false;
      break;
    }
  }
  if (ok) {
    int64_t ran = engine::Engine::Run(ctx.frames, ctx.seconds);
    engine::Log("tessary: ran " + std::to_string(ran) + " frames");
    // A frame or time limit ends the run like a quit, so quit listeners (the save) run.
    engine::Application::Quit();
  } else {
    ctx.exitCode = 1;
  }
  while (started > 0) {
    Module& m = modules[--started];
    if (m.stop) m.stop(ctx);
  }
  engine::Engine::Shutdown();
  // Read last, so a module's stop can still change it.
  return ctx.exitCode;
}

}  // namespace app
