#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The boss's own hit-point bar under the level bar: wide, with the boss's name and its hit
// points, shown while a boss is in play and alive.
class BossHpBar : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> hp;

    bool IsShown() const { return shown_; }

protected:
    // Follows the director's enemy; the texts change only when the boss or its hit points do.
    void LateUpdate() override;

private:
    bool shown_ = false;
    const void* boss_ = nullptr;  // identity of the boss shown (never dereferenced)
    int shown_hp_ = -1;
    int shown_max_ = -1;
};
