// The main() of every test program. It gives the programs the environment CTest would, so a
// test binary run by hand behaves the same: no window, no sound device, the source assets.
#include <gtest/gtest.h>

#include <cstdlib>

#ifndef TESSARY_SOURCE_ASSET_DIR
#error "TESSARY_SOURCE_ASSET_DIR must name the source assets folder"
#endif

int main(int argc, char** argv) {
    // Existing values win, so a developer can still point a run elsewhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TESSARY_ASSET_DIR", TESSARY_SOURCE_ASSET_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
