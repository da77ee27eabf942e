#pragma once

#include "services/PoolEnums.h"
#include "services/PoolExtension.h"
#include "services/PoolFx.h"

// How the game uses the Fx pools (short-lived effects); see PoolExtension.
using PoolFxExtension = PoolExtension<PoolFx, PoolEnums::PoolFxId>;
