#pragma once

#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"

class PoolRegister;

// How the game uses a family of pools (PoolFxExtension, PoolGlobalExtension): every call finds
// the family's manager on its own and does nothing (GetPool answers nullptr) when the scene has
// none. Manager is the family's PoolManager (with its name in kName), Id its key enum.
template <class Manager, class Id>
class PoolExtension {
public:
    PoolExtension() = delete;

    // An object of `id`, active when IsEnable (callers pass false, place it, then activate it),
    // or nullptr when the pool is empty and may not grow.
    static engine::Transform* GetPool(Id id, bool IsEnable) {
        Manager* manager = Manager::FindInstance();
        if (manager == nullptr) {
            engine::LogError(std::string(Manager::kName) + "Extension::GetPool: no " + Manager::kName + " in the scene");
            return nullptr;
        }
        return manager->GetPools(static_cast<int>(id), IsEnable);
    }
    // Stores the object idle (and inactive) under `id`; returning it twice keeps one entry.
    static void SetPool(Id id, engine::Transform* poolComponent) {
        if (Manager* manager = Manager::FindInstance()) manager->SetPools(static_cast<int>(id), poolComponent);
    }
    static void RegisterPoolExtension(PoolRegister* reg) {
        if (Manager* manager = Manager::FindInstance()) manager->RegisterPoolExtension(reg);
    }
    static void RemoverPoolExtension(PoolRegister* remover) {
        if (Manager* manager = Manager::FindInstance()) manager->RemovePoolExtension(remover);
    }
    // Forgets the key, destroying its idle objects when IsDestroy.
    static void RemovePoolKeyExtension(Id id, bool IsDestroy) {
        if (Manager* manager = Manager::FindInstance()) manager->RemovePoolKeys(static_cast<int>(id), IsDestroy);
    }
};
