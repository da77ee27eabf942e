#pragma once

#include "engine/Ref.h"
#include "equipment/EquipmentIcon.h"
#include "ui/DialogBase.h"

namespace engine {
class Image;
class Text;
}

// The hero sheet (dialog CharInfor): the four equipped items and the hero's stats as they are
// when it opens. It is a snapshot: nothing changes while it stays open.
class CharInformation : public DialogBase {
public:
    // Scene data.
    engine::Ref<engine::Image> weapon;
    engine::Ref<engine::Image> armor;
    engine::Ref<engine::Image> shield;
    engine::Ref<engine::Image> trinket;
    engine::Ref<engine::Text> txt_dmg;
    engine::Ref<engine::Text> txt_def;
    engine::Ref<engine::Text> txt_block_change;
    engine::Ref<engine::Text> txt_crit_rate;
    engine::Ref<engine::Text> txt_crit_damage;
    engine::Ref<engine::Text> txt_spd;
    engine::Ref<engine::Text> txt_leech_life;
    engine::Ref<engine::Text> txt_hp;
    EquipmentIcon weapon_icon;
    EquipmentIcon armor_icon;
    EquipmentIcon shield_icon;
    EquipmentIcon trinket_icon;

    CharInformation() { dialog_id = DialogEnum::DialogId::CharInfor; }

    // Opens and fills the sheet; without a hero it closes again at once.
    void Enable() override;
    // The close button.
    void InteractClose();
};
