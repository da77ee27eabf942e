#pragma once

#include <optional>
#include <string>

#include "core/GameIds.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "progression/PriceButton.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

// The board of one permanent upgrade sold level by level (a hero skill or a gear skill): level,
// name, description of the owned effect, the next level's value and price, the buy button and
// the maximum marker. The two kinds differ only in their record, texts, icon, saved entry and
// the event they post, which the subclasses supply.
class SupportProperty : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::Text> txt_lvl;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_description;
    engine::Ref<engine::Text> txt_price;
    engine::Ref<engine::Text> txt_next_value;
    engine::Ref<engine::Image> img_icon_currency;
    engine::Ref<engine::Button> buy_btn;
    engine::Ref<engine::Transform> transform_max;     // shown at the maximum level
    engine::Ref<engine::Transform> transform_unlock;  // shown below it: price and button
    engine::Ref<engine::Transform> transform_lock;    // unused

    // Reads the detail of `level` into value, currency and price.
    void RefreshData();
    // Redraws the texts and the currency icon.
    void RefreshStateUI();
    // The button is usable and the maximum marker hidden exactly below the maximum level.
    void RefreshStateBuy();
    // The buy button: pays the next level; the completion buys it.
    void InteractBuy();
    // Called once the price is paid: stores and saves the level, announces it, moves on.
    void OnBuyCompleted();

    int Level() const { return level; }  // the next level to buy (bought level + 1)
    float ValueAbility() const { return value_ability; }
    float PreviousValueAbility() const { return previous_value_ability; }
    Currency::CurrencyId CurrencyId() const { return currency_id; }
    int Price() const { return price; }
    bool IsMax() const { return IsMaxLevel(level); }

protected:
    struct LevelDetail {
        float value = 0.f;
        int currency_id = 0;
        int price = 0;
    };

    // Steps of binding a board, once the subclass holds its record.
    void Fill();

    virtual int Id() const = 0;
    virtual int SavedLevel() const = 0;
    virtual float SavedValue() const = 0;
    virtual std::optional<LevelDetail> Detail(int at_level) const = 0;
    virtual bool IsMaxLevel(int at_level) const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description(float value) const = 0;
    virtual std::string NextValue(float value) const = 0;
    virtual const engine::Sprite* Icon() const = 0;
    virtual engine::Image* IconImage() const = 0;
    // Writes the bought level into the player record (the base saves the file).
    virtual void Store(int bought_level, float value) = 0;
    // Tells the rest of the game what was bought.
    virtual void Announce() = 0;

    void Update() override;

    int level = 1;
    float value_ability = 0.f;
    PriceButton price_look_;
    float previous_value_ability = 0.f;
    Currency::CurrencyId currency_id = Currency::CurrencyId::Free;
    int price = 0;
};
