#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
class GameObject;
}  // namespace engine

// The look of one waiting overlay cell: a dimmed layer over the whole of its parent (it also
// takes the touches meant for what lies below), a spinner sweeping round once a second, and
// the description under it.
class WaittingCellView : public engine::Component {
public:
    static constexpr float kDimAlpha = 0.55f;
    static constexpr float kSpinSeconds = 1.0f;

    // Builds a cell: the node `name` under `parent` with "Spinner", "Content" and "Content/Text".
    static engine::GameObject* Build(const std::string& name, engine::Transform* parent);

    engine::Ref<engine::Image> dim;
    engine::Ref<engine::Image> spinner;
    float spinPhase = 0.f;  // 0..1 of one sweep

    void Update() override;
};

// The cell's description label (the node "Content/Text" below a cell).
class WaittingLabel : public engine::Component {
public:
    void SetText(const std::string& text);
    const std::string& text() const { return text_; }

    engine::Ref<engine::Text> label;

private:
    std::string text_;
};
