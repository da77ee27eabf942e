#pragma once

#include "services/PoolEnums.h"
#include "services/PoolExtension.h"
#include "services/PoolGlobal.h"

// How the game uses the Global pools (interface tiles and board objects); see PoolExtension.
using PoolGlobalExtension = PoolExtension<PoolGlobal, PoolEnums::PoolGlobalId>;
