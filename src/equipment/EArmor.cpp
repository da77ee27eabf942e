/*
 * On Init, looks up the armor data and icon for the level, leaving either null when its manager is
 * absent; later returns to the armor pool.
 */
#include "equipment/EArmor.h"

#include "core/AppManager.h"
#include "equipment/Inventory.h"
#include "services/PoolEnums.h"

void EArmor::Init(int value) {
    INode::Init(value);
    AppManager* app = AppManager::FindInstance();
    data = app ? app->GetDataArmor(value) : nullptr;
    Inventory* inventory = Inventory::FindInstance();
    SetIcon(inventory ? inventory->GetArmorIcon(value) : nullptr);
}

void EArmor::ReturnToPools() { ReturnTo(static_cast<int>(PoolEnums::PoolGlobalId::ArmorIcon)); }
