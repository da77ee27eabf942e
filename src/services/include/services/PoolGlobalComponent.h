#pragma once

#include "services/PoolComponent.h"
#include "services/PoolEnums.h"

// A pooled object of the Global pools; returns itself under `id`.
class PoolGlobalComponent : public PoolComponent {
public:
    PoolEnums::PoolGlobalId id = PoolEnums::PoolGlobalId::None;

    void ReturnPools() override;
};
