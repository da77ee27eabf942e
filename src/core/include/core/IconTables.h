#pragma once

#include <string>
#include <vector>

#include "engine/JsonRecord.h"

namespace engine {
struct Sprite;
}

// Icon tables: an atlas and (id, sprite name) pairs. GetIcon gives the atlas's sprite named by
// the first entry with the id, or nullptr (no entry, no atlas, no such sprite); GetIconName gives
// that name, or "".

struct SkillImage {
    struct SkillIcon {
        int id = 0;  // AbilityEnum::AbilityId
        std::string name;
    };
    std::string skillAtlas;
    std::vector<SkillIcon> skill_icons;
    std::string GetIconName(int id) const;
    const engine::Sprite* GetIcon(int id) const;
};
TESSARY_JSON_RECORD(SkillImage::SkillIcon, id, name)
TESSARY_JSON_RECORD(SkillImage, skillAtlas, skill_icons)

struct GearImage {
    struct GearIcon {
        int id = 0;  // GearEnum::GearId
        std::string name;
    };
    std::string gearAtlas;
    std::vector<GearIcon> gear_icons;
    std::string GetIconName(int id) const;
    const engine::Sprite* GetIcon(int id) const;
};
TESSARY_JSON_RECORD(GearImage::GearIcon, id, name)
TESSARY_JSON_RECORD(GearImage, gearAtlas, gear_icons)

struct BoostImage {
    struct BoostImageProperty {
        int id = 0;  // BoostEnum::BoostId
        std::string name;
    };
    std::string boostAtlas;
    std::vector<BoostImageProperty> boost_image;
    std::string GetIconName(int id) const;
    const engine::Sprite* GetIcon(int id) const;
};
TESSARY_JSON_RECORD(BoostImage::BoostImageProperty, id, name)
TESSARY_JSON_RECORD(BoostImage, boostAtlas, boost_image)

struct CurrencyIcon {
    struct CurrencyIconProperty {
        int id = 0;  // Currency::CurrencyId
        std::string name;
    };
    std::string currencyAtlas;
    std::vector<CurrencyIconProperty> _currencyIconProperties;
    std::string GetIconName(int id) const;
    const engine::Sprite* GetIcon(int id) const;
};
TESSARY_JSON_RECORD(CurrencyIcon::CurrencyIconProperty, id, name)
TESSARY_JSON_RECORD(CurrencyIcon, currencyAtlas, _currencyIconProperties)
