/*
 * Builds and animates a waiting overlay: a dim layer over the parent, a spinner and a line of
 * text. Build creates the objects and connects them through references, Update then advances the
 * spinner each frame, and WaittingLabel changes the text.
 */
#include "net/WaittingCellView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"

engine::GameObject* WaittingCellView::Build(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* cell = engine::RectTransform::Create(name, parent);
    // Zero offsets on the four sides make the cell fill its parent.
    cell->Stretch(0, 0, 0, 0);
    auto* dim = cell->gameObject()->AddComponent<engine::Image>();
    dim->SetColor({0.f, 0.f, 0.f, kDimAlpha});
    auto* view = cell->gameObject()->AddComponent<WaittingCellView>();
    view->dim = engine::Ref<engine::Image>(dim);

    engine::RectTransform* spin = engine::RectTransform::Create("Spinner", cell->transform(), {96.f, 96.f});
    spin->SetAnchoredPosition({0.f, -40.f});  // canvas y points down: above the middle
    auto* spinner = spin->gameObject()->AddComponent<engine::Image>();
    spinner->SetColor({1.f, 1.f, 1.f, 0.9f});
    spinner->SetFillMethod(engine::FillMethod::Radial360);
    // Starts empty, and Update then fills the circle from the spin phase.
    spinner->SetFillAmount(0.f);
    spinner->SetRaycastTarget(false);
    view->spinner = engine::Ref<engine::Image>(spinner);

    engine::RectTransform* content = engine::RectTransform::Create("Content", cell->transform());
    content->Stretch(0, 0, 0, 0);
    engine::RectTransform* textRect = engine::RectTransform::Create("Text", content->transform(), {600.f, 120.f});
    textRect->SetAnchoredPosition({0.f, 60.f});  // below the spinner
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetAlignment(engine::TextAnchor::UpperCenter);
    text->SetWrap(true);
    text->SetColor({1.f, 1.f, 1.f, 1.f});
    // The label component sits on the text object itself, so code that wants to change the message
    // has to look for it there and not on the cell.
    auto* label = textRect->gameObject()->AddComponent<WaittingLabel>();
    label->label = engine::Ref<engine::Text>(text);
    return cell->gameObject();
}

void WaittingCellView::Update() {
    // Unscaled: the overlay keeps turning while the game is paused by a time scale of 0.
    spinPhase = std::fmod(spinPhase + engine::Time::unscaledDeltaTime() / kSpinSeconds, 1.f);
    // The image may be gone or not yet assigned, so the reference is checked on every frame.
    if (engine::Image* s = spinner.get()) s->SetFillAmount(spinPhase);
}

void WaittingLabel::SetText(const std::string& text) {
    // The text is remembered even when there is no Text component to show it.
    text_ = text;
    if (engine::Text* t = label.get()) t->SetText(text);
}
