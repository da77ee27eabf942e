#pragma once

#include <functional>
#include <string>

// The player's safeguards on spending, both preferences of the settings dialog:
// - real-money purchases on or off (off: the shop's money rows say so and open nothing);
// - a confirmation before a diamond spend above a threshold (the data value
//   assets/data/spending.json, "confirm_diamonds_above").
class SpendGuard {
public:
    static bool PurchasesOn();
    static void SetPurchasesOn(bool on);
    static bool ConfirmOn();
    static void SetConfirmOn(bool on);

    // Diamonds above this ask first; read by Load (20 until then).
    static inline int confirm_above = 20;
    // Reads the threshold from `dataDir` (the assets' data folder when empty); false, with
    // `error`, and the threshold unchanged for a missing file or a negative value.
    static bool Load(const std::string& dataDir, std::string* error);

    // Shows the question "spend N diamonds?" and calls `proceed` on yes only. The game scene
    // installs it; without one a spend goes on without asking.
    using Asker = std::function<void(int diamonds, std::function<void()> proceed)>;
    static void SetAsker(Asker asker) { asker_ = std::move(asker); }

    // Runs `spend` now, or after the player's yes when the switch is on and `diamonds` is
    // above the threshold.
    static void Spend(int diamonds, std::function<void()> spend);

private:
    static inline Asker asker_;
};
