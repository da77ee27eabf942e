/*
 * Passes pool requests on to the PoolGlobal found at the time of each call, with the enum id cast
 * to the manager's int key. A missing manager is reported by GetPool alone, through the log and a
 * null result; the other calls then return quietly.
 */
#include "services/PoolGlobalExtension.h"

#include "engine/Log.h"
#include "services/PoolGlobal.h"

engine::Transform* PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId id, bool IsEnable) {
    PoolGlobal* manager = PoolGlobal::FindInstance();
    if (manager == nullptr) {
        engine::LogError("PoolGlobalExtension::GetPool: no PoolGlobal in the scene");
        return nullptr;
    }
    return manager->GetPools(static_cast<int>(id), IsEnable);
}

// With no PoolGlobal in the scene the transform is left untouched: it is neither stored nor
// destroyed here.
void PoolGlobalExtension::SetPool(PoolEnums::PoolGlobalId id, engine::Transform* poolComponent) {
    if (PoolGlobal* manager = PoolGlobal::FindInstance()) manager->SetPools(static_cast<int>(id), poolComponent);
}

void PoolGlobalExtension::RegisterPoolExtension(PoolRegister* reg) {
    if (PoolGlobal* manager = PoolGlobal::FindInstance()) manager->RegisterPoolExtension(reg);
}

void PoolGlobalExtension::RemoverPoolExtension(PoolRegister* remover) {
    if (PoolGlobal* manager = PoolGlobal::FindInstance()) manager->RemovePoolExtension(remover);
}

void PoolGlobalExtension::RemovePoolKeyExtension(PoolEnums::PoolGlobalId id, bool IsDestroy) {
    if (PoolGlobal* manager = PoolGlobal::FindInstance()) manager->RemovePoolKeys(static_cast<int>(id), IsDestroy);
}
