/*
 * Shows a shop row that trades diamonds for coins, and carries the trade out. A press compares the
 * price with the diamonds held and hands it to SpendGuard::Spend; the trade itself waits for that
 * call's callback, which leads to OnBuyCompleted, so nothing is taken or given before then. Init
 * fills the sale texts and then runs RefreshEarn, which can also be called alone to redraw the two
 * numbers.
 */
#include "shop/CoinPack.h"

#include <string>

#include "ShopSparks.h"
#include "core/SaveGame.h"
#include "core/SpendGuard.h"
#include "services/NumberFormat.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "services/ActionExtension.h"
#include "services/SoundManagerExtension.h"
#include "shop/PurchaseLog.h"
#include "ui/MessageExtension.h"

void CoinPack::Init() {
    if (engine::Transform* cover = transform_sale_cover.get()) cover->gameObject()->SetActive(!CoinData.description_sale.empty());
    if (engine::Text* t = description_sale.get()) t->SetText(CoinData.description_sale);
    RefreshEarn();
}

void CoinPack::RefreshEarn() {
    // Both in the player's notation, which may have changed since the shop last opened.
    if (engine::Text* t = label_name.get()) t->SetText(NumberFormat::Format(CoinData.value) + " Coins");
    if (engine::Text* t = label_price.get()) t->SetText(NumberFormat::Format(CoinData.price_gem));
}

void CoinPack::InteractBuy() {
    const int held = UserData::Instance ? UserData::Instance->Diamond : 0;
    // A pack with a negative price would pay diamonds out; none is sold.
    if (CoinData.price_gem < 0 || held < CoinData.price_gem) {
        MessageExtension::MessageNotCurrency(Currency::CurrencyId::Gems);
    } else {
        // Held weakly: if the row is gone when the callback runs, no diamonds are taken and no
        // coins are given.
        engine::Ref<CoinPack> self(this);
        SpendGuard::Spend(CoinData.price_gem, [self] {
            if (CoinPack* row = self.get()) row->OnBuyCompleted();
        });
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void CoinPack::OnBuyCompleted() {
    UserData& user = *UserData::Instance;
    if (CoinData.price_gem < 0 || user.Diamond < CoinData.price_gem) return;  // never below zero
    // Both sides of the trade change before the one save. With 50 diamonds held, a pack of 1000
    // coins for 20 diamonds adds the coins and leaves 30.
    user.AddCoin(CoinData.value);
    user.AddDiamond(-CoinData.price_gem);
    SaveGame::Save();
    PurchaseLog::Record("diamonds", "coin:" + std::to_string(CoinData.value), CoinData.value, "coins");
    ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshDiamond);
    ShopSparks::Coins(CoinData.value, ShopSparks::RowPosition(this));
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Purchase_Coin_Completed);
}
