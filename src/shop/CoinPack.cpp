#include "shop/CoinPack.h"

#include <string>

#include "ShopSparks.h"
#include "core/SaveGame.h"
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
    if (engine::Text* t = label_price.get()) t->SetText(std::to_string(CoinData.price_gem));
}

void CoinPack::RefreshEarn() {
    if (engine::Text* t = label_name.get()) t->SetText(std::to_string(CoinData.value) + " Coins");
}

void CoinPack::InteractBuy() {
    const int held = UserData::Instance ? UserData::Instance->Diamond : 0;
    // A pack with a negative price would pay diamonds out; none is sold.
    if (CoinData.price_gem < 0 || held < CoinData.price_gem) MessageExtension::MessageNotCurrency(Currency::CurrencyId::Gems);
    else OnBuyCompleted();
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void CoinPack::OnBuyCompleted() {
    UserData& user = *UserData::Instance;
    if (CoinData.price_gem < 0 || user.Diamond < CoinData.price_gem) return;  // never below zero
    user.AddCoin(CoinData.value);
    user.AddDiamond(-CoinData.price_gem);
    SaveGame::Save();
    PurchaseLog::Record("diamonds", "coin:" + std::to_string(CoinData.value), CoinData.value, "coins");
    ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshDiamond);
    ShopSparks::Coins(CoinData.value, ShopSparks::RowPosition(this));
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Purchase_Coin_Completed);
}
