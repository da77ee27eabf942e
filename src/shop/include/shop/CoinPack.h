#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "shop/IapData.h"

namespace engine { class Text; class Button; }

// A shop row selling coins for diamonds.
class CoinPack : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> label_name;
    engine::Ref<engine::Text> label_price;
    engine::Ref<engine::Text> description_sale;
    engine::Ref<engine::Transform> transform_sale_cover;
    engine::Ref<engine::Button> button_buy;
    ::CoinData CoinData;

    void Init();
    void RefreshEarn();
    // Bought only when the diamonds held cover the price; otherwise "Not enough gem!".
    void InteractBuy();
    void OnBuyCompleted();
};
