#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/DialogBase.h"

class BoostProperty;

// The boost dialog: one board per boost, in data order, built once from the board pool when the
// dialog is created. While it is open the boards' clock texts follow their clocks.
class Boost : public DialogBase {
public:
    // Scene data: the scrolling content that holds the boards.
    engine::Ref<engine::Transform> transform_content_boost;

    Boost() { dialog_id = DialogEnum::DialogId::Boost; }

    void Init() override;
    void Enable() override;
    void Disable() override;
    void InitData();
    void SetState(bool state);
    void InteractClose();

    // The boards built, in data order.
    const std::vector<engine::Ref<BoostProperty>>& Boards() const { return _boost; }

private:
    std::vector<engine::Ref<BoostProperty>> _boost;
};
