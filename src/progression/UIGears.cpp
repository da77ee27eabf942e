/*
 * Builds the gear dialog's list with a pooled board per gear, and puts the saved gear effects in
 * force as it goes. The effects are applied in InitData rather than by the boards, so a gear works
 * even if no board can be had for it.
 */
#include "progression/UIGears.h"

#include "core/AppManager.h"
#include "engine/GameObject.h"
#include "progression/BoardList.h"
#include "progression/GearProperty.h"
#include "services/PoolGlobalExtension.h"
#include "ui/DialogExtension.h"

namespace {
constexpr float kBoardSpacing = 12.f;
}

void UIGears::Init() {
    DialogBase::Init();
    InitData();
}

void UIGears::InitData() {
    AppManager* app = AppManager::Instance();
    if (app == nullptr) return;
    for (int i = 0; i < app->GetLengthGearSkill(); ++i) {
        std::shared_ptr<const Gear> gear = app->GetGearSkillByIndex(i);
        if (!gear) continue;
        // The saved levels take effect from the start of the scene, whoever reads them.
        GearProperty::ApplyGearEffect(gear->gear_id);
        // The move comes last because the call above still reads the gear's id.
        InitSkillBoard(std::move(gear));
    }
    BoardList::Stack(transform_content_skill.get(), kBoardSpacing);
}

void UIGears::InitSkillBoard(std::shared_ptr<const Gear> gear_data) {
    engine::Transform* board = PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId::Gear_property, false);
    // Only this gear goes without a board; the loop in InitData carries on with the next.
    if (board == nullptr) return;
    auto* property = board->gameObject()->GetComponent<GearProperty>();
    if (property == nullptr) return;
    board->SetParent(transform_content_skill.get(), false);
    property->Init(std::move(gear_data));
    board->SetLocalScale({1.f, 1.f, 1.f});
    board->gameObject()->SetActive(true);
    boards_.emplace_back(property);
}

void UIGears::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Gears); }
