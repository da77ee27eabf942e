#pragma once

#include <vector>

#include "engine/Ref.h"
#include "shop/CoinPack.h"
#include "shop/DiamondPack.h"
#include "shop/RemoveAdsPack.h"
#include "ui/DialogBase.h"

// The shop dialog: diamond packs, coin packs and the remove-ads pack, in the order the scene
// lists them. Prices and the owned state are refreshed each time it opens.
class Shop : public DialogBase {
public:
    // Scene data.
    std::vector<engine::Ref<DiamondPack>> DiamondPacks;
    std::vector<engine::Ref<CoinPack>> CoinPacks;
    engine::Ref<RemoveAdsPack> remove_ads_pack;

    Shop() { dialog_id = DialogEnum::DialogId::Shop; }

    void Init() override;
    void Enable() override;
    void InteractClose();
};
