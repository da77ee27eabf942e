#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "shop/IapData.h"

namespace engine { class Text; class Button; }

// A shop row selling diamonds: for money through the deposit panel, or, for the free pack,
// for watching an ad.
class DiamondPack : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> label_name;
    engine::Ref<engine::Text> label_price;
    engine::Ref<engine::Text> description_sale;
    engine::Ref<engine::Transform> transform_sale_cover;
    engine::Ref<engine::Button> button_buy;
    ::IapData IapData;

    void Init();
    void RefreshPrice();
    void InteractBuy();
    // Diamonds are in the save data by now: fly the sparks to the counter.
    void OnBuyDiamondCompleted();
    // The free pack's ad was watched: credit, then the sparks.
    void OnWatchAdsCompleted();

    // The credit of a watched ad alone (the row may be gone by the time the ad ends).
    static void CreditWatchedAd(const ::IapData& offer);
};
