#pragma once

#include <string>

#include "battle/NumberStyle.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class PoolFxComponent;
namespace engine { class WorldText; }

// A floating number taken from the effect pool: it takes the look of its kind, pops, rises one
// unit while it fades out at the end, and goes back to its pool.
class VFXNumberDisplay : public engine::Component {
public:
    // Long enough to be read in a fight where both sides hit every second.
    static constexpr float kRiseSeconds = 0.6f;
    static constexpr float kPopSeconds = 0.08f;
    static constexpr float kSettleSeconds = 0.12f;
    static constexpr float kFadeSeconds = 0.2f;
    // Canvas pixels of the dark rim around the glyphs.
    static constexpr float kOutlinePixels = 3.f;

    engine::Ref<PoolFxComponent> pool;
    engine::Ref<engine::WorldText> text_number;

    void Enable(engine::Vec2 position, const std::string& value, NumberKind kind);
};
