/*
 * Pays the player for time spent away and shows the result on a card. Offer measures the absence,
 * turns it into coins, saves them and only then fills in and opens the card; InteractCollect
 * closes it and plays the coin flight. The two share the seconds and coins of the latest offer, so
 * Offer has to run before a collect has anything to show. Since the payment is complete once the
 * card opens, nothing on the collect side touches the balance.
 */
#include "OfflineCard.h"

#include <climits>
#include <cmath>

#include "battle/GameManager.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "services/ActionExtension.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "ui/UIGame.h"

namespace {
// Only the first "{0}" is filled in; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& value) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

std::string OfflineCard::FormatAway(double seconds) {
    // Whole minutes, rounded down, with negative input counted as zero: 7500 s gives 125 minutes,
    // so 2 and 5, shown as "2h 05m", while 59 s gives "0m".
    const long long minutes = static_cast<long long>(std::floor(std::max(0.0, seconds) / 60.0));
    const long long hours = minutes / 60, rest = minutes % 60;
    if (hours == 0) return std::to_string(rest) + "m";
    return std::to_string(hours) + "h " + (rest < 10 ? "0" : "") + std::to_string(rest) + "m";
}

bool OfflineCard::IsShown() const {
    const engine::Transform* ui = transform_ui.get();
    return ui != nullptr && ui->gameObject()->activeSelf();
}

OfflineCard::Offered OfflineCard::Offer(const OfflineEarnings::Clock& clock) {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->GetPlayer() == nullptr || !UserData::Instance) return Offered::NotReady;
    const double seconds = OfflineEarnings::SecondsAway(clock);
    if (seconds <= OfflineEarnings::kMinimumSeconds) return Offered::Nothing;
    UserData& user = *UserData::Instance;
    const double rate = OfflineEarnings::CoinsPerSecond(OfflineEarnings::CurrentBattle(user.level_process));
    // The last argument is the room left in the int balance, so a nearly full one cannot overflow.
    // Treating a negative balance as 0 keeps the subtraction itself within int.
    const int coins = OfflineEarnings::Payout(rate, seconds, INT_MAX - std::max(user.Coin, 0));
    engine::Log("Offline earnings: " + std::to_string(static_cast<long long>(seconds)) + " s away at " +
                std::to_string(rate) + " coins/s = " + std::to_string(coins) + " coins");
    if (coins <= 0) return Offered::Nothing;
    // Stored first, animated afterwards.
    user.AddCoin(coins);
    ActionExtension::Post<ActionEnums::ActionID::OfflineCollected>(static_cast<int>(seconds));
    SaveGame::Save();
    seconds_ = seconds;
    coins_ = coins;
    if (engine::Text* t = text_time.get()) t->SetText(Replace(AppLanguages::Text_Offline_Time, FormatAway(seconds)));
    if (engine::Text* t = text_coins.get()) t->SetText("+" + std::to_string(coins));
    if (engine::Text* t = text_note.get())
        t->SetText(seconds >= OfflineEarnings::kCapSeconds ? AppLanguages::Text_Offline_Cap : std::string());
    if (engine::Transform* ui = transform_ui.get()) ui->gameObject()->SetActive(true);
    return Offered::Shown;
}

void OfflineCard::InteractCollect() {
    // A second press finds the card hidden and stops here, so one offer is added to collected_
    // once.
    if (!IsShown()) return;
    transform_ui->gameObject()->SetActive(false);
    collected_ += coins_;
    GameManager* gm = GameManager::Instance();
    UIGame* ui = UIGame::Instance();
    if (gm != nullptr && ui != nullptr) {
        // The sparks start at the card's own position unless the icon reference is set; then the
        // centre of its rect is used, or its plain position if it has no rect.
        engine::Vec3 from = transform()->position();
        if (engine::Transform* icon = coin_icon.get()) {
            auto* rect = icon->gameObject()->GetComponent<engine::RectTransform>();
            from = rect ? rect->worldCenter() : icon->position();
        }
        const engine::Vec3 to = ui->GetGoldIconPosition();
        gm->InitFxCoin(coins_, {from.x, from.y}, {to.x, to.y}, 15);
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Purchase_Coin_Completed);
}
