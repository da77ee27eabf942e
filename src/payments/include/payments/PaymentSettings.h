#pragma once

// PaymentSettings lives in net, which both the game-server client and the payment-center client use.
#include "net/PaymentSettings.h"
