/*
 * Binds a pooled shield node to a level by fetching its data and icon, each null without its
 * manager, and knows which pool takes it back.
 */
#include "equipment/EShield.h"

#include "core/AppManager.h"
#include "equipment/Inventory.h"
#include "services/PoolEnums.h"

void EShield::Init(int value) {
    INode::Init(value);
    AppManager* app = AppManager::FindInstance();
    data = app ? app->GetShieldData(value) : nullptr;
    Inventory* inventory = Inventory::FindInstance();
    SetIcon(inventory ? inventory->GetShieldIcon(value) : nullptr);
}

void EShield::ReturnToPools() { ReturnTo(static_cast<int>(PoolEnums::PoolGlobalId::ShieldIcon)); }
