#pragma once

#include <string>

namespace engine {
struct Sprite;
}

// The icons of one kind of equipment: the atlas sprites named PrefixName followed by the level
// as at least two digits ("weapon_07", "weapon_123").
class EquipmentIcon {
public:
    std::string PrefixName;   // "weapon_", "armor_", "shield_", "trinket_"
    std::string iconAtlas;    // empty: the sprite is found by name in any atlas
    // The sprite PrefixName + level as at least two digits ("{0}{1:00}"), or nullptr.
    const engine::Sprite* GetIcon(int level) const;
};
