/*
 * Shows a shop row that gives diamonds, either for a watched ad or for money through IapManager.
 * The two ways differ in who credits: a watched ad is credited here by CreditWatchedAd, while a
 * money purchase is credited by IapManager before it calls back. Both then meet in
 * OnBuyDiamondCompleted, which only updates the display, so adding a credit there would pay twice.
 */
#include "shop/DiamondPack.h"

#include "ShopSparks.h"
#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "core/SpendGuard.h"
#include "texts/AppLanguages.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "services/ActionExtension.h"
#include "services/SoundManagerExtension.h"
#include "shop/IapManager.h"
#include "shop/PurchaseLog.h"

void DiamondPack::Init() {
    if (engine::Text* t = label_name.get()) t->SetText(IapData.description);
    if (engine::Transform* cover = transform_sale_cover.get()) cover->gameObject()->SetActive(!IapData.description_sale.empty());
    if (engine::Text* t = description_sale.get()) t->SetText(IapData.description_sale);
}

void DiamondPack::RefreshPrice() {
    if (engine::Text* t = label_price.get()) {
        // The free pack is tested first, so it keeps its text when real-money purchases are
        // switched off.
        if (IapData.IapId == IapEnum::IapId::Free) t->SetText("WATCH");
        else t->SetText(SpendGuard::PurchasesOn() ? IapData.price_offline : AppLanguages::Text_Purchases_Off_Row);
    }
}

void DiamondPack::InteractBuy() {
    if (IapData.IapId == IapEnum::IapId::Free) {
        // The ad may end after this row is gone; the diamonds are credited all the same.
        engine::Ref<DiamondPack> self(this);
        ::IapData offer = IapData;
        AppManager::MinusCurrency(Currency::CurrencyId::Ads, 0, [self, offer] {
            if (DiamondPack* row = self.get()) row->OnWatchAdsCompleted();
            else CreditWatchedAd(offer);
        });
    } else if (IapManager* iap = IapManager::FindInstance()) {
        engine::Ref<DiamondPack> self(this);
        // The callback credits nothing. With the row gone there is no position for sparks to start
        // from, so the counter is told to refresh directly.
        iap->BuyProductWithIapData(IapData, [self] {
            if (DiamondPack* row = self.get()) row->OnBuyDiamondCompleted();
            else ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshDiamond);
        });
    } else {
        engine::LogWarning("DiamondPack: no purchase manager");
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void DiamondPack::CreditWatchedAd(const ::IapData& offer) {
    if (!UserData::Instance) return;
    UserData::Instance->AddDiamond(offer.value);
    SaveGame::Save();
    PurchaseLog::Record("ads", offer.iap_key_id, offer.value, "diamonds");
}

void DiamondPack::OnWatchAdsCompleted() {
    CreditWatchedAd(IapData);
    OnBuyDiamondCompleted();
}

void DiamondPack::OnBuyDiamondCompleted() {
    // When no sparks were sent, the event is posted here so the counter still learns of the new
    // amount.
    if (!ShopSparks::Diamonds(IapData.value, ShopSparks::RowPosition(this)))
        ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshDiamond);
}
