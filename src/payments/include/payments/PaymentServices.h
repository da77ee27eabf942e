#pragma once

#include "engine/GameObject.h"

// Puts the payment framework's service components into the running scene: the configuration
// (FunctionDefine, filled from the payment settings), both dispatchers and the waiting
// overlay. They register as scene singletons and survive scene switches, so a scene builder
// calls this once; a second call finds them present and does nothing.
class PaymentServices {
public:
    static engine::GameObject* Install();
};
