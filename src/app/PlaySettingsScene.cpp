// The settings dialog's rows for numbers and spending, and the question before a large diamond
// spend.
#include "ConfirmSpend.h"
#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/SpendGuard.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "settings/PlaySettings.h"
#include "texts/AppLanguages.h"
#include "ui/DialogExtension.h"

namespace app {

// Child positions are relative to the PlayRows frame, which alone is moved by y. The rows start at
// 0, 84, 164 and 258; the last is 72 high, so it ends at 330, the height of the frame. Another row
// needs a taller frame.
void BuildPlaySettingsRows(engine::Transform* panel, float y) {
    using engine::Color;
    using engine::TextAnchor;
    const Color ink = Color::FromHex("#4A3020");
    engine::RectTransform* rows = build::Frame("PlayRows", panel, {0, y, 600, 330});
    // The component sits on the rows' own frame, and the handlers of the notation button and both
    // switches are bound to it.
    auto* play = rows->gameObject()->AddComponent<PlaySettings>();
    engine::Transform* r = rows->transform();

    build::Label("label", r, "Numbers", {50, 0, 170, 72}, 32, TextAnchor::MiddleLeft, "Comfortaa-Bold", ink);
    engine::Button* notation = build::TextButton("Notation", r, "ui_button_blue", "", {230, 0, 300, 72}, 26);
    // The button was made with an empty caption, and its text is handed to PlaySettings here. The
    // lookup relies on TextButton calling its text child "label"; the result is used unchecked, so
    // a rename there must be followed here.
    play->text_notation =
        engine::Ref<engine::Text>(notation->transform()->Find("label")->gameObject()->GetComponent<engine::Text>());
    build::OnClick(notation, play, &PlaySettings::InteractNotation);
    engine::Automation::NameObject("settings_notation", notation->gameObject());

    // One switch row as data. The two member pointers let a single loop bind each switch to its
    // own handler and fill its own mark field; name serves both as the object's name and as the
    // script name.
    struct Toggle {
        const char* label;
        float y;
        const char* name;
        void (PlaySettings::*handler)();
        engine::Ref<engine::Transform> PlaySettings::*mark;
    };
    const Toggle toggles[] = {
        {"Real-money purchases", 84, "settings_purchases", &PlaySettings::InteractPurchases,
         &PlaySettings::transform_check_purchases},
        {"Confirm diamond spends", 164, "settings_confirm_spend", &PlaySettings::InteractConfirm,
         &PlaySettings::transform_check_confirm},
    };
    for (const Toggle& t : toggles) {
        build::Label("label", r, t.label, {50, t.y, 360, 80}, 27, TextAnchor::MiddleLeft, "Comfortaa-Bold", ink);
        engine::Transform* off = nullptr;
        // The offset of 12 centres the 56-high switch on the 80-high label: in the row at 84 the
        // label spans 84 to 164 and the switch 96 to 152, both with their middle at 124.
        engine::Button* toggle = build::Switch(t.name, r, {418, t.y + 12, 112, 56}, &off);
        build::OnClick(toggle, play, t.handler);
        engine::Automation::NameObject(t.name, toggle->gameObject());
        // The transform that Switch hands back through its last argument is stored in the field
        // this row names.
        play->*t.mark = engine::Ref<engine::Transform>(off);
    }
    engine::Button* stats = build::TextButton("Statistics", r, "ui_button_orange", "Statistics", {170, 258, 260, 72}, 26);
    stats->onClick().AddListener([] { DialogExtension::EnableDialog(DialogEnum::DialogId::Statistics); });
    engine::Automation::NameObject("settings_statistics", stats->gameObject());
}

// The root stays inactive until the component's references are filled and is activated near the
// end. The child "ui" stays hidden, so the component is live while nothing is drawn.
void BuildConfirmSpend(engine::RectTransform* overlays) {
    using engine::Color;
    engine::GameObject* go = engine::GameObject::Create("ConfirmSpend", overlays->transform());
    go->SetActive(false);
    auto* confirm = go->AddComponent<ConfirmSpend>();
    engine::RectTransform* ui = build::Fill("ui", go->transform());
    ui->gameObject()->SetActive(false);
    confirm->transform_ui = engine::Ref<engine::Transform>(ui->transform());
    // The backdrop spans the whole 720 by 1280 layout and takes raycasts, so presses beside the
    // panel do not reach what lies behind the question.
    build::Tint("Backdrop", ui->transform(), {0, 0, 720, 1280}, Color::FromHex("#000000A0"))->SetRaycastTarget(true);
    engine::Transform* panel = build::Panel("Panel", ui->transform(), "ui_card", {100, 500, 520, 280})->transform();
    build::Panel("Diamond", panel, "ui_diamond", {40, 44, 72, 72}, false)->SetRaycastTarget(false);
    confirm->text_question = engine::Ref<engine::Text>(
        build::Label("Question", panel, "", {124, 30, 370, 100}, 30, engine::TextAnchor::MiddleLeft, "OpenSans-Bold"));
    engine::Button* yes = build::TextButton("Yes", panel, "ui_button_green", AppLanguages::Text_Confirm_Yes, {40, 160, 210, 88}, 30);
    engine::Button* no = build::TextButton("No", panel, "ui_button_red", AppLanguages::Text_Confirm_No, {270, 160, 210, 88}, 30);
    build::OnClick(yes, confirm, &ConfirmSpend::InteractYes);
    build::OnClick(no, confirm, &ConfirmSpend::InteractNo);
    engine::Automation::NameObject("confirm_spend_yes", yes->gameObject());
    engine::Automation::NameObject("confirm_spend_no", no->gameObject());
    go->SetActive(true);
    std::string error;
    // A failed load is only logged; the dialog stays built and its summary is still registered.
    if (!SpendGuard::Load({}, &error)) engine::LogError("Spending safeguard: " + error);
    engine::Automation::RegisterSummary("confirm_spend", [] {
        // The dialog is searched for at each request and no pointer is kept. When none is found
        // the entry is JSON null, not an object with empty values.
        auto* c = engine::FindObjectOfType<ConfirmSpend>(true);
        if (c == nullptr) return nlohmann::json();
        return nlohmann::json{{"shown", c->IsShown()}, {"diamonds", c->Diamonds()}, {"asked", c->Asked()},
                              {"threshold", SpendGuard::confirm_above}};
    });
}

}  // namespace app
