#pragma once

#include <memory>

#include "core/GameRecords.h"
#include "progression/SupportProperty.h"

// The board of one gear skill (pooled under Gear_property): the craft cooldown or the extra
// slots of one inventory.
class GearProperty : public SupportProperty {
public:
    engine::Ref<engine::Image> img_icon_gear;

    // Binds the board to a gear skill and fills it.
    void Init(std::shared_ptr<const Gear> gear_data);
    const Gear* GetGear() const { return gear_data.get(); }

    // Puts the saved value of a gear into the process-wide values its users read: the part of
    // the craft cooldown removed (gear 1) or an inventory's extra slots (gears 2-5).
    static void ApplyGearEffect(int gear_id);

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
    std::shared_ptr<const Gear> gear_data;
};
