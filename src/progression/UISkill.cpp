/*
 * Builds the skill dialog's list: each skill found gets a pooled board, and the finished set is
 * stacked into a column. The boards read saved levels and handle purchases themselves.
 */
#include "progression/UISkill.h"

#include "core/AppManager.h"
#include "engine/GameObject.h"
#include "progression/BoardList.h"
#include "progression/SkillProperty.h"
#include "services/PoolGlobalExtension.h"
#include "ui/DialogExtension.h"

namespace {
constexpr float kBoardSpacing = 12.f;
}

void UISkill::Init() {
    DialogBase::Init();
    InitData();
}

void UISkill::InitData() {
    AppManager* app = AppManager::Instance();
    if (app == nullptr) return;
    for (int i = 0; i < app->GetLengthHeroSkill(); ++i) {
        // An index without a skill is passed over, and the list goes on.
        if (std::shared_ptr<const Skill> skill = app->GetSkillByIndex(i)) InitSkillBoard(std::move(skill));
    }
    BoardList::Stack(transform_content_skill.get(), kBoardSpacing);
}

void UISkill::InitSkillBoard(std::shared_ptr<const Skill> skill_data) {
    engine::Transform* board = PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId::Skill_property, false);
    // Without a board from the pool this skill is left out, while the later ones are still tried.
    if (board == nullptr) return;
    auto* property = board->gameObject()->GetComponent<SkillProperty>();
    if (property == nullptr) return;
    board->SetParent(transform_content_skill.get(), false);
    // Filled before it is activated, so the board does not appear with the texts of an earlier
    // use.
    property->Init(std::move(skill_data));
    board->SetLocalScale({1.f, 1.f, 1.f});
    board->gameObject()->SetActive(true);
    boards_.emplace_back(property);
}

void UISkill::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Skills); }
