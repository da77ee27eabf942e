// One battle frame with the hero fighting an enemy, 16 coin sparks and 10 floating numbers in
// the air: the update alone, and the update with the software renderer drawing the frame.
// Each iteration launches the flights and runs the 18 frames they are in flight; the time per
// frame is the iteration time over 18 (launching is included, a small share).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BattleBenchScene.h"

namespace {

void Run(benchmark::State& state, bool render, bool inventory = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!battlebench::Build(render, inventory)) {
        state.SkipWithError("the battle could not be built");
        battlebench::TearDown();
        return;
    }
    for (auto _ : state) battlebench::RunRounds(1);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * battlebench::kFlightFrames,
                                                  benchmark::Counter::kIsRate);
    battlebench::TearDown();
}

void BM_BattleFrameUpdate(benchmark::State& state) { Run(state, false); }
void BM_BattleFrameUpdateAndRender(benchmark::State& state) { Run(state, true); }
// The same with 4 x 9 inventory items and an item being dragged in every frame.
void BM_BattleFrameDragUpdate(benchmark::State& state) { Run(state, false, true); }
void BM_BattleFrameDragUpdateAndRender(benchmark::State& state) { Run(state, true, true); }

}  // namespace

BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDragUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDragUpdateAndRender)->Unit(benchmark::kMicrosecond);
