// One battle frame with the hero fighting an enemy, 16 coin sparks and 10 floating numbers in
// the air: the update alone, and the update with the software renderer drawing the frame.
// Each iteration launches the flights and runs the 18 frames they are in flight; the time per
// frame is the iteration time over 18 (launching is included, a small share).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleBenchScene.h"

// Every heap allocation of the process is counted, so the steady benchmark can report how many
// a frame makes.
namespace {
std::atomic<long> g_allocations{0};
}
// g++ sees the replaced operator new and the free below as a mismatched pair; they are the
// program's own matching replacements.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

// The fight alone, nothing launched: the frames every idle second is made of. Counters:
// "allocs_per_frame", the heap allocations of an average fighting frame, and
// "alloc_free_share", the share of frames that allocate nothing (the frames between hits; a
// hit starts its tweens, flash and numbers, which allocate).
void BM_SteadyBattleFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!battlebench::Build(false)) {
        state.SkipWithError("the battle could not be built");
        battlebench::TearDown();
        return;
    }
    battlebench::RunFrames(60);  // let the first-frame work settle
    long before = g_allocations.load();
    long frames = 0, quiet = 0;
    for (auto _ : state) {
        long start = g_allocations.load();
        battlebench::RunFrames(1);
        quiet += g_allocations.load() == start;
        ++frames;
    }
    double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) / n);
    state.counters["alloc_free_share"] = benchmark::Counter(static_cast<double>(quiet) / n);
    battlebench::TearDown();
}
void BM_BattleFrameUpdateAndRender(benchmark::State& state) { Run(state, true); }
// The same with 4 x 9 inventory items and an item being dragged in every frame.
void BM_BattleFrameDragUpdate(benchmark::State& state) { Run(state, false, true); }
void BM_BattleFrameDragUpdateAndRender(benchmark::State& state) { Run(state, true, true); }

}  // namespace

BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDragUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDragUpdateAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyBattleFrame)->Unit(benchmark::kMicrosecond);
