#pragma once

#include <cstdint>

// Event ids of the bus. The values are fixed. Parameter carried by each post (as std::any):
//   RefreshInventoryCount  TabInventoryId of the inventory that changed
//   RefreshCoin, RefreshDiamond, RefreshAds  nothing (an empty std::any)
//   AddDiamondUI, AddCoinUI  int: the amount to add to the shown counter
//   RefreshAbility  int: AbilityEnum::AbilityId bought
//   RefreshGear     int: GearEnum::GearId bought
//   RefreshBoost    int: BoostEnum::BoostId started or ended
//   EquipItem       int: TabInventoryId of the slot that changed
struct ActionEnums {
    enum class ActionID : std::int32_t {
        None = 0,
        RefreshInventoryCount = 1,
        UpgradeItemCell = 2,
        RefreshCoin = 3,
        RefreshDiamond = 4,
        RefreshAds = 5,
        AddDiamondUI = 6,
        AddCoinUI = 7,
        RefreshAbility = 8,
        RefreshGear = 9,
        RefreshBoost = 10,
        EquipItem = 11,
    };
};
