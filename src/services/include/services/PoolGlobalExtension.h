#pragma once

#include "engine/Transform.h"
#include "services/PoolEnums.h"

class PoolRegister;

// How the game uses the Global pools. Every call finds the manager on its own and does nothing
// (GetPool answers nullptr) when the scene has none.
class PoolGlobalExtension {
public:
    PoolGlobalExtension() = delete;

    // An object of `id`, active when IsEnable (callers pass false, place it, then activate it),
    // or nullptr when the pool is empty and may not grow.
    static engine::Transform* GetPool(PoolEnums::PoolGlobalId id, bool IsEnable);
    // Stores the object idle (and inactive) under `id`; returning it twice keeps one entry.
    static void SetPool(PoolEnums::PoolGlobalId id, engine::Transform* poolComponent);
    static void RegisterPoolExtension(PoolRegister* reg);
    static void RemoverPoolExtension(PoolRegister* remover);
    // Forgets the key, destroying its idle objects when IsDestroy.
    static void RemovePoolKeyExtension(PoolEnums::PoolGlobalId id, bool IsDestroy);
};
