#include "net/WaittingCellView.h"

#include <cmath>

#include "engine/Time.h"

void WaittingCellView::Update() {
    // Unscaled: the overlay keeps turning while the game is paused by a time scale of 0.
    spinnerAngle = std::fmod(spinnerAngle + kSpinDegreesPerSecond * engine::Time::unscaledDeltaTime(), 360.f);
}
