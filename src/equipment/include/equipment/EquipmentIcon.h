#pragma once

#include <string>

namespace engine { struct Sprite; }

// The icons of one kind of equipment: the atlas sprite of a level is the prefix followed by the
// level as at least two digits (prefix "weapon_" with level 7 gives "weapon_07", with 123
// "weapon_123").
class EquipmentIcon {
public:
    std::string PrefixName;
    std::string iconAtlas;

    // nullptr when the atlas has no such sprite.
    const engine::Sprite* GetIcon(int level) const;
};
