#pragma once

#include <any>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shop/IapData.h"

namespace engine { class Text; }

// The shop row of the remove-ads pack, bought through the store; "OWNED" once bought.
class RemoveAdsPack : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> label_name;
    engine::Ref<engine::Text> label_price;
    ::IapData IapData;

    void Init();
    void RefreshPrice(const std::any& param = {});
    void InteractBuy();

protected:
    void Awake() override;
    void OnDestroy() override;
};
