#pragma once

#include "engine/Canvas.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/Component.h"

// Keeps the interface inside the screen's safe area: anchors `transform_for_zone_safe` (which
// holds all interface content) to the safe rectangle, once, when created.
class UIHelper : public engine::Component {
public:
    engine::Ref<engine::RectTransform> transform_for_zone_safe;
    engine::Ref<engine::Canvas> canvas;

    void UpdateSafeZone();

protected:
    void Awake() override { UpdateSafeZone(); }
};
