#pragma once

#include <string>

#include "battle/OfflineEarnings.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/Singleton.h"

// The "While you were away" card of the game scene: how long the player was away and the coins
// the hero earned meanwhile, with a Collect button that flies the coins to the counter.
//
// The coins are added to the save (and saved) when the card opens, as every reward is: a quit
// with the card still open loses nothing. Collect only animates the counter up to them.
class OfflineCard : public Singleton<OfflineCard> {
public:
    // Scene data.
    engine::Ref<engine::Transform> transform_ui;  // the hidden root (backdrop and card)
    engine::Ref<engine::Text> text_time;
    engine::Ref<engine::Text> text_coins;
    engine::Ref<engine::Text> text_note;
    engine::Ref<engine::Transform> coin_icon;  // where the sparks start

    enum class Offered { NotReady, Nothing, Shown };
    // Pays the absence the clocks describe at the current level and opens the card. Nothing
    // changes when the absence is a minute or less or the hero earns nothing (Nothing), or
    // before the battle has its hero (NotReady: ask again later).
    Offered Offer(const OfflineEarnings::Clock& clock);
    void InteractCollect();

    bool IsShown() const;
    double SecondsShown() const { return seconds_; }
    int CoinsShown() const { return coins_; }
    int CoinsCollected() const { return collected_; }

    // "2h 05m", "45m", "1m".
    static std::string FormatAway(double seconds);

private:
    double seconds_ = 0.0;
    int coins_ = 0;
    int collected_ = 0;
};
