/*
 * Forwards pool requests to the PoolFx found at the time of each call, turning the enum id into
 * the int key the manager takes. Without a manager, GetPool logs an error and returns null, while
 * the other calls do nothing.
 */
#include "services/PoolFxExtension.h"

#include "engine/Log.h"
#include "services/PoolFx.h"

// Callers must check for null, which is what they get when the scene has no PoolFx.
engine::Transform* PoolFxExtension::GetPool(PoolEnums::PoolFxId id, bool IsEnable) {
    PoolFx* manager = PoolFx::FindInstance();
    if (manager == nullptr) {
        engine::LogError("PoolFxExtension::GetPool: no PoolFx in the scene");
        return nullptr;
    }
    return manager->GetPools(static_cast<int>(id), IsEnable);
}

void PoolFxExtension::SetPool(PoolEnums::PoolFxId id, engine::Transform* poolComponent) {
    if (PoolFx* manager = PoolFx::FindInstance()) manager->SetPools(static_cast<int>(id), poolComponent);
}

void PoolFxExtension::RegisterPoolExtension(PoolRegister* reg) {
    if (PoolFx* manager = PoolFx::FindInstance()) manager->RegisterPoolExtension(reg);
}

void PoolFxExtension::RemoverPoolExtension(PoolRegister* remover) {
    if (PoolFx* manager = PoolFx::FindInstance()) manager->RemovePoolExtension(remover);
}

void PoolFxExtension::RemovePoolKeyExtension(PoolEnums::PoolFxId id, bool IsDestroy) {
    if (PoolFx* manager = PoolFx::FindInstance()) manager->RemovePoolKeys(static_cast<int>(id), IsDestroy);
}
