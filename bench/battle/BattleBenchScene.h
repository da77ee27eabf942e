#pragma once

namespace battlebench {

// A fresh headless engine with the whole battle (shipped tables and art), run until the hero
// fights an enemy. With `render` the software renderer draws every frame. With `inventory` the
// four inventories hold 9 items each (the drop region of the game screen) and a finger drags
// the first weapon to and fro in every frame that follows.
bool Build(bool render, bool inventory = false);
// Sends 16 coin sparks and 10 floating numbers (what a kill and a few hits put in flight).
void LaunchFlights();
// Frames the launched flights stay in the air (sparks and numbers live about 0.35 s).
constexpr int kFlightFrames = 18;
void RunFrames(int frames);
// Launches flights and runs their frames, `rounds` times.
void RunRounds(int rounds);
void TearDown();

}  // namespace battlebench
