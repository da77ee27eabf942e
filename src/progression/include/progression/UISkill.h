#pragma once

#include <memory>
#include <vector>

#include "core/GameRecords.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/DialogBase.h"

class SkillProperty;

// The hero skills dialog: one board per hero skill, in data order, built once from the board
// pool when the dialog is created.
class UISkill : public DialogBase {
public:
    // Scene data: the scrolling content that holds the boards.
    engine::Ref<engine::Transform> transform_content_skill;

    UISkill() { dialog_id = DialogEnum::DialogId::Skills; }

    void Init() override;
    void InitData();
    void InitSkillBoard(std::shared_ptr<const Skill> skill_data);
    void InteractClose();

    // The boards built, in data order.
    const std::vector<engine::Ref<SkillProperty>>& Boards() const { return boards_; }

private:
    std::vector<engine::Ref<SkillProperty>> boards_;
};
