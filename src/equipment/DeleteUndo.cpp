/*
 * Holds one deleted item on offer for a limited time. Offer stores its tab, level and place and
 * shows the button; InteractUndo makes the item again through Inventory, while Update lets the
 * offer lapse and saves the game. Both endings set tab_ back to None and hide the button.
 */
#include "equipment/DeleteUndo.h"

#include <algorithm>
#include <any>

#include "core/SaveGame.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "equipment/Inventory.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/Helper.h"
#include "services/SoundManagerExtension.h"

void DeleteUndo::Offer(TabInventoryId tab, int level, engine::Vec3 position) {
    tab_ = tab;
    level_ = level;
    position_ = position;
    // A new deletion overwrites the stored item and starts the time again, so just the latest one
    // can come back.
    until_ = engine::Time::timeAsDouble() + static_cast<double>(seconds);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Sword_Woosh);
    if (engine::Transform* t = trash.get()) Helper::FxPutNode(t);
    Show(true);
    if (engine::Transform* root = button_root.get()) Helper::FxPutNode(root);
}

void DeleteUndo::InteractUndo() {
    if (!offered()) return;
    // Copied because tab_ is cleared before the item is made; the offer is spent even if that
    // fails.
    const TabInventoryId tab = tab_;
    tab_ = TabInventoryId::None;
    Show(false);
    Inventory* inventory = Inventory::FindInstance();
    if (inventory == nullptr) return;
    // Its old place, unless it lies outside the region (it came out of a bag) or is taken.
    engine::Vec3 at = position_;
    if (!inventory->IsPositionInRangeGrid(at) || inventory->GetItemWithPosition(at, tab) != nullptr)
        at = inventory->GetFreePosition(tab);
    if (inventory->InstanceEquipmentIcon(level_, tab, at, false) == nullptr) return;
    // InstanceEquipmentIcon raises the counter but sends no event, so listeners are told here.
    if (auto* bus = ActionEventDispatcher::FindInstance())
        bus->PostEvent(ActionEnums::ActionID::RefreshInventoryCount, std::any(tab));
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

double DeleteUndo::seconds_left() const {
    return offered() ? std::max(0.0, until_ - engine::Time::timeAsDouble()) : 0.0;
}

void DeleteUndo::Update() {
    if (!offered() || engine::Time::timeAsDouble() < until_) return;
    // The offer has passed: the deletion is final and reaches the disk now.
    tab_ = TabInventoryId::None;
    Show(false);
    SaveGame::Save();
}

void DeleteUndo::Show(bool shown) {
    engine::Transform* root = button_root.get();
    if (root != nullptr && root->gameObject()->activeSelf() != shown) root->gameObject()->SetActive(shown);
}
