/*
 * Turns a level into trinket data and a trinket icon, tolerating a missing AppManager or
 * Inventory, and hands the node back to the trinket pool.
 */
#include "equipment/ETrinket.h"

#include "core/AppManager.h"
#include "equipment/Inventory.h"
#include "services/PoolEnums.h"

void ETrinket::Init(int value) {
    INode::Init(value);
    AppManager* app = AppManager::FindInstance();
    data = app ? app->GetTrinketData(value) : nullptr;
    Inventory* inventory = Inventory::FindInstance();
    SetIcon(inventory ? inventory->GetTrinketIcon(value) : nullptr);
}

void ETrinket::ReturnToPools() { ReturnTo(static_cast<int>(PoolEnums::PoolGlobalId::TrinketIcon)); }
