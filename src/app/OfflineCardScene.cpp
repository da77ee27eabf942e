// The "While you were away" card of the game scene: a dim backdrop, the card with the time
// away and the coins, and its Collect button.
#include "GameScenes.h"
#include "OfflineCard.h"
#include "SceneBuild.h"

#include "engine/Automation.h"
#include "texts/AppLanguages.h"

namespace app {

// Builds the card under the given slot, with positions inside the panel relative to its 560 by 520
// frame. The rows are centred by equal margins, for example 30 + 500 + 30 = 560 for the texts and
// 150 + 260 + 150 for the button.
void BuildOfflineCard(engine::RectTransform* slot) {
    using engine::Color;
    using engine::TextAnchor;
    engine::GameObject* go = engine::GameObject::Create("OfflineCard", slot->transform());
    // Stays inactive until every reference below is set, because the component's creation step
    // runs on first activation.
    go->SetActive(false);
    auto* card = go->AddComponent<OfflineCard>();
    engine::RectTransform* ui = build::Fill("ui", go->transform());
    // Hidden separately from its parent: activating the parent at the end brings the component to
    // life while the card stays out of sight until Offer shows this root.
    ui->gameObject()->SetActive(false);
    card->transform_ui = engine::Ref<engine::Transform>(ui->transform());
    engine::Transform* root = ui->transform();
    // The backdrop takes the presses around the card: Collect is the way on (the card has no
    // close button).
    const build::DialogParts dialog = build::Dialog(root, {80, 360, 560, 520}, AppLanguages::Text_Offline_Title, "Close");
    dialog.close->gameObject()->SetActive(false);
    engine::Transform* panel = dialog.frame->transform();
    const Color ink = Color::FromHex("#4A3020");
    // Created empty, like the coin amount and the note; Offer writes the texts each time it opens
    // the card.
    card->text_time = engine::Ref<engine::Text>(build::Label("Time", panel, "", {30, 80, 500, 50}, 28,
                                                             TextAnchor::MiddleCenter, "OpenSans-Bold", ink));
    build::Label("Earned", panel, AppLanguages::Text_Offline_Earned, {30, 140, 500, 44}, 26, TextAnchor::MiddleCenter,
                 "OpenSans-Regular", ink);
    // The icon spans x 130 to 226 and the amount starts at 240, left aligned, so a longer number
    // grows away from the icon.
    engine::Image* coin = build::Panel("Coin", panel, "ui_coin", {130, 200, 96, 96}, false);
    coin->SetRaycastTarget(false);
    card->coin_icon = engine::Ref<engine::Transform>(coin->transform());
    card->text_coins = engine::Ref<engine::Text>(build::Label("Coins", panel, "", {240, 200, 260, 96}, 48,
                                                              TextAnchor::MiddleLeft, "Comfortaa-Bold",
                                                              Color::FromHex("#B8860B")));
    // Remains blank unless the absence reached the cap on paid time.
    card->text_note = engine::Ref<engine::Text>(build::Label("Note", panel, "", {30, 306, 500, 40}, 22,
                                                             TextAnchor::MiddleCenter, "OpenSans-Regular", ink));

    engine::Image* plate = build::Panel("Collect", panel, "ui_button_green", {150, 380, 260, 88});
    auto* collect = plate->gameObject()->AddComponent<engine::Button>();
    // The label covers the whole plate, so it must not take the presses meant for the button
    // beneath it.
    build::Label("label", plate->transform(), AppLanguages::Text_Offline_Collect, {0, 0, 260, 88}, 32)
        ->SetRaycastTarget(false);
    // The listener holds a Ref and checks it on each press instead of keeping the raw pointer.
    engine::Ref<OfflineCard> ref(card);
    collect->onClick().AddListener([ref] {
        if (OfflineCard* c = ref.get()) c->InteractCollect();
    });
    engine::Automation::NameObject("offline_collect", collect->gameObject());
    go->SetActive(true);

    // The card is looked up whenever the summary is asked for, giving a null value when there is
    // none. Seconds and coins keep describing the last offer after the card closes, while
    // collected is the running total.
    engine::Automation::RegisterSummary("offline", [] {
        OfflineCard* c = OfflineCard::Instance();
        if (c == nullptr) return nlohmann::json();
        return nlohmann::json{{"shown", c->IsShown()},
                              {"seconds", static_cast<long long>(c->SecondsShown())},
                              {"coins", c->CoinsShown()},
                              {"collected", c->CoinsCollected()}};
    });
}

}  // namespace app
