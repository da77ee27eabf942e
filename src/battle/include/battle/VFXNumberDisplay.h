#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class PoolFxComponent;
namespace engine { class WorldText; }

// A floating damage or healing text taken from the effect pool: it pops, rises one unit and
// goes back to its pool after 0.35 s.
class VFXNumberDisplay : public engine::Component {
public:
    static constexpr float kRiseSeconds = 0.35f;

    engine::Ref<PoolFxComponent> pool;
    engine::Ref<engine::WorldText> text_number;

    void Enable(engine::Vec2 position, const std::string& value);
};
