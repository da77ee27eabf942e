#pragma once

// HelperFuncs lives in net, which both the game-server client and the payment-center client use.
#include "net/HelperFuncs.h"
