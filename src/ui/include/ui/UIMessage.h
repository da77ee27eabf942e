#pragma once

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/Singleton.h"

// What the item card says: the item's name and level, one line per value (caption, value and
// the difference against the item equipped in that bag: `sign` > 0 better, < 0 worse, 0 none
// shown), and a line comparing the whole item with the equipped one.
struct ItemCardContent {
    struct Line {
        std::string caption;
        std::string value;
        std::string difference;
        int sign = 0;
    };
    std::string title;
    std::string level;
    std::string comparison;
    int comparison_sign = 0;
    std::vector<Line> lines;
};

// Three independent pop-ups of the game scene: the short message (about one second, a new one
// replaces it at once), the item information card (until closed) and the boss warning banner.
class UIMessage : public Singleton<UIMessage> {
public:
    // Short message.
    engine::Ref<engine::Transform> transform_ui_message;
    engine::Ref<engine::Transform> panel_message;
    engine::Ref<engine::Text> text_message;
    // Item information card.
    engine::Ref<engine::Transform> transform_ui_information;
    engine::Ref<engine::Transform> panel_information;
    engine::Ref<engine::Text> text_ability_message;
    engine::Ref<engine::Text> text_damage;
    engine::Ref<engine::Text> text_def;
    engine::Ref<engine::Text> text_block_change;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_hp;
    engine::Ref<engine::Image> icon_item;
    // The card's captioned form: title, comparison and rows of caption, value and difference
    // (as many rows as an item can have; those not needed are hidden and the panel shrinks).
    struct CardRow {
        engine::Ref<engine::Transform> root;
        engine::Ref<engine::Text> caption, value, difference;
    };
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_comparison;
    std::vector<CardRow> card_rows;
    // The panel's place at its tallest; its height follows the rows, its bottom edge stays.
    engine::Rect card_at{160.f, 420.f, 400.f, 300.f};
    float card_top_height = 150.f;   // the panel above the rows (icon, title, comparison)
    float card_row_height = 40.f;
    float card_bottom_margin = 16.f;
    engine::Color better_color = engine::Color::FromHex("#2E9B2E");
    engine::Color worse_color = engine::Color::FromHex("#C8322A");
    engine::Color neutral_color = engine::Color::FromHex("#5A3A1E");
    // Boss warning banner.
    engine::Ref<engine::Transform> transform_warning_boss;
    engine::Ref<engine::Transform> panel_warning_boss;

    void DisplayMessage(const std::string& message);
    // The card; kept as it is while it is already shown. block_change is a fraction.
    void DisplayMessage(const engine::Sprite* icon, int lvl, const std::string& ability, float block_change, int def,
                        int min_damage, int max_damage, int hp);
    // The captioned card; kept as it is while a card is already shown.
    void DisplayItemCard(const engine::Sprite* icon, const ItemCardContent& content);
    // Closes the card; asked while it pops in, it closes when the pop-in ends.
    void CloseMessage();
    void EnableWarningBoss();
    // True once the card has finished popping in, until CloseMessage.
    bool IsEnabledInformation() const { return is_enabled_information; }

protected:
    void OnCreated() override;

private:
    void FitMessagePlate();
    // Pops `panel` in, holds it `hold` seconds, pops it out and hides `root`.
    static void PopShortLived(engine::Transform* root, engine::Transform* panel, float hold);
    void PopInCard();

    bool is_enabled_information = false;
    bool is_popping_in = false;
    bool close_after_pop_in = false;
    float plate_base_height_ = 0.f;  // the message plate as built, and its text's inset in it
    float plate_inset_ = 0.f;
};
