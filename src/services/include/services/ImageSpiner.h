#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"

// Turns its object about the screen axis at `speed` degrees per second (negative: clockwise),
// for loading spinners.
class ImageSpiner : public engine::Component {
public:
    float speed = -200.f;

protected:
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rtf;
};
