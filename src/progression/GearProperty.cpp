/*
 * Supplies the data of one gear to a support board: saved level and value, price per level, texts
 * and icon. Lookups go by Id(), which is 0 while no gear is bound. On a purchase, Store saves the
 * new level and value, and ApplyGearEffect reads the value back and writes it into global
 * settings. Announce then tells listeners which gear changed.
 */
#include "progression/GearProperty.h"

#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/CraftCooldown.h"
#include "core/UserData.h"
#include "engine/Image.h"
#include "services/ActionExtension.h"
#include "services/Helper.h"

void GearProperty::Init(std::shared_ptr<const Gear> gear) {
    gear_data = std::move(gear);
    Fill();
}

void GearProperty::ApplyGearEffect(int gear_id) {
    // The value comes from the saved data, not from the caller, so a new value must be saved
    // before this runs. Without UserData the added slots become 0.
    const float value = UserData::Instance ? UserData::Instance->GetValueGear(gear_id) : 0.f;
    const int slots = static_cast<int>(value);  // truncated toward zero
    switch (static_cast<GearEnum::GearId>(gear_id)) {
        case GearEnum::GearId::DecreaseCraftCoolDown: CraftCooldown::ApplySavedGear(); break;
        // Slot counts are assigned rather than added, so applying the same gear twice does not
        // stack. A value of 2.9 gives 2 slots.
        case GearEnum::GearId::IncreaseSlotArmor: Contains::Inventory_armor_quantity_added = slots; break;
        case GearEnum::GearId::IncreaseSlotShield: Contains::Inventory_shield_quantity_added = slots; break;
        case GearEnum::GearId::IncreaseSlotTrinket: Contains::Inventory_trinket_quantity_added = slots; break;
        case GearEnum::GearId::IncreaseSlotWeapon: Contains::Inventory_weapon_quantity_added = slots; break;
        default: break;
    }
}

int GearProperty::Id() const { return gear_data ? gear_data->gear_id : 0; }

int GearProperty::SavedLevel() const {
    return UserData::Instance ? UserData::Instance->GetLevelGear(Id()) : 0;
}

float GearProperty::SavedValue() const {
    return UserData::Instance ? UserData::Instance->GetValueGear(Id()) : 0.f;
}

std::optional<SupportProperty::LevelDetail> GearProperty::Detail(int at_level) const {
    if (!gear_data) return std::nullopt;
    const std::optional<Gear::detail> d = AppManager::GetDataGearDetail(*gear_data, at_level);
    if (!d) return std::nullopt;
    return LevelDetail{d->value, d->currency_id, d->price};
}

// An unbound board counts as maxed, in line with Detail, which has no level to offer then.
bool GearProperty::IsMaxLevel(int at_level) const { return !gear_data || gear_data->IsMaxLevel(at_level); }

std::string GearProperty::Name() const { return Helper::GetNameGear(Id()); }

std::string GearProperty::Description(float value) const { return Helper::GetDescriptionGear(Id(), value); }

std::string GearProperty::NextValue(float value) const { return Helper::GetTextNextValueGear(Id(), value); }

const engine::Sprite* GearProperty::Icon() const {
    AppManager* app = AppManager::Instance();
    return app ? app->GetIconGear(Id()) : nullptr;
}

engine::Image* GearProperty::IconImage() const { return img_icon_gear.get(); }

void GearProperty::Store(int bought_level, float value) {
    // Must come before ApplyGearEffect, which would otherwise apply the old value.
    if (UserData::Instance) UserData::Instance->SetGear(Id(), bought_level, value);
    ApplyGearEffect(Id());
}

void GearProperty::Announce() {
    ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshGear, std::any(static_cast<int>(Id())));
}
