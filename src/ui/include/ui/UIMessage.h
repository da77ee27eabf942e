#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/Singleton.h"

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
    // Boss warning banner.
    engine::Ref<engine::Transform> transform_warning_boss;
    engine::Ref<engine::Transform> panel_warning_boss;

    void DisplayMessage(const std::string& message);
    // The card; kept as it is while it is already shown. block_change is a fraction.
    void DisplayMessage(const engine::Sprite* icon, int lvl, const std::string& ability, float block_change, int def,
                        int min_damage, int max_damage, int hp);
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

    bool is_enabled_information = false;
    bool is_popping_in = false;
    bool close_after_pop_in = false;
    float plate_base_height_ = 0.f;  // the message plate as built, and its text's inset in it
    float plate_inset_ = 0.f;
};
