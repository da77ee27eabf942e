#pragma once

#include "engine/GameObject.h"

class DepositInfoUI;
class CreditCardUI;
class WebViewCanvas;

// The payment panels as a scene lays them out: one canvas above the game (below the waiting
// overlay) with the deposit panel, the card panel and the payment web view, each with the
// nodes its component looks up. The components are added after their nodes exist, register as
// scene singletons and hide their panels.
class PaymentPanels {
public:
    struct Built {
        engine::GameObject* canvas = nullptr;
        DepositInfoUI* deposit = nullptr;
        CreditCardUI* card = nullptr;
        WebViewCanvas* webView = nullptr;
    };
    static constexpr int kSortingOrder = 4000;

    // Builds them once; a second call finds the panels present and answers them.
    static Built Install();
};
