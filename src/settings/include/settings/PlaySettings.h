#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The settings dialog's rows for numbers and spending: the number notation (a press takes the
// next style), the switch for real-money purchases and the switch for the confirmation of
// large diamond spends (each with its off mark). All three are preferences. The rows refresh
// whenever the dialog shows them.
class PlaySettings : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> text_notation;
    engine::Ref<engine::Transform> transform_check_purchases;  // off mark
    engine::Ref<engine::Transform> transform_check_confirm;    // off mark

    void Refresh();
    void InteractNotation();
    void InteractPurchases();
    void InteractConfirm();

protected:
    void OnEnable() override;
};
