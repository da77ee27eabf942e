#include "core/IconTables.h"

namespace {
template <class List>
std::string FindName(const List& list, int id) {
    for (const auto& entry : list) {
        if (entry.id == id) return entry.name;
    }
    return {};
}
}  // namespace

std::string SkillImage::GetIconName(int id) const { return FindName(skill_icons, id); }
std::string GearImage::GetIconName(int id) const { return FindName(gear_icons, id); }
std::string BoostImage::GetIconName(int id) const { return FindName(boost_image, id); }
std::string CurrencyIcon::GetIconName(int id) const { return FindName(_currencyIconProperties, id); }
