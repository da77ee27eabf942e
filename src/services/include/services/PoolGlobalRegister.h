#pragma once

#include "services/PoolEnums.h"
#include "services/PoolGlobalExtension.h"
#include "services/PoolRegisterOf.h"

// One interface or board pool as the scene describes it.
struct PoolGlobalRegisterData {
    PoolEnums::PoolGlobalId PoolGlobalId = PoolEnums::PoolGlobalId::None;
    PoolRegister::Template poolTemplate;
    int quantity = 0;       // copies made at start
    bool IsExpand = false;  // may grow on demand, one object per request

    PoolEnums::PoolGlobalId Key() const { return PoolGlobalId; }
};

// Scene component describing interface and board pools.
class PoolGlobalRegister : public PoolRegisterOf<PoolGlobalExtension, PoolGlobalRegisterData> {
public:
    using PoolData = PoolGlobalRegisterData;
};
