#pragma once

#include <vector>

#include "engine/Math.h"

// What the tutorial points at in the inventory and the bottom bar: the craft button, the items
// of the shown tab and its equipment bag. Positions are world points.
class TutorialTargets {
public:
    virtual ~TutorialTargets() = default;
    // At least one craft waits on the craft button.
    virtual bool IsHaveItemCraftAvailable() const = 0;
    virtual engine::Vec3 GetPositionCraftBox() const = 0;
    // About the inventory tab that is shown.
    virtual bool IsTabFullItem() const = 0;
    virtual bool IsTabHaveItem() const = 0;
    virtual void ForceUnboxInTab() = 0;
    // Two items of one level in the tab, or fewer than two positions when there are none.
    virtual std::vector<engine::Vec3> GetRandomPositionTwoItemInTabWithSameLevel() = 0;
    // One item of the tab, or Vector::Vector3Null.
    virtual engine::Vec3 GetPositionAnItem() const = 0;
    // The equipment bag of the shown tab.
    virtual engine::Vec3 GetBagPosition() const = 0;
};
