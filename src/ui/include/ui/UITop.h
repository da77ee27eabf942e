#pragma once

#include <any>
#include <cstddef>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine { class Text; }

// The top bar: the coin and diamond counters. The balances are stored before anything flies,
// so a counter counts up toward the saved amount and never passes it.
class UITop : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> text_value_coins;
    engine::Ref<engine::Text> text_value_diamond;
    engine::Ref<engine::Transform> transform_coin;
    engine::Ref<engine::Transform> transform_diamond;

    void RefreshUICoins();
    void RefreshUIDiamond();
    void AddCoinUI(const int& amount);
    void AddDiamondUI(const int& amount);
    void UpdateTextCoin(int value);
    void UpdateTextDiamond(int value);
    // The player chose another number notation: both counters are written again.
    void RefreshNotation();
    void InteractCoins();
    void InteractDiamonds();
    engine::Vec3 GetDiamondIconPosition() const;
    engine::Vec3 GetGoldIconPosition() const;

    // The value each counter shows now (for tests and the automation summary).
    int ShownCoin() const { return coin.temp; }
    int ShownDiamond() const { return diamond.temp; }
    bool IsCoinCounting() const { return coin.running; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One counter: the value shown, where it is heading, the steps left and the step size.
    struct Counter {
        int temp = 0;
        int temp_target = 0;
        int times_offset = 0;
        int offset_value = 0;
        bool running = false;
    };
    void Add(Counter& c, int amount, int saved, bool coins);
    engine::Routine CountUp(bool coins);
    void Show(bool coins, int value);
    void OpenShop();

    // The font size a counter's text started with and the text length it was fitted for.
    struct Fit {
        int base_size = 0;
        std::size_t length = 0;
    };
    static void ShowCount(engine::Text* t, int value, Fit& fit);
    Fit coin_fit_;
    Fit diamond_fit_;

    Counter coin;     // temp_coin, temp_target_coin, times_offset_coin, offset_value_coin
    Counter diamond;  // the same for diamonds
};
