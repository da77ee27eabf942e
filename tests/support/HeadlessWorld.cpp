/*
 * Starts the engine without a display on a temporary data folder and drives it frame by frame,
 * recording log lines for later queries. The destructor undoes the global settings, so the next
 * world starts clean of this one.
 */
#include "HeadlessWorld.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"
#include "engine/Time.h"

namespace engine::testing {

HeadlessWorld::HeadlessWorld(uint32_t seed, float step) : step_(step) {
  // mkdtemp rewrites the X characters in place, so it needs a writable string. On failure dataDir_
  // stays empty and the destructor removes nothing.
  std::string pattern = (std::filesystem::temp_directory_path() / "tessary-test-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) dataDir_ = made;
  EngineConfig config;
  config.fixedStep = step;
  config.headless = true;
  config.dataDir = dataDir_;
  config.seed = seed;
  Engine::Init(config);
  Log::SetEchoToStderr(std::getenv("TESSARY_TEST_LOG") != nullptr);
  listener_ = Log::AddListener([this](LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    levels_.push_back(level);
  });
}

HeadlessWorld::~HeadlessWorld() {
  // The listener captures `this`; it stays registered through the shutdown and is removed before
  // the line vectors are destroyed.
  Engine::Shutdown();
  Log::RemoveListener(listener_);
  Log::SetEchoToStderr(true);
  Storage::ClearPrivateDirOverride();
  PlayerPrefs::Reload();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Step(step_);
}

void HeadlessWorld::Advance(float seconds) {
  // The small subtraction absorbs float error: 0.5 s at 1/60 may divide to 30.000002, which must
  // give 30 frames, not 31.
  int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-4f));
  Step(frames < 0 ? 0 : frames);
}

void HeadlessWorld::PointerDown(float x, float y) {
  Input::InjectPointerDown(Input::CanvasToScreen({x, y}));
  Step();
}

void HeadlessWorld::PointerMove(float x, float y) {
  Input::InjectPointerMove(Input::CanvasToScreen({x, y}));
  Step();
}

void HeadlessWorld::PointerUp(float x, float y) {
  Input::InjectPointerUp(Input::CanvasToScreen({x, y}));
  Step();
}

void HeadlessWorld::Tap(float x, float y) {
  PointerDown(x, y);
  PointerUp(x, y);
}

int HeadlessWorld::CountLog(LogLevel level) const {
  int n = 0;
  for (LogLevel l : levels_)
    if (l == level) ++n;
  return n;
}

bool HeadlessWorld::Logged(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine::testing
