#pragma once

#include "core/GameIds.h"

namespace engine {
class Button;
struct Sprite;
}  // namespace engine

// The price button of a board: its own plate while the player can pay, the grey plate while not
// (and back as soon as a counter reaches the price); a purchase pops it, floats the cost up
// from it and plays the purchase sound.
class PriceButton {
public:
    // Call each frame while the board shows: the plate changes only when the answer does.
    void Follow(engine::Button* button, Currency::CurrencyId id, int price);
    // Whether the plate shows as payable (-1 before the first Follow).
    int shownPayable() const { return shown_; }

    static void Purchased(engine::Button* button, Currency::CurrencyId id, int price);

    static constexpr const char* kGreyPlate = "ui_button_grey";

private:
    const engine::Sprite* own_ = nullptr;
    engine::Button* button_ = nullptr;
    int shown_ = -1;
};
