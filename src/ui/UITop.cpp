/*
 * Shows the coin and diamond balances and animates them when an amount is added. Each Counter
 * keeps the number on screen (temp) apart from the one it is heading for (temp_target). Bus events
 * either snap both to the saved balance or go through Add, which sets the target and step for
 * CountUp to play out one step per frame. The text is then shrunk where needed to fit its width,
 * and a tap on either counter opens the shop.
 */
#include "ui/UITop.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/ActionEventDispatcher.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "ui/DialogExtension.h"

namespace {
// Without UserData the balance reads as 0, which also makes 0 the ceiling in Add.
int SavedCoin() { return UserData::Instance ? UserData::Instance->Coin : 0; }
int SavedDiamond() { return UserData::Instance ? UserData::Instance->Diamond : 0; }

// Icons are interface elements: their world position is the centre of their rectangle seen
// through the camera.
engine::Vec3 WorldPosition(engine::Transform* t) {
    if (t == nullptr) return {};
    if (auto* rect = t->gameObject()->GetComponent<engine::RectTransform>()) return rect->worldCenter();
    return t->position();
}
}  // namespace

void UITop::Awake() {
    coin.running = false;
    diamond.running = false;
    if (auto* bus = ActionEventDispatcher::FindInstance()) {
        bus->Subscribe<ActionEnums::ActionID::AddDiamondUI>(this, &UITop::AddDiamondUI);
        bus->Subscribe<ActionEnums::ActionID::AddCoinUI>(this, &UITop::AddCoinUI);
        bus->Subscribe<ActionEnums::ActionID::RefreshCoin>(this, &UITop::RefreshUICoins);
        bus->Subscribe<ActionEnums::ActionID::RefreshDiamond>(this, &UITop::RefreshUIDiamond);
    }
    RefreshUICoins();
    RefreshUIDiamond();
}

// Mirrors the subscriptions in Awake pair by pair, since the bus was given this object; a handler
// added there needs its line here too.
void UITop::OnDestroy() {
    if (auto* bus = ActionEventDispatcher::Instance()) {
        bus->Unsubscribe<ActionEnums::ActionID::AddDiamondUI>(this, &UITop::AddDiamondUI);
        bus->Unsubscribe<ActionEnums::ActionID::AddCoinUI>(this, &UITop::AddCoinUI);
        bus->Unsubscribe<ActionEnums::ActionID::RefreshCoin>(this, &UITop::RefreshUICoins);
        bus->Unsubscribe<ActionEnums::ActionID::RefreshDiamond>(this, &UITop::RefreshUIDiamond);
    }
}

// CountUp tests running before each step, so clearing it ends the stepping, and temp already
// equals the target the routine then writes.
void UITop::RefreshUICoins() {
    coin.temp = coin.temp_target = SavedCoin();
    coin.running = false;
    UpdateTextCoin(coin.temp);
}

void UITop::RefreshUIDiamond() {
    diamond.temp = diamond.temp_target = SavedDiamond();
    diamond.running = false;
    UpdateTextDiamond(diamond.temp);
}

void UITop::AddCoinUI(const int& amount) { Add(coin, amount, SavedCoin(), true); }
void UITop::AddDiamondUI(const int& amount) { Add(diamond, amount, SavedDiamond(), false); }

void UITop::Add(Counter& c, int amount, int saved, bool coins) {
    // Summed in 64 bits so that a large amount cannot overflow int before the clamp.
    const long long wanted = static_cast<long long>(c.temp_target) + amount;
    // The saved balance is the ceiling: target 100 plus 50 with 130 saved gives 130. The inner max
    // keeps the upper bound from falling below 0, which std::clamp requires.
    c.temp_target = static_cast<int>(std::clamp<long long>(wanted, 0, std::max(saved, 0)));
    const long long distance = std::llabs(static_cast<long long>(c.temp_target) - c.temp);
    // At least one step, so a distance of 0 does not divide by zero below; at most 20, so large
    // gains take no longer than small ones.
    const int steps = static_cast<int>(std::clamp<long long>(distance, 1, 20));
    c.times_offset = steps;
    // Integer division drops the remainder: from 100 to 145 is 20 steps of 2, reaching 140, and
    // CountUp sets the last 5 at its end.
    c.offset_value = (c.temp_target - c.temp) / steps;
    // A count already running picks up the new step and target from the Counter, so no second
    // routine is started for it.
    if (!c.running) {
        c.running = true;
        StartRoutine(CountUp(coins));
    }
}

engine::Routine UITop::CountUp(bool coins) {
    Counter& c = coins ? coin : diamond;
    co_await engine::NextFrame{};  // the first frame changes nothing
    while (c.running && c.times_offset > 0) {
        c.temp += c.offset_value;
        c.times_offset -= 1;
        Show(coins, c.temp);
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target, whatever the division left over.
    c.temp = c.temp_target;
    Show(coins, c.temp);
    c.running = false;
}

void UITop::Show(bool coins, int value) {
    if (coins) UpdateTextCoin(value);
    else UpdateTextDiamond(value);
}

void UITop::UpdateTextCoin(int value) { ShowCount(text_value_coins.get(), value, coin_fit_); }

void UITop::UpdateTextDiamond(int value) { ShowCount(text_value_diamond.get(), value, diamond_fit_); }

void UITop::ShowCount(engine::Text* t, int value, Fit& fit) {
    if (t == nullptr) return;
    t->SetText(NumberFormat::Format(value));
    // The widest counts (every digit of a large balance) take a smaller size to stay inside the
    // pill; measured again only when the length of the text changes.
    const std::size_t length = t->text().size();
    if (length == fit.length) return;
    fit.length = length;
    // Taken before the first shrink, so a later, shorter text can return to the full size.
    if (fit.base_size == 0) fit.base_size = t->fontSize();
    // Without a RectTransform the width stays 0, which turns the shrinking off.
    const float width = t->gameObject()->GetComponent<engine::RectTransform>()
                            ? t->gameObject()->GetComponent<engine::RectTransform>()->size().x
                            : 0.f;
    int size = fit.base_size;
    // Measuring starts from the base size and goes down by 2 until the text fits or the size is 16
    // or less; an odd base such as 17 can end at 15.
    t->SetFontSize(size);
    while (width > 0.f && size > 16 && t->PreferredSize().x > width) t->SetFontSize(size -= 2);
}

// Zeroing the lengths forces a new measurement even if the new notation gives a text of the same
// length. Drawing temp leaves a running count undisturbed.
void UITop::RefreshNotation() {
    coin_fit_.length = diamond_fit_.length = 0;
    UpdateTextCoin(coin.temp);
    UpdateTextDiamond(diamond.temp);
}

// With the shop already open a tap does nothing, not even the click; it does not toggle the shop
// shut.
void UITop::OpenShop() {
    if (DialogExtension::IsDialogEnabled(DialogEnum::DialogId::Shop)) return;
    DialogExtension::RefreshDialog();
    DialogExtension::EnableDialog(DialogEnum::DialogId::Shop);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void UITop::InteractCoins() { OpenShop(); }
void UITop::InteractDiamonds() { OpenShop(); }

engine::Vec3 UITop::GetDiamondIconPosition() const { return WorldPosition(transform_diamond.get()); }
engine::Vec3 UITop::GetGoldIconPosition() const { return WorldPosition(transform_coin.get()); }
