/*
 * Drives an upgrade board that offers the next level of an ability. The ability itself comes
 * through calls such as SavedLevel, Detail, Store and Announce. Fill loads the offer and draws it;
 * a purchase goes from InteractBuy through AppManager to OnBuyCompleted, which stores the level,
 * saves, announces it and moves the board on to the next offer. Throughout, level is the one on
 * sale, one above the level owned.
 */
#include "progression/SupportProperty.h"

#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

namespace {

void SetActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* tf = t.get()) tf->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.get()) label->SetText(text);
}

}  // namespace

void SupportProperty::Fill() {
    // Wide: a saved level the loader did not see (a test's record) must not wrap round.
    level = engine::ClampedSum(SavedLevel(), 1);
    SetText(txt_name, Name());
    if (engine::Image* icon = IconImage()) icon->SetSprite(Icon());
    previous_value_ability = SavedValue();
    RefreshData();
    RefreshStateUI();
    RefreshStateBuy();
}

void SupportProperty::RefreshData() {
    const std::optional<LevelDetail> d = Detail(level);
    // Without a detail for this level, the value, currency and price keep what they last held.
    if (!d) return;
    value_ability = d->value;
    currency_id = static_cast<Currency::CurrencyId>(d->currency_id);
    price = d->price;
}

void SupportProperty::RefreshStateUI() {
    // Shows the level owned: with 3 saved, level is 4 and the label reads 3.
    SetText(txt_lvl, FillText(AppLanguages::Text_lvl, level - 1));
    SetText(txt_description, Description(previous_value_ability));
    SetText(txt_next_value, NextValue(value_ability));
    if (engine::Image* icon = img_icon_currency.get()) {
        const engine::Sprite* sprite = nullptr;
        if (AppManager* app = AppManager::Instance()) sprite = app->GetIconCurrency(static_cast<int>(currency_id));
        icon->SetSprite(sprite);
        // Hides the image when the currency has no sprite or there is no AppManager.
        icon->SetEnabled(sprite != nullptr);
    }
    switch (currency_id) {
        case Currency::CurrencyId::Free: SetText(txt_price, AppLanguages::Text_free); break;
        case Currency::CurrencyId::Ads: SetText(txt_price, AppLanguages::Text_watch_ads); break;
        default: SetText(txt_price, NumberFormat::Format(price)); break;
    }
}

void SupportProperty::RefreshStateBuy() {
    const bool at_max = IsMaxLevel(level);
    if (engine::Button* button = buy_btn.get()) button->SetInteractable(!at_max);
    SetActive(transform_max, at_max);
    SetActive(transform_unlock, !at_max);
}

void SupportProperty::Update() {
    if (!IsMaxLevel(level)) price_look_.Follow(buy_btn.get(), currency_id, price);
}

void SupportProperty::InteractBuy() {
    // The callback goes through a Ref and looks the board up again when it runs, so a board that
    // is gone by then is skipped.
    engine::Ref<SupportProperty> self(this);
    AppManager::MinusCurrency(currency_id, price, [self] {
        if (SupportProperty* board = self.get()) board->OnBuyCompleted();
    });
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

// The order matters. Purchased needs the currency and price just paid, which RefreshData replaces,
// and Store needs the level before it is raised. Buying level 4 stores 4, then offers 5 while the
// label shows 4.
void SupportProperty::OnBuyCompleted() {
    PriceButton::Purchased(buy_btn.get(), currency_id, price);
    previous_value_ability = value_ability;
    Store(level, value_ability);
    SaveGame::Save();
    Announce();
    level += 1;
    RefreshData();
    RefreshStateUI();
    RefreshStateBuy();
}
