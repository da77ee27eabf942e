/*
 * Builds the purchase panel from engine objects and turns whatever ends it into one call of the
 * given callback. Show creates the canvas, the dimming image, the panel with its texts and the two
 * buttons, then attaches the component and stores the callback in it. Both buttons lead to Answer,
 * and destruction leads to OnDestroy. These two share answered_: each empties it before calling,
 * and an empty answered_ means the question is settled.
 */
#include "StoreConfirmation.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace platform {
namespace {

engine::RectTransform* Place(const char* name, engine::Transform* parent, float x, float y, float w, float h) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Place(x, y, w, h);
    return rt;
}

engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, float x, float y, float w,
                    float h, int size, engine::Color color, const char* font = "Comfortaa-Bold") {
    auto* t = Place(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFont(font);
    t->SetColor(color);
    t->SetWrap(true);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

engine::Button* ButtonWithLabel(const char* name, engine::Transform* parent, const char* sprite, const char* text,
                                float x, float y) {
    auto* img = Place(name, parent, x, y, 200, 84)->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    img->SetType(engine::ImageType::Sliced);
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    Label("Label", img->transform(), text, 0, 0, 200, 76, 32, engine::Color::White());
    return button;
}

}  // namespace

StoreConfirmation* StoreConfirmation::Show(const std::string& title, const std::string& price,
                                           std::function<void(bool)> answered) {
    engine::GameObject* root = engine::GameObject::Create("StoreConfirmation");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    engine::RectTransform* full = engine::RectTransform::Create("Dim", root->transform(), {720.f, 1280.f});
    full->Stretch();
    auto* dim = full->gameObject()->AddComponent<engine::Image>();
    dim->SetSprite("ui_white");
    dim->SetColor(engine::Color::FromHex("#000000A0"));  // takes the pointer: nothing under it reacts

    auto* panel = Place("Panel", full->transform(), 110, 410, 500, 440)->gameObject()->AddComponent<engine::Image>();
    panel->SetSprite("ui_dialog");
    panel->SetType(engine::ImageType::Sliced);
    engine::Transform* p = panel->transform();
    const engine::Color ink = engine::Color::FromHex("#5A3A22FF");
    // The ribbon is centred on the 500 wide panel (60 + 380 + 60) and spans -28 to 56, which
    // leaves 20 before Question at 76.
    auto* ribbon = Place("Ribbon", p, 60, -28, 380, 84)->gameObject()->AddComponent<engine::Image>();
    ribbon->SetSprite("ui_dialog_title");
    ribbon->SetType(engine::ImageType::Sliced);
    Label("Caption", ribbon->transform(), "Store", 0, 0, 380, 76, 34, engine::Color::White());
    Label("Question", p, "Confirm your purchase", 40, 76, 420, 50, 26, ink, "OpenSans-Bold");
    Label("Product", p, title, 40, 130, 420, 80, 34, ink);
    Label("Price", p, price, 40, 210, 420, 60, 44, engine::Color::FromHex("#2E8B2EFF"));

    // With 200 wide buttons, 36 to 236 and 264 to 464 leave equal margins of 36 on the panel and a
    // gap of 28.
    engine::Button* buy = ButtonWithLabel("store_buy", p, "ui_button_green", "Buy", 36, 282);
    engine::Button* cancel = ButtonWithLabel("store_cancel", p, "ui_button_red", "Cancel", 264, 282);

    auto* self = root->AddComponent<StoreConfirmation>();
    self->answered_ = std::move(answered);
    // The listeners hold a Ref and test it at each click, so a click that finds the component gone
    // does nothing.
    engine::Ref<StoreConfirmation> ref(self);
    buy->onClick().AddListener([ref] {
        if (StoreConfirmation* c = ref.get()) c->Answer(true);
    });
    cancel->onClick().AddListener([ref] {
        if (StoreConfirmation* c = ref.get()) c->Answer(false);
    });
    return self;
}

void StoreConfirmation::Answer(bool bought) {
    if (!answered_) return;
    // Moved to a local and cleared before Destroy, so that the OnDestroy that follows finds
    // nothing to answer and cannot add a false after a true. The callback then runs from the local
    // and needs nothing of this object.
    auto answered = std::move(answered_);
    answered_ = nullptr;
    engine::Destroy(gameObject());
    answered(bought);
}

void StoreConfirmation::OnDestroy() {
    if (!answered_) return;
    auto answered = std::move(answered_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
    // tests of answered_.
    answered_ = nullptr;
    answered(false);
}

}  // namespace platform
