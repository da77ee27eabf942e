#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Sizes the rectangle of the image on its object from `size` and the image's sprite
// (k = the larger of sprite width / size.x and sprite height / size.y; the rectangle becomes
// size / k).
class FitImageRender : public engine::Component {
public:
    engine::Vec2 size{100.f, 100.f};

    // Nothing changes while the image has no sprite.
    void Fit();
};
