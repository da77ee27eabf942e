#pragma once

#include <string>

// The pooled templates of the inventories, registered with engine::Templates by key: the four
// kinds of loose item, the craft box, and the merge and unbox effects. Registering twice is
// harmless (the later registration wins).
class EquipmentTemplates {
public:
    static constexpr const char* kWeapon = "inventory_weapon";
    static constexpr const char* kArmor = "inventory_armor";
    static constexpr const char* kShield = "inventory_shield";
    static constexpr const char* kTrinket = "inventory_trinket";
    static constexpr const char* kBox = "inventory_box";
    static constexpr const char* kFxMerge = "fx_merge";
    static constexpr const char* kFxUnbox = "fx_unbox";

    // Drawn size of an item or box, in sprite pixels (the icons are 128 px at 100 px a unit).
    static constexpr float kIconPixels = 100.f;

    // Also adds the inventory's sorting layers after the ones already set, the held item's
    // layer drawn over the interface.
    static void RegisterAll();
};
