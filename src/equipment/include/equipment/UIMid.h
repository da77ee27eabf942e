#pragma once

#include <memory>

#include "core/GameIds.h"
#include "core/GameRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "equipment/EquipmentIcon.h"
#include "ui/UIGame.h"

namespace engine { class Image; }

// The equipment bags above the inventory: one bag per kind showing the item equipped in that
// slot, the delete icon, and the buttons of the hero sheet and the settings. The inventory uses
// the bags as drop targets and drag sources through the hit tests below; the equipped levels
// live only in the save record, and SetEquipment is their one writer.
class UIMid : public engine::Component, public EquipmentBagsPanel {
public:
    // Scene data. Half size (world units) of the hit box of every bag and of the delete icon.
    float half_width_bag_icon = 0.5f;
    float half_height_bag_icon = 0.5f;
    // The image of the equipped item of each bag; each may carry a FitImageRender.
    engine::Ref<engine::Image> image_icon_armor;
    engine::Ref<engine::Image> image_icon_shield;
    engine::Ref<engine::Image> image_icon_trinkets;
    engine::Ref<engine::Image> image_icon_weapons;
    engine::Ref<engine::Image> deleteIcon;
    EquipmentIcon weapon_icons;
    EquipmentIcon armor_icons;
    EquipmentIcon shield_icons;
    EquipmentIcon trinket_icons;

    // Shows `item_level` in slot `id` and stores it as the slot's saved equipped level; 0
    // empties the slot. Other ids: nothing.
    void SetEquipment(TabInventoryId id, int item_level);
    // The saved equipped level of `id`; 0 for other ids.
    int GetLevelEquipment(TabInventoryId id) const;
    // The bag whose hit box holds the point, testing armor, trinket, shield, weapons in that
    // order; None when no bag does.
    TabInventoryId GetBagInventoryId(engine::Vec3 position_touch) const;
    bool IsTouchBagEquipment(TabInventoryId id, engine::Vec3 position_touch) const;
    // Whether the point is on any bag.
    bool IsTouchBagEquipment(engine::Vec3 position_touch) const;
    bool IsTouchDeleteItem(engine::Vec3 positionTouch) const;
    // The bag's world position; (0, 0, 0) for other ids.
    engine::Vec3 GetBagPosition(TabInventoryId id) const override;
    engine::Vec3 GetDeletePosition() const { return positionDeleteIcon; }

    // Buttons: toggle the hero sheet and the settings dialog.
    void InteractCharInformation();
    void InteractSetting();

    // The level record kept for the item shown in each slot (nullptr for an empty slot or a
    // level without a record).
    const Weapons* WeaponInfo() const { return weapon_info.get(); }
    const Armor* ArmorInfo() const { return armor_info.get(); }
    const Shield* ShieldInfo() const { return shield_info.get(); }
    const Trinket* TrinketInfo() const { return trinkets_info.get(); }

protected:
    void Awake() override;

private:
    bool InBox(engine::Vec3 centre, engine::Vec3 point) const;
    engine::Image* ImageOf(TabInventoryId id) const;

    engine::Vec3 position_bag_weapons_icon{};
    engine::Vec3 position_bag_armor_icon{};
    engine::Vec3 position_bag_shield_icon{};
    engine::Vec3 position_bag_trinkets_icon{};
    engine::Vec3 positionDeleteIcon{};
    std::shared_ptr<const Weapons> weapon_info;
    std::shared_ptr<const Armor> armor_info;
    std::shared_ptr<const Shield> shield_info;
    std::shared_ptr<const Trinket> trinkets_info;
};
