/*
 * Turns an id into an icon in two steps: a table lookup gives the sprite name, then the atlas
 * named by the same object gives the sprite. A failed step yields an empty name or a null sprite,
 * so callers of GetIcon must check for null.
 */
#include "core/IconTables.h"

#include "engine/Sprite.h"

namespace {
// A template because the tables need only share entries with id and name. The scan is linear, and
// the first entry wins when an id occurs twice.
template <class List>
std::string FindName(const List& list, int id) {
    for (const auto& entry : list) {
        if (entry.id == id) return entry.name;
    }
    return {};
}

// An unknown id arrives as an empty name and stops here, before an atlas is loaded for it.
const engine::Sprite* FindSprite(const std::string& atlasName, const std::string& spriteName) {
    if (atlasName.empty() || spriteName.empty()) return nullptr;
    engine::Atlas* atlas = engine::Sprites::LoadAtlas(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}
}  // namespace

std::string SkillImage::GetIconName(int id) const { return FindName(skill_icons, id); }
std::string GearImage::GetIconName(int id) const { return FindName(gear_icons, id); }
std::string BoostImage::GetIconName(int id) const { return FindName(boost_image, id); }
std::string CurrencyIcon::GetIconName(int id) const { return FindName(_currencyIconProperties, id); }

const engine::Sprite* SkillImage::GetIcon(int id) const { return FindSprite(skillAtlas, GetIconName(id)); }
const engine::Sprite* GearImage::GetIcon(int id) const { return FindSprite(gearAtlas, GetIconName(id)); }
const engine::Sprite* BoostImage::GetIcon(int id) const { return FindSprite(boostAtlas, GetIconName(id)); }
const engine::Sprite* CurrencyIcon::GetIcon(int id) const { return FindSprite(currencyAtlas, GetIconName(id)); }
