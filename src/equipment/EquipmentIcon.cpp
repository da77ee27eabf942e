#include "equipment/EquipmentIcon.h"

#include <fmt/format.h>

#include "engine/Sprite.h"

const engine::Sprite* EquipmentIcon::GetIcon(int level) const {
    // Asked when an object is created or changes level, never per frame.
    const std::string name = fmt::format("{0}{1:02}", PrefixName, level);
    if (!iconAtlas.empty()) {
        if (engine::Atlas* atlas = engine::Sprites::LoadAtlas(iconAtlas)) return atlas->GetSprite(name);
    }
    return engine::Sprites::Find(name);
}
