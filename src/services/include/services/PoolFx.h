#pragma once

#include "services/PoolManager.h"

// The pools of short-lived effects (keys PoolEnums::PoolFxId).
class PoolFx : public PoolManager<PoolFx> {
public:
    static constexpr const char* kName = "PoolFx";
};
