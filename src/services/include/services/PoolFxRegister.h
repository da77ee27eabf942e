#pragma once

#include "services/PoolEnums.h"
#include "services/PoolFxExtension.h"
#include "services/PoolRegisterOf.h"

// One effect pool as the scene describes it.
struct PoolFxRegisterData {
    PoolEnums::PoolFxId pool_id = PoolEnums::PoolFxId::None;
    PoolRegister::Template poolTemplate;
    int quantity = 0;       // copies made at start
    bool IsExpand = false;  // may grow on demand, one object per request

    PoolEnums::PoolFxId Key() const { return pool_id; }
};

// Scene component describing effect pools.
class PoolFxRegister : public PoolRegisterOf<PoolFxExtension, PoolFxRegisterData> {
public:
    using PoolData = PoolFxRegisterData;
};
