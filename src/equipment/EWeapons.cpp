/*
 * Gives a weapon node the data and picture of its level, so a merge can upgrade it by calling Init
 * again; returns to the weapon pool.
 */
#include "equipment/EWeapons.h"

#include "core/AppManager.h"
#include "equipment/Inventory.h"
#include "services/PoolEnums.h"

void EWeapons::Init(int value) {
    INode::Init(value);
    AppManager* app = AppManager::FindInstance();
    data = app ? app->GetDataWeapons(value) : nullptr;
    Inventory* inventory = Inventory::FindInstance();
    SetIcon(inventory ? inventory->GetWeaponIcon(value) : nullptr);
}

void EWeapons::ReturnToPools() { ReturnTo(static_cast<int>(PoolEnums::PoolGlobalId::WeaponIcon)); }
