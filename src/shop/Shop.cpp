/*
 * Fills the shop rows and refreshes them on opening. Init sets up each row and then its price or
 * earnings; Enable repeats only the refresh, since the names stay the same.
 */
#include "shop/Shop.h"

#include "ui/DialogExtension.h"

void Shop::Init() {
    DialogBase::Init();
    for (auto& pack : DiamondPacks) {
        // An empty scene reference is skipped, so the other rows still get set up.
        if (DiamondPack* p = pack.get()) {
            p->Init();
            p->RefreshPrice();
        }
    }
    for (auto& pack : CoinPacks) {
        if (CoinPack* p = pack.get()) {
            p->Init();
            p->RefreshEarn();
        }
    }
    if (RemoveAdsPack* p = remove_ads_pack.get()) {
        p->Init();
        p->RefreshPrice();
    }
}

void Shop::Enable() {
    DialogBase::Enable();
    for (auto& pack : DiamondPacks)
        if (DiamondPack* p = pack.get()) p->RefreshPrice();
    for (auto& pack : CoinPacks)
        if (CoinPack* p = pack.get()) p->RefreshEarn();
    if (RemoveAdsPack* p = remove_ads_pack.get()) p->RefreshPrice();
}

void Shop::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Shop); }
