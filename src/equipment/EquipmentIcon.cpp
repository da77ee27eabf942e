#include "equipment/EquipmentIcon.h"

#include <fmt/format.h>

#include "engine/Sprite.h"

const engine::Sprite* EquipmentIcon::GetIcon(int level) const {
    const std::string name = fmt::format("{}{:02}", PrefixName, level);
    if (!iconAtlas.empty()) {
        if (const engine::Atlas* atlas = engine::Sprites::LoadAtlas(iconAtlas)) return atlas->GetSprite(name);
    }
    return engine::Sprites::Find(name);
}
