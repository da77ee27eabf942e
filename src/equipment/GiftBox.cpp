/*
 * Opens a gift box when it is touched, replacing it with an item of the same level, kind and
 * place. The new item raises the inventory count by one and the removed box lowers it by one, so
 * the total ends unchanged.
 */
#include "equipment/GiftBox.h"

#include <any>

#include "battle/GameManager.h"
#include "engine/Transform.h"
#include "equipment/Inventory.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/PoolEnums.h"
#include "services/PoolGlobalComponent.h"
#include "services/SoundManagerExtension.h"

void GiftBox::TouchBusy() {
    Inventory* inventory = Inventory::FindInstance();
    if (inventory == nullptr || !is_busy) return;
    const engine::Vec3 at = transform()->position();
    // Copied because ReturnToPools sets tab to None before the count event is posted.
    const TabInventoryId box_tab = tab;
    // The item is made first: when the pool has none to give, the box stays closed instead of
    // vanishing with the item it holds.
    if (inventory->InstanceEquipmentIcon(level, box_tab, at, false) == nullptr) return;
    inventory->RemoveBoxInTab(this, box_tab);
    inventory->DecreaseCountInventory(box_tab);
    if (GameManager* game = GameManager::FindInstance()) game->InitFx(PoolEnums::PoolFxId::fx_unbox, at);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_UnBox);
    ReturnToPools();
    if (auto* bus = ActionEventDispatcher::FindInstance())
        bus->PostEvent(ActionEnums::ActionID::RefreshInventoryCount, std::any(box_tab));
}

// The pool id stored on the object wins; the fixed Box id is the fallback when no pool component
// is wired.
void GiftBox::ReturnToPools() {
    SetBusy(false);
    tab = TabInventoryId::None;
    if (PoolGlobalComponent* pooled = pool_component.get()) {
        ReturnTo(static_cast<int>(pooled->id));
    } else {
        ReturnTo(static_cast<int>(PoolEnums::PoolGlobalId::Box));
    }
}
