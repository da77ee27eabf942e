// Runs N frames of the benchmark scene through the engine (for instruction counts).
// Usage: tessary_gfx_scene_frames FRAMES [notext]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchScene.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int frames = argc > 1 ? std::atoi(argv[1]) : 100;
  bool texts = !(argc > 2 && std::string(argv[2]) == "notext");
  if (!benchscene::Build(texts)) {
    std::fprintf(stderr, "benchmark scene could not be built\n");
    return 1;
  }
  benchscene::RunFrames(frames);
  benchscene::TearDown();
  return 0;
}
