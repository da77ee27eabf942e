#pragma once

#include "services/PoolManager.h"

// The pools of interface tiles and board objects (keys PoolEnums::PoolGlobalId).
class PoolGlobal : public PoolManager<PoolGlobal> {
public:
    static constexpr const char* kName = "PoolGlobal";
};
