#pragma once

#include "tutorial/TutorialTargets.h"

// The game's answers: the inventory for the shown tab, the interface root for the craft button
// and the bags. Each call finds them afresh, so a missing panel reads as no target.
class GameTutorialTargets : public TutorialTargets {
public:
    bool IsHaveItemCraftAvailable() const override;
    engine::Vec3 GetPositionCraftBox() const override;
    bool IsTabFullItem() const override;
    bool IsTabHaveItem() const override;
    void ForceUnboxInTab() override;
    std::vector<engine::Vec3> GetRandomPositionTwoItemInTabWithSameLevel() override;
    engine::Vec3 GetPositionAnItem() const override;
    engine::Vec3 GetBagPosition() const override;
};
