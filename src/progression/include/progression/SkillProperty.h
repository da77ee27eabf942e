#pragma once

#include <memory>

#include "core/GameRecords.h"
#include "progression/SupportProperty.h"

// The board of one hero skill (pooled under Skill_property). A bought level replaces the
// skill's modifier on the hero: the director forwards RefreshAbility to it.
class SkillProperty : public SupportProperty {
public:
    engine::Ref<engine::Image> img_icon_skill;

    // Binds the board to a skill and fills it.
    void Init(std::shared_ptr<const Skill> skill_data);
    const Skill* GetSkill() const { return skill.get(); }

protected:
    int Id() const override;
    int SavedLevel() const override;
    float SavedValue() const override;
    std::optional<LevelDetail> Detail(int at_level) const override;
    bool IsMaxLevel(int at_level) const override;
    std::string Name() const override;
    std::string Description(float value) const override;
    std::string NextValue(float value) const override;
    const engine::Sprite* Icon() const override;
    engine::Image* IconImage() const override;
    void Store(int bought_level, float value) override;
    void Announce() override;

private:
    std::shared_ptr<const Skill> skill;
};
