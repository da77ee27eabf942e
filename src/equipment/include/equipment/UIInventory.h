#pragma once

#include <any>
#include <string>

#include "core/GameIds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}

// The four tab buttons of the inventories, the highlighted one marking the inventory shown, each
// with its counter "held/capacity". It also turns the slot gears into the inventories' extra
// slots.
class UIInventory : public engine::Component {
public:
    // Scene data.
    std::string spriteAtlas = "ui";
    std::string name_icon_tab_active = "ui_tab_active";
    std::string name_icon_tab_deactive = "ui_tab_inactive";
    engine::Ref<engine::Image> image_icon_weapons;
    engine::Ref<engine::Image> image_icon_armor;
    engine::Ref<engine::Image> image_icon_shield;
    engine::Ref<engine::Image> image_icon_trinket;
    engine::Ref<engine::Text> text_inventory_weapon_space;
    engine::Ref<engine::Text> text_inventory_armor_space;
    engine::Ref<engine::Text> text_inventory_shield_space;
    engine::Ref<engine::Text> text_inventory_trinket_space;
    // The counter's colour, and the warning colour it takes while the tab is full.
    engine::Color count_color = engine::Color::White();
    engine::Color full_color = engine::Color::FromHex("#A50E12");

    // Highlights the button of `id`; None is ignored.
    void SwitchTab(TabInventoryId id);
    // Buttons: switch the inventory and this panel to the tab, then the click. Nothing (and no
    // sound) when the scene has no inventory.
    void InteractTabWeapons() { InteractTab(TabInventoryId::Weapons); }
    void InteractTabArmor() { InteractTab(TabInventoryId::Armor); }
    void InteractTabShield() { InteractTab(TabInventoryId::Shield); }
    void InteractTabTrinket() { InteractTab(TabInventoryId::Trinket); }

    // RefreshInventoryCount: redraws the counter of the tab in the parameter.
    void RefreshInventory(const std::any& param);
    // RefreshGear: a slot gear sets its inventory's extra slots and redraws its counter.
    void RefreshGear(const std::any& param);

    // The highlighted tab (None before the first switch).
    TabInventoryId CurrentTab() const { return current_tab; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InteractTab(TabInventoryId id);
    engine::Image* ButtonOf(TabInventoryId id) const;

    const engine::Sprite* icon_tab_active = nullptr;
    const engine::Sprite* icon_tab_deactive = nullptr;
    engine::Ref<engine::Image> image_icon_tab;
    TabInventoryId current_tab = TabInventoryId::None;
    bool registered = false;
};
