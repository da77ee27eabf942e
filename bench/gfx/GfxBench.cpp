// Frame cost with the software renderer: 300 sprites, with and without 50 texts.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchScene.h"

namespace {

// Building and tearing down lie outside the timed loop, so an iteration holds exactly one engine
// step.
void Frame(benchmark::State& state, bool texts) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!benchscene::Build(texts)) {
    state.SkipWithError("renderer or atlases missing");
    return;
  }
  for (auto _ : state) benchscene::RunFrames(1);
  // One item is one frame, so the reported items per second can be read as frames per second.
  state.SetItemsProcessed(state.iterations());
  benchscene::TearDown();
}

void BM_Frame300Sprites50Texts(benchmark::State& state) { Frame(state, true); }
void BM_Frame300Sprites(benchmark::State& state) { Frame(state, false); }

}  // namespace

BENCHMARK(BM_Frame300Sprites50Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);
