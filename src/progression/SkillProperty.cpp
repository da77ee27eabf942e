/*
 * Supplies the skill side of an upgrade board, answering what SupportProperty asks about level,
 * value, price, texts and icon. The answers come from the Skill record, UserData and AppManager,
 * so Init sets the record before Fill reads it. Unlike a gear, a bought skill writes nothing to
 * Contains: Store saves it and Announce tells the listeners.
 */
#include "progression/SkillProperty.h"

#include "core/AppManager.h"
#include "core/UserData.h"
#include "engine/Image.h"
#include "services/ActionExtension.h"
#include "services/Helper.h"

void SkillProperty::Init(std::shared_ptr<const Skill> skill_data) {
    skill = std::move(skill_data);
    Fill();
}

int SkillProperty::Id() const { return skill ? skill->ability_id : 0; }

int SkillProperty::SavedLevel() const {
    return UserData::Instance ? UserData::Instance->GetLevelSkill(Id()) : 0;
}

float SkillProperty::SavedValue() const {
    return UserData::Instance ? UserData::Instance->GetValueSkill(Id()) : 0.f;
}

// Empty both without a skill and for a level that has no detail; RefreshData then keeps the values
// it had.
std::optional<SupportProperty::LevelDetail> SkillProperty::Detail(int at_level) const {
    if (!skill) return std::nullopt;
    const std::optional<Skill::detail> d = AppManager::GetDataSkillDetail(*skill, at_level);
    if (!d) return std::nullopt;
    return LevelDetail{d->value, d->currency_id, d->price};
}

// No skill counts as the maximum, so nothing can be bought on an empty board.
bool SkillProperty::IsMaxLevel(int at_level) const { return !skill || skill->IsMaxLevel(at_level); }

std::string SkillProperty::Name() const { return Helper::GetNameAbility(Id()); }

std::string SkillProperty::Description(float value) const { return Helper::GetTextDescriptionAbility(Id(), value); }

std::string SkillProperty::NextValue(float value) const { return Helper::GetTextNextValueAbility(Id(), value); }

const engine::Sprite* SkillProperty::Icon() const {
    AppManager* app = AppManager::Instance();
    return app ? app->GetIconSkill(Id()) : nullptr;
}

engine::Image* SkillProperty::IconImage() const { return img_icon_skill.get(); }

void SkillProperty::Store(int bought_level, float value) {
    if (UserData::Instance) UserData::Instance->SetSkill(Id(), bought_level, value);
}

void SkillProperty::Announce() {
    ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshAbility, std::any(static_cast<int>(Id())));
}
