/*
 * Shows the four equipped items and tells which bag, or the delete icon, a touch falls on. The
 * equipped levels live in UserData: SetEquipment writes a level there, then fetches the matching
 * record and icon, or empties the slot for level 0. Awake stores the icon centres, restores the
 * saved levels through SetEquipment and last hands this object to Inventory. The hit tests compare
 * touches with those stored centres, not with the images as they currently stand.
 */
#include "equipment/UIMid.h"

#include <cmath>

#include "core/AppManager.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "equipment/Inventory.h"
#include "services/FitImageRender.h"
#include "services/Helper.h"
#include "ui/DialogExtension.h"

namespace {

// The saved equipped level of a slot; nullptr for other ids or without a save record.
int* SavedLevel(TabInventoryId id) {
    // The pointer returned leads into the live UserData record, so SetEquipment changes the save
    // data by writing through it.
    UserData* data = UserData::Instance.get();
    if (data == nullptr) return nullptr;
    switch (id) {
        case TabInventoryId::Weapons: return &data->weapon_equipment_char_level;
        case TabInventoryId::Armor: return &data->armor_equipment_char_level;
        case TabInventoryId::Shield: return &data->shield_equipment_char_level;
        case TabInventoryId::Trinket: return &data->trinket_equipment_char_level;
        default: return nullptr;
    }
}

// Bag images are interface elements: their world position is their rectangle's centre seen
// through the camera.
engine::Vec3 WorldPosition(engine::Image* image) {
    if (image == nullptr) return {};
    if (engine::RectTransform* rect = image->rectTransform()) {
        engine::Vec3 p = rect->worldCenter();
        // Only x and y take part in the hit tests; depth is flattened for positions taken from a
        // rectangle.
        p.z = 0.f;
        return p;
    }
    return image->transform()->position();
}

}  // namespace

void UIMid::Awake() {
    // The fixed points of the hit tests are read before the slots are shown: showing pops the
    // images, and a scaled image's centre is not its resting place.
    position_bag_armor_icon = WorldPosition(image_icon_armor.get());
    position_bag_trinkets_icon = WorldPosition(image_icon_trinkets.get());
    position_bag_shield_icon = WorldPosition(image_icon_shield.get());
    position_bag_weapons_icon = WorldPosition(image_icon_weapons.get());
    positionDeleteIcon = WorldPosition(deleteIcon.get());
    for (TabInventoryId id : {TabInventoryId::Armor, TabInventoryId::Trinket, TabInventoryId::Shield,
                              TabInventoryId::Weapons}) {
        // Feeds the saved level back through SetEquipment, which stores the same number again and
        // fills in the icon and record. Without UserData the level is 0 and the slot is shown
        // empty.
        SetEquipment(id, GetLevelEquipment(id));
    }
    // Done last, so the inventory receives this object with its positions and slots already
    // filled.
    if (Inventory* inventory = Inventory::FindInstance()) inventory->SetUIEquipment(this);
}

engine::Image* UIMid::ImageOf(TabInventoryId id) const {
    switch (id) {
        case TabInventoryId::Weapons: return image_icon_weapons.get();
        case TabInventoryId::Armor: return image_icon_armor.get();
        case TabInventoryId::Shield: return image_icon_shield.get();
        case TabInventoryId::Trinket: return image_icon_trinkets.get();
        default: return nullptr;
    }
}

void UIMid::SetEquipment(TabInventoryId id, int item_level) {
    int* saved = SavedLevel(id);
    // Rejects other ids early, because the default branches of both switches below treat whatever
    // is left as the trinket.
    const bool known = id == TabInventoryId::Weapons || id == TabInventoryId::Armor ||
                       id == TabInventoryId::Shield || id == TabInventoryId::Trinket;
    if (!known) return;
    // Stored before the image is looked at, so a level, including 0 for an emptied slot, is kept
    // even when the slot has no image.
    if (saved != nullptr) *saved = item_level;
    engine::Image* image = ImageOf(id);
    // Level 0 means nothing is equipped: the icon is hidden and the record released, so no data of
    // the former item remains in the slot.
    if (item_level == 0) {
        if (image != nullptr) image->SetEnabled(false);
        switch (id) {
            case TabInventoryId::Weapons: weapon_info.reset(); break;
            case TabInventoryId::Armor: armor_info.reset(); break;
            case TabInventoryId::Shield: shield_info.reset(); break;
            default: trinkets_info.reset(); break;
        }
        return;
    }
    // Without an AppManager the record becomes null, while the level stays saved and the icon is
    // still drawn.
    AppManager* app = AppManager::FindInstance();
    const engine::Sprite* sprite = nullptr;
    switch (id) {
        case TabInventoryId::Weapons:
            sprite = weapon_icons.GetIcon(item_level);
            weapon_info = app ? app->GetDataWeapons(item_level) : nullptr;
            break;
        case TabInventoryId::Armor:
            sprite = armor_icons.GetIcon(item_level);
            armor_info = app ? app->GetDataArmor(item_level) : nullptr;
            break;
        case TabInventoryId::Shield:
            sprite = shield_icons.GetIcon(item_level);
            shield_info = app ? app->GetShieldData(item_level) : nullptr;
            break;
        default:
            sprite = trinket_icons.GetIcon(item_level);
            trinkets_info = app ? app->GetTrinketData(item_level) : nullptr;
            break;
    }
    // The record is already set here, so a missing image costs only the drawing.
    if (image == nullptr) return;
    image->SetEnabled(true);
    image->SetSprite(sprite);
    Helper::FxPutNode(image->transform());
    if (auto* fit = image->GetComponent<FitImageRender>()) fit->Fit();
}

int UIMid::GetLevelEquipment(TabInventoryId id) const {
    const int* saved = SavedLevel(id);
    // Returns 0 both for an empty slot and when there is no saved level to read; callers cannot
    // tell the two apart.
    return saved ? *saved : 0;
}

bool UIMid::InBox(engine::Vec3 centre, engine::Vec3 point) const {
    // The half sizes reach out from the centre on each side and the edge itself is outside. With a
    // half width of 0.5 and a centre at x = 2, a touch at 2.4 is within the width but one at 2.5
    // is not.
    return std::fabs(point.x - centre.x) < half_width_bag_icon && std::fabs(point.y - centre.y) < half_height_bag_icon;
}

TabInventoryId UIMid::GetBagInventoryId(engine::Vec3 position_touch) const {
    // Where hit boxes overlap, the earlier bag of this order wins.
    for (TabInventoryId id : {TabInventoryId::Armor, TabInventoryId::Trinket, TabInventoryId::Shield,
                              TabInventoryId::Weapons}) {
        if (IsTouchBagEquipment(id, position_touch)) return id;
    }
    return TabInventoryId::None;
}

bool UIMid::IsTouchBagEquipment(TabInventoryId id, engine::Vec3 position_touch) const {
    // Other ids are refused here rather than in GetBagPosition, which gives them a default
    // position that a touch could happen to lie near.
    switch (id) {
        case TabInventoryId::Weapons:
        case TabInventoryId::Armor:
        case TabInventoryId::Shield:
        case TabInventoryId::Trinket: return InBox(GetBagPosition(id), position_touch);
        default: return false;
    }
}

bool UIMid::IsTouchBagEquipment(engine::Vec3 position_touch) const {
    return GetBagInventoryId(position_touch) != TabInventoryId::None;
}

// Uses the same box size as the bags. The delete icon is not among the bags GetBagInventoryId
// searches, so a touch on it has to be asked for separately.
bool UIMid::IsTouchDeleteItem(engine::Vec3 positionTouch) const { return InBox(positionDeleteIcon, positionTouch); }

// Returns the centre stored by Awake, so it does not follow an image that moves or scales later.
engine::Vec3 UIMid::GetBagPosition(TabInventoryId id) const {
    switch (id) {
        case TabInventoryId::Weapons: return position_bag_weapons_icon;
        case TabInventoryId::Armor: return position_bag_armor_icon;
        case TabInventoryId::Shield: return position_bag_shield_icon;
        case TabInventoryId::Trinket: return position_bag_trinkets_icon;
        default: return {};
    }
}

void UIMid::InteractCharInformation() { DialogExtension::ToggleDialog(DialogEnum::DialogId::CharInfor); }

void UIMid::InteractSetting() { DialogExtension::ToggleDialog(DialogEnum::DialogId::Setting); }
