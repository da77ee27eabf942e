#pragma once

#include <string>

#include "engine/Component.h"

// The look of one waiting overlay cell: a dimmed layer over its parent, a turning spinner and
// the description. It keeps the state the renderer draws from (spinner angle, dim alpha).
class WaittingCellView : public engine::Component {
public:
    static constexpr float kDimAlpha = 0.55f;
    static constexpr float kSpinDegreesPerSecond = 360.f;

    float spinnerAngle = 0.f;

    void Update() override;
};

// The cell's description label (the node "Content/Text" below a cell).
class WaittingLabel : public engine::Component {
public:
    std::string text;
};
