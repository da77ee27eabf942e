/*
 * Draws the tab buttons and the held/capacity counters of the four inventories. The amounts held
 * and the extra slots live in Contains, and the base capacities in GameConfig. A
 * RefreshInventoryCount event redraws one counter, while a RefreshGear event first stores the
 * gear's extra slots in Contains and then redraws the counter of that kind. A tab press goes to
 * Inventory first and then moves the active sprite.
 */
#include "equipment/UIInventory.h"

#include <fmt/format.h>

#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/UserData.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "equipment/Inventory.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/SoundManagerExtension.h"

namespace {

// The tab id a RefreshInventoryCount carries (posted as a TabInventoryId; a plain int is read
// the same way).
TabInventoryId TabOf(const std::any& param) {
    if (const auto* id = std::any_cast<TabInventoryId>(&param)) return *id;
    if (const auto* id = std::any_cast<int>(&param)) return static_cast<TabInventoryId>(*id);
    return TabInventoryId::None;
}

// A payload that is neither an int nor a GearId gives 0.
int GearOf(const std::any& param) {
    if (const auto* id = std::any_cast<int>(&param)) return *id;
    if (const auto* id = std::any_cast<GearEnum::GearId>(&param)) return static_cast<int>(*id);
    return 0;
}

// The atlas is only a first choice: with no atlas name, an atlas that does not load, or a sprite
// it lacks, the name alone is looked up.
const engine::Sprite* FindSprite(const std::string& atlasName, const std::string& name) {
    if (!atlasName.empty()) {
        if (const engine::Atlas* atlas = engine::Sprites::LoadAtlas(atlasName)) {
            if (const engine::Sprite* s = atlas->GetSprite(name)) return s;
        }
    }
    return engine::Sprites::Get(name);
}

}  // namespace

void UIInventory::Awake() {
    // Both sprites must be found before the loop below and SwitchTab put them on the buttons.
    icon_tab_active = FindSprite(spriteAtlas, name_icon_tab_active);
    icon_tab_deactive = FindSprite(spriteAtlas, name_icon_tab_deactive);
    // SwitchTab resets only the button it marked last, so all four have to start out inactive.
    for (TabInventoryId id : {TabInventoryId::Weapons, TabInventoryId::Armor, TabInventoryId::Shield,
                              TabInventoryId::Trinket}) {
        if (engine::Image* button = ButtonOf(id)) button->SetSprite(icon_tab_deactive);
    }
    if (auto* bus = ActionEventDispatcher::FindInstance()) {
        bus->RegisterEvent(ActionEnums::ActionID::RefreshInventoryCount,
                           ActionCallback::Bind(this, &UIInventory::RefreshInventory));
        bus->RegisterEvent(ActionEnums::ActionID::RefreshGear, ActionCallback::Bind(this, &UIInventory::RefreshGear));
        registered = true;
    }
    // The slot gears at once: every counter is drawn with its extra slots.
    for (GearEnum::GearId gear : {GearEnum::GearId::IncreaseSlotArmor, GearEnum::GearId::IncreaseSlotShield,
                                  GearEnum::GearId::IncreaseSlotTrinket, GearEnum::GearId::IncreaseSlotWeapon}) {
        // Called directly, so the counters get their first text without waiting for an event and
        // even when no dispatcher exists.
        RefreshGear(std::any(static_cast<int>(gear)));
    }
    // Marks the button only; unlike InteractTab, this does not call Inventory.
    SwitchTab(TabInventoryId::Weapons);
}

void UIInventory::OnDestroy() {
    if (!registered) return;
    if (auto* bus = ActionEventDispatcher::Instance()) {
        bus->RemoveEvent(ActionEnums::ActionID::RefreshInventoryCount,
                         ActionCallback::Bind(this, &UIInventory::RefreshInventory));
        bus->RemoveEvent(ActionEnums::ActionID::RefreshGear, ActionCallback::Bind(this, &UIInventory::RefreshGear));
    }
}

// Gives nullptr for None as well as for a button that is not set, so callers test the result.
engine::Image* UIInventory::ButtonOf(TabInventoryId id) const {
    switch (id) {
        case TabInventoryId::Weapons: return image_icon_weapons.get();
        case TabInventoryId::Armor: return image_icon_armor.get();
        case TabInventoryId::Shield: return image_icon_shield.get();
        case TabInventoryId::Trinket: return image_icon_trinket.get();
        default: return nullptr;
    }
}

void UIInventory::SwitchTab(TabInventoryId id) {
    if (id == TabInventoryId::None) return;
    // The old button is reset before the new one is marked. When the current tab is chosen again
    // both are the same image, and this order leaves it active.
    if (engine::Image* old = image_icon_tab.get()) old->SetSprite(icon_tab_deactive);
    current_tab = id;
    engine::Image* button = ButtonOf(id);
    // Remembered so that the next switch knows which button to reset.
    image_icon_tab = engine::Ref<engine::Image>(button);
    if (button != nullptr) button->SetSprite(icon_tab_active);
}

void UIInventory::InteractTab(TabInventoryId id) {
    Inventory* inventory = Inventory::FindInstance();
    // Without an inventory the press is dropped whole, so the marked button does not move to a tab
    // that was never switched to.
    if (inventory == nullptr) return;
    inventory->SwitchTab(id);
    SwitchTab(id);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

// Redraws the one counter named by the event. Capacity is the base plus the gear slots: a base of
// 20 with 5 added and 12 items held reads "12/25". A payload without a known tab changes nothing.
void UIInventory::RefreshInventory(const std::any& param) {
    const GameConfig& config = *GameConfig::Instance;
    int held = 0;
    int capacity = 0;
    engine::Text* text = nullptr;
    switch (TabOf(param)) {
        case TabInventoryId::Weapons:
            held = Contains::Inventory_weapon_quantity;
            capacity = config.max_weapons_in_inventory + Contains::Inventory_weapon_quantity_added;
            text = text_inventory_weapon_space.get();
            break;
        case TabInventoryId::Armor:
            held = Contains::Inventory_armor_quantity;
            capacity = config.max_armor_in_inventory + Contains::Inventory_armor_quantity_added;
            text = text_inventory_armor_space.get();
            break;
        case TabInventoryId::Shield:
            held = Contains::Inventory_shield_quantity;
            capacity = config.max_shield_in_inventory + Contains::Inventory_shield_quantity_added;
            text = text_inventory_shield_space.get();
            break;
        case TabInventoryId::Trinket:
            held = Contains::Inventory_trinket_quantity;
            capacity = config.max_trinket_in_inventory + Contains::Inventory_trinket_quantity_added;
            text = text_inventory_trinket_space.get();
            break;
        default: return;
    }
    if (text == nullptr) return;
    text->SetText(fmt::format("{}/{}", held, capacity));
    // At least, not just equal: 25/25 is drawn as full, and so is 26/25, which can appear when the
    // added slots shrink below what is already held.
    text->SetColor(held >= capacity ? full_color : count_color);
}

// Picks the extra-slot counter and the tab that belong to the gear, so that one assignment and one
// redraw serve all four kinds.
void UIInventory::RefreshGear(const std::any& param) {
    const int gear = GearOf(param);
    int* added = nullptr;
    TabInventoryId tab = TabInventoryId::None;
    switch (static_cast<GearEnum::GearId>(gear)) {
        case GearEnum::GearId::IncreaseSlotArmor:
            added = &Contains::Inventory_armor_quantity_added;
            tab = TabInventoryId::Armor;
            break;
        case GearEnum::GearId::IncreaseSlotShield:
            added = &Contains::Inventory_shield_quantity_added;
            tab = TabInventoryId::Shield;
            break;
        case GearEnum::GearId::IncreaseSlotTrinket:
            added = &Contains::Inventory_trinket_quantity_added;
            tab = TabInventoryId::Trinket;
            break;
        case GearEnum::GearId::IncreaseSlotWeapon:
            added = &Contains::Inventory_weapon_quantity_added;
            tab = TabInventoryId::Weapons;
            break;
        // Other gears arrive through the same event, such as DecreaseCraftCoolDown, which UIBottom
        // handles.
        default: return;
    }
    // The gear's value is the whole effect of its level: the counter is set, truncated.
    const float value = UserData::Instance ? UserData::Instance->GetValueGear(gear) : 0.f;
    *added = static_cast<int>(value);
    // Has to follow the assignment, since RefreshInventory reads the added slots back from
    // Contains. The tab travels as a TabInventoryId, the first type TabOf tries.
    RefreshInventory(std::any(tab));
}
