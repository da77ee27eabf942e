#pragma once

#include "services/PoolComponent.h"
#include "services/PoolEnums.h"

// A pooled object of the Fx pools; returns itself under `id`.
class PoolFxComponent : public PoolComponent {
public:
    PoolEnums::PoolFxId id = PoolEnums::PoolFxId::None;

    void ReturnPools() override;
};
