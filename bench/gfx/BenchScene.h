#pragma once

namespace benchscene {

// A fresh headless engine with the software renderer and the benchmark scene: 300 sprites
// (see BenchLayout.h) and, when asked, 50 static world texts. False when the renderer or the
// atlases are missing.
bool Build(bool withTexts);
void RunFrames(int frames);
void TearDown();

}  // namespace benchscene
