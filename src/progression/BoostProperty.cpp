/*
 * Runs one boost through a cycle of available, running and cooling. A payment and a watched ad
 * both end in OnBuyCompleted, which locks the board and starts the running clock; when that ends,
 * RunTimeAvailable removes the effect and starts the cooling clock, whose end unlocks the board.
 * GameManager drives both clocks through callbacks that hold a Ref, so a board that is gone by
 * then is skipped. The effect itself lives in global values in Contains, which SetData writes and
 * announces by event.
 */
#include "progression/BoostProperty.h"

#include <fmt/format.h>

#include "battle/GameManager.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "services/NumberFormat.h"
#include "services/ActionExtension.h"
#include "services/Helper.h"
#include "services/SoundManagerExtension.h"

namespace {

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.get()) label->SetText(text);
}

}  // namespace

// Binding data also puts the board back to Available with its clock at zero and both buttons on.
// Without an AppManager the icons get a null sprite, so the previous boost's icon does not linger.
void BoostProperty::Init(const BoostData& boost_data) {
    _boost_data = boost_data;
    SetText(labelName, Helper::GetTextNameBoost(_boost_data.id));
    SetText(txt_description_boost, Helper::GetTextDescriptionBoost(_boost_data.id, _boost_data.value,
                                                                   static_cast<float>(_boost_data.time_remain)));
    AppManager* app = AppManager::Instance();
    if (engine::Image* icon = icon_boost.get()) icon->SetSprite(app ? app->GetBoostIcon(_boost_data.id) : nullptr);
    SetText(txt_price, NumberFormat::Format(_boost_data.price));
    if (engine::Image* icon = icon_currency.get())
        icon->SetSprite(app ? app->GetIconCurrency(_boost_data.currency_id) : nullptr);
    is_available = true;
    state_ = State::Available;
    seconds_left_ = 0;
    RefreshInteract(true);
}

void BoostProperty::InteractBuy() {
    if (is_available) {
        engine::Ref<BoostProperty> self(this);
        // is_available stays true until the payment callback runs, so a payment that never
        // completes leaves the board ready for another try.
        AppManager::MinusCurrency(static_cast<Currency::CurrencyId>(_boost_data.currency_id), _boost_data.price, [self] {
            if (BoostProperty* board = self.get()) board->OnBuyCompleted();
        });
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void BoostProperty::InteractFreeAds() {
    if (is_available) {
        engine::Ref<BoostProperty> self(this);
        // An ad start asks for an amount of 0 in the Ads currency and shares the completion path
        // of a paid start.
        AppManager::MinusCurrency(Currency::CurrencyId::Ads, 0, [self] {
            if (BoostProperty* board = self.get()) board->OnBuyCompleted();
        });
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void BoostProperty::OnBuyCompleted() {
    // A second payment completing (two ads watched) must not start a second run.
    if (!is_available) return;
    // Lock first, then run: RuntimeRemain turns the flag and the buttons back on when there is no
    // GameManager, and locking after it would leave the board stuck.
    is_available = false;
    PriceButton::Purchased(btn_buy.get(), static_cast<Currency::CurrencyId>(_boost_data.currency_id), _boost_data.price);
    RefreshInteract(false);
    RuntimeRemain();
}

void BoostProperty::RuntimeRemain() {
    GameManager* director = GameManager::Instance();
    if (director == nullptr) {
        engine::LogWarning("Boost: no battle director to run the clock; the boost stays available");
        is_available = true;
        RefreshInteract(true);
        return;
    }
    SetText(txt_label_time, kLabelRunning);
    state_ = State::Running;
    // The effect goes on before the clock starts: a clock of 0 seconds ends at once and its end
    // must find the effect on to switch it off.
    SetData(true);
    engine::Ref<BoostProperty> self(this);
    director->RunTime(
        _boost_data.time_remain,
        [self] {
            if (BoostProperty* b = self.get()) {
                SetText(b->txt_label_time, kLabelCooling);
                b->RunTimeAvailable();
            }
        },
        [self](int seconds) {
            if (BoostProperty* b = self.get()) b->OnClock(seconds);
        });
}

void BoostProperty::RunTimeAvailable() {
    // From here on OnDestroy has nothing to switch off, since it acts only in Running.
    state_ = State::Cooling;
    SetData(false);
    GameManager* director = GameManager::Instance();
    engine::Ref<BoostProperty> self(this);
    auto done = [self] {
        if (BoostProperty* b = self.get()) {
            b->is_available = true;
            b->state_ = State::Available;
            b->seconds_left_ = 0;
            b->RefreshInteract(true);
            b->ShowClock();
        }
    };
    // With no GameManager to count the cooldown, the board opens at once instead of waiting for a
    // callback that would not come.
    if (director == nullptr) {
        done();
        return;
    }
    director->RunTime(_boost_data.time_available, done, [self](int seconds) {
        if (BoostProperty* b = self.get()) b->OnClock(seconds);
    });
}

void BoostProperty::OnClock(int seconds) {
    // The time is stored even while the board is not enabled and only the text write is skipped,
    // so ShowClock can print the current value later. Negative seconds become 0.
    seconds_left_ = seconds > 0 ? seconds : 0;
    if (is_enabled) SetText(txt_time, Helper::ConvertToTime(seconds_left_));
}

void BoostProperty::ShowClock() {
    switch (state_) {
        case State::Available:
            SetText(txt_label_time, kLabelReady);
            SetText(txt_time, kTimeReady);
            break;
        case State::Running:
            SetText(txt_label_time, kLabelRunning);
            SetText(txt_time, Helper::ConvertToTime(seconds_left_));
            break;
        case State::Cooling:
            SetText(txt_label_time, kLabelCooling);
            SetText(txt_time, Helper::ConvertToTime(seconds_left_));
            break;
    }
}

void BoostProperty::Update() {
    // Only while it can be started: a running or cooling board keeps its own look.
    if (is_enabled && is_available)
        price_look_.Follow(btn_buy.get(), static_cast<Currency::CurrencyId>(_boost_data.currency_id), _boost_data.price);
}

void BoostProperty::SetData(bool is_enable_boost) {
    const float value = _boost_data.value;
    // Switching off writes a rest value: 1 for damage, def and gold drop rate, 0 for gold, false
    // for never-miss. With a value of 1.5, damage goes to 1.5 and back to 1. Values are assigned,
    // not multiplied in, so repeated calls do not stack.
    switch (static_cast<BoostEnum::BoostId>(_boost_data.id)) {
        case BoostEnum::BoostId::IncreaseDamage: Contains::value_boost_dmg = is_enable_boost ? value : 1.f; break;
        case BoostEnum::BoostId::IncreaseDef: Contains::value_boost_def = is_enable_boost ? value : 1.f; break;
        case BoostEnum::BoostId::IncreaseGold: Contains::value_boost_gold = is_enable_boost ? value : 0.f; break;
        case BoostEnum::BoostId::IncreaseRateDropGold:
            Contains::value_boost_rate_drop_gold = is_enable_boost ? value : 1.f;
            break;
        case BoostEnum::BoostId::NeverMiss: Contains::is_never_miss = is_enable_boost; break;
        // An id without an effect here changes nothing, so no event goes out.
        default: return;
    }
    // The id is boxed as int, and std::any_cast needs that exact type, so listeners must ask for
    // int.
    ActionExtension::PostActionEvent(ActionEnums::ActionID::RefreshBoost, std::any(static_cast<int>(_boost_data.id)));
}

void BoostProperty::RefreshInteract(bool state) {
    if (engine::Button* b = btn_buy.get()) b->SetInteractable(state);
    if (engine::Button* b = btn_free.get()) b->SetInteractable(state);
}

void BoostProperty::OnDestroy() {
    // Leaving the game scene ends every boost: a running effect must not outlive its board.
    if (state_ == State::Running) SetData(false);
}
