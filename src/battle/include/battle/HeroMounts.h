#pragma once

#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine { class SpriteRenderer; }

// Keeps the weapon and shield mounts on the hero's hands: after each frame it reads which
// frame the body shows and places the mounts where that frame's grip and arm are (the hero's
// frames are drawn without weapon and shield).
class HeroMounts : public engine::Component {
public:
    struct Pose {
        engine::Vec2 weapon{};
        float weaponRot = 0.f;
        engine::Vec2 shield{};
        float shieldRot = 0.f;
    };

    engine::Ref<engine::SpriteRenderer> body;
    engine::Ref<engine::Transform> weapon;
    engine::Ref<engine::Transform> shield;

    // Reads the mount table (pixels from the frame's pivot, y up) once per process.
    static const std::unordered_map<std::string, Pose>& Table();

protected:
    void LateUpdate() override;
};
