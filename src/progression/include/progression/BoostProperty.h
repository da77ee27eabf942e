#pragma once

#include "core/GameRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/PriceButton.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The board of one timed boost (pooled under Boost_property). Paying (or watching an ad)
// starts it: the effect is on for time_remain seconds, then the board cools down for
// time_available seconds before it can be started again. The clocks run on the battle
// director, so they go on while the dialog is closed and through a battle restart.
class BoostProperty : public engine::Component {
public:
    enum class State { Available, Running, Cooling };

    static inline const std::string kLabelRunning = "Time Remaining:";
    static inline const std::string kLabelCooling = "Available In:";
    static inline const std::string kLabelReady = "Ready";
    static inline const std::string kTimeReady = "--:--:--";

    // Template fields.
    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Text> txt_description_boost;
    engine::Ref<engine::Text> txt_price;
    engine::Ref<engine::Text> txt_time;
    engine::Ref<engine::Text> txt_label_time;
    engine::Ref<engine::Image> icon_boost;
    engine::Ref<engine::Image> icon_currency;
    engine::Ref<engine::Button> btn_buy;   // pay the price
    engine::Ref<engine::Button> btn_free;  // watch an ad

    void Init(const BoostData& boost_data);
    void InteractBuy();
    void InteractFreeAds();
    void OnBuyCompleted();
    void RuntimeRemain();
    void RunTimeAvailable();
    // Switches the boost's effect on or off and announces it (RefreshBoost).
    void SetData(bool is_enable_boost);
    void RefreshInteract(bool state);
    // Whether the clock text follows the clocks (the dialog is open). Opening shows the state
    // the clocks reached meanwhile: a cooldown that ended while closed reads as ready.
    void SetStateEnabled(bool state) {
        is_enabled = state;
        if (state) ShowClock();
    }

    const BoostData& Data() const { return _boost_data; }
    State GetState() const { return state_; }
    // Seconds left on the running or cooling clock (0 when available).
    int SecondsLeft() const { return seconds_left_; }
    bool IsAvailable() const { return is_available; }
    bool IsClockShown() const { return is_enabled; }

protected:
    void OnDestroy() override;

    void Update() override;

private:
    void OnClock(int seconds);
    // The clock's label and time as the state and the seconds left say.
    void ShowClock();

    BoostData _boost_data;
    bool is_available = true;
    bool is_enabled = false;
    State state_ = State::Available;
    int seconds_left_ = 0;
    PriceButton price_look_;
};
