#include "shop/RemoveAdsPack.h"

#include "core/SpendGuard.h"
#include "core/UserData.h"
#include "engine/Text.h"
#include "services/ActionEventDispatcher.h"
#include "services/SoundManagerExtension.h"
#include "shop/IapManager.h"
#include "texts/AppLanguages.h"

void RemoveAdsPack::Awake() {
    // Shown as owned as soon as the store reports the purchase, also while the shop is open.
    if (auto* bus = ActionEventDispatcher::FindInstance())
        bus->RegisterEvent(ActionEnums::ActionID::RefreshAds, ActionCallback::Bind(this, &RemoveAdsPack::RefreshPrice));
}

void RemoveAdsPack::OnDestroy() {
    if (auto* bus = ActionEventDispatcher::Instance())
        bus->RemoveEvent(ActionEnums::ActionID::RefreshAds, ActionCallback::Bind(this, &RemoveAdsPack::RefreshPrice));
}

void RemoveAdsPack::Init() {
    if (engine::Text* t = label_name.get()) t->SetText(IapData.description);
}

void RemoveAdsPack::RefreshPrice(const std::any&) {
    engine::Text* t = label_price.get();
    if (t == nullptr) return;
    if (UserData::Instance && UserData::Instance->is_remove_ads) {
        t->SetText(AppLanguages::Text_owned);
        return;
    }
    if (!SpendGuard::PurchasesOn()) {
        t->SetText(AppLanguages::Text_Purchases_Off_Row);
        return;
    }
    // Every money price of the shop reads in the one form of the offer data ("$2.99"), whether or
    // not the store has answered; the store's own sheet shows its localised price when buying.
    t->SetText(IapData.price_offline);
}

void RemoveAdsPack::InteractBuy() {
    // An owned pack stops here, so a second tap neither buys nor plays the sound.
    if (UserData::Instance && UserData::Instance->is_remove_ads) return;
    if (IapManager* iap = IapManager::FindInstance()) iap->BuyProductWithID(IapData.iap_key_id, nullptr);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}
