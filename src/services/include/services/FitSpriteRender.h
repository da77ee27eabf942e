#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Scales its object so that the sprite of its sprite renderer fits `size` (sprite pixels),
// its larger side filling the box and its aspect kept.
class FitSpriteRender : public engine::Component {
public:
    engine::Vec2 size{100.f, 100.f};

    // Nothing changes while the renderer has no sprite.
    void Fit();
};
