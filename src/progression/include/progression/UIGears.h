#pragma once

#include <memory>
#include <vector>

#include "core/GameRecords.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/DialogBase.h"

class GearProperty;

// The gear skills dialog: one board per gear skill, in data order, built once from the board
// pool when the dialog is created.
class UIGears : public DialogBase {
public:
    // Scene data: the scrolling content that holds the boards.
    engine::Ref<engine::Transform> transform_content_skill;

    UIGears() { dialog_id = DialogEnum::DialogId::Gears; }

    void Init() override;
    void InitData();
    void InitSkillBoard(std::shared_ptr<const Gear> gear_data);
    void InteractClose();

    // The boards built, in data order.
    const std::vector<engine::Ref<GearProperty>>& Boards() const { return boards_; }

private:
    std::vector<engine::Ref<GearProperty>> boards_;
};
