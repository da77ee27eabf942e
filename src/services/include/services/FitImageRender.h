#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Sizes the rectangle of the image on its object so that its sprite fits the box `size`
// (sprite pixels): the larger side fills the box, the aspect ratio is kept.
class FitImageRender : public engine::Component {
public:
    engine::Vec2 size{100.f, 100.f};

    // Nothing changes while the image has no sprite.
    void Fit();
};
