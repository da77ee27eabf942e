/*
 * Tells the tutorial what it can point at, asking the inventory about items and the interface root
 * about the craft button and bags. Nothing is kept between calls, so a singleton that is missing
 * turns into a neutral answer such as false, an empty list or Vector::Vector3Null.
 */
#include "tutorial/GameTutorialTargets.h"

#include "equipment/Inventory.h"
#include "services/Vector.h"
#include "ui/UIGame.h"

bool GameTutorialTargets::IsHaveItemCraftAvailable() const {
    UIGame* ui = UIGame::Instance();
    return ui && ui->IsHaveCraftItemAvailable();
}

engine::Vec3 GameTutorialTargets::GetPositionCraftBox() const {
    UIGame* ui = UIGame::Instance();
    return ui ? ui->GetPositionCraftBox() : Vector::Vector3Null;
}

// Without an inventory there is no room for a box: the craft step is skipped.
bool GameTutorialTargets::IsTabFullItem() const {
    Inventory* inventory = Inventory::Instance();
    return inventory == nullptr || inventory->IsTabFullItem();
}

bool GameTutorialTargets::IsTabHaveItem() const {
    Inventory* inventory = Inventory::Instance();
    return inventory && inventory->IsTabHaveItem();
}

void GameTutorialTargets::ForceUnboxInTab() {
    if (Inventory* inventory = Inventory::Instance()) inventory->ForceUnboxInTab();
}

// The empty list is below the two positions the merge step needs, so that step ends without
// showing the hand.
std::vector<engine::Vec3> GameTutorialTargets::GetRandomPositionTwoItemInTabWithSameLevel() {
    Inventory* inventory = Inventory::Instance();
    return inventory ? inventory->GetRandomPositionTwoItemInTabWithSameLevel() : std::vector<engine::Vec3>{};
}

// The equip step compares this result with Vector::Vector3Null and ends on a match.
engine::Vec3 GameTutorialTargets::GetPositionAnItem() const {
    Inventory* inventory = Inventory::Instance();
    return inventory ? inventory->GetPositionAnItem() : Vector::Vector3Null;
}

// Needs both singletons: the inventory names the shown tab, the interface knows where its bag is.
engine::Vec3 GameTutorialTargets::GetBagPosition() const {
    Inventory* inventory = Inventory::Instance();
    UIGame* ui = UIGame::Instance();
    return inventory && ui ? ui->GetBagEquipmentPosition(inventory->GetTabId()) : Vector::Vector3Null;
}
