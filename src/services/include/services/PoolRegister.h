#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

// Base of the scene components that describe pools: which template, how many copies made at
// start, and whether a pool may grow. The base does nothing.
class PoolRegister : public engine::Component {
public:
    // The key of a pooled object's template in engine::Templates (the object carries its pool
    // component); copies are made at once with Templates::Create.
    using Template = std::string;

    // Forgets the keys this register brought.
    virtual void RemovePoolKey() {}
    // One new object of `pool_key` when this register may grow that pool, else nullptr.
    virtual engine::Transform* InstancePool(int pool_key) {
        (void)pool_key;
        return nullptr;
    }
    // Makes the start copies of every pool.
    virtual void InstancePool() {}
};
