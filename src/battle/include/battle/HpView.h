#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine { class SpriteRenderer; }

// The small hit-point bar over a unit: a sprite whose fill amount shows the remaining fraction.
class HpView : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite_renderer;
    engine::Ref<engine::Transform> transform_hp_bar;

    void Init();
    void DoFill(float value, bool is_use_animation);
    void Enable();
    void Disable();
    bool IsEnabled() const { return is_enabled_hp_bar; }
    float Fill() const;

protected:
    void Awake() override { Init(); }
    void OnDestroy() override;

private:
    bool is_enabled_hp_bar = true;
};
