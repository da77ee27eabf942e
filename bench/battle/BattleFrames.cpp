// Runs ROUNDS rounds of the battle benchmark frame (18 frames each) for instruction counts.
// Usage: tessary_battle_frames ROUNDS [render [FILE.png]] (the last frame drawn, when asked);
// TESSARY_BENCH_INVENTORY=1 adds the 4 x 9 inventory items and a drag in every frame.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BattleBenchScene.h"
#include "engine/Graphics.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const bool render = argc > 2 && std::string(argv[2]) == "render";
    const char* inventory = std::getenv("TESSARY_BENCH_INVENTORY");
    if (!battlebench::Build(render, inventory != nullptr && std::string(inventory) == "1")) {
        std::fprintf(stderr, "the battle could not be built\n");
        return 1;
    }
    battlebench::RunRounds(rounds);
    if (render && argc > 3) engine::Graphics::SaveCanvasPng(argv[3]);
    battlebench::TearDown();
    return 0;
}
