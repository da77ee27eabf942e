#pragma once

// Small builders the scene files share: canvas panels, labels and round buttons placed in the
// canvas pixels of the game screen (720x1280, origin top-left).
#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/DialogBuilder.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/Text.h"

namespace app::build {

// An empty rectangle (a slot that holds other elements).
inline engine::RectTransform* Frame(const char* name, engine::Transform* parent, engine::Rect at) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Place(at.x, at.y, at.width, at.height);
    return rt;
}

// A rectangle filling its parent.
inline engine::RectTransform* Fill(const char* name, engine::Transform* parent) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

inline engine::Image* Panel(const char* name, engine::Transform* parent, const char* sprite, engine::Rect at,
                            bool sliced = true) {
    engine::Image* img = Frame(name, parent, at)->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    if (sliced) img->SetType(engine::ImageType::Sliced);
    return img;
}

// A plain tinted rectangle.
inline engine::Image* Tint(const char* name, engine::Transform* parent, engine::Rect at, engine::Color color) {
    // A plain filled rectangle: a white sprite stretched over the area and tinted draws the same
    // pixels, at many times the software renderer's cost for large areas (a full-screen
    // backdrop cost more than everything else of its frame).
    engine::Image* img = Frame(name, parent, at)->gameObject()->AddComponent<engine::Image>();
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

inline engine::Text* Label(const char* name, engine::Transform* parent, std::string text, engine::Rect at, int size,
                           engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                           const char* font = "Comfortaa-Bold", engine::Color color = engine::Color::White()) {
    engine::Text* t = Frame(name, parent, at)->gameObject()->AddComponent<engine::Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetAlignment(anchor);
    t->SetFont(font);
    t->SetColor(color);
    return t;
}

// The smallest sizes text may shrink to when fitting its box: body text and captions.
constexpr int kMinBodyFontSize = 24;
constexpr int kMinCaptionFontSize = 22;

// Every dialog of the game is built by engine::BuildDialog (one look: dim, frame, title plate,
// close button); these names keep the scene files short.
using DialogLook = engine::DialogLook;
using DialogParts = engine::DialogParts;
inline const DialogLook& Look() { return engine::DefaultDialogLook(); }
inline DialogParts Dialog(engine::Transform* parent, engine::Rect at, std::string title, const char* closeName) {
    return engine::BuildDialog(parent, at, std::move(title), closeName);
}

// A round bottom-bar button with its icon.
inline engine::Button* IconButton(const char* name, engine::Transform* parent, const char* icon, engine::Rect at) {
    engine::Image* plate = Panel(name, parent, "ui_button_round", at, false);
    auto* button = plate->gameObject()->AddComponent<engine::Button>();
    const float inset = at.width * 0.18f;
    Panel("icon", plate->transform(), icon, {inset, inset, at.width - 2 * inset, at.height - 2 * inset}, false)
        ->SetRaycastTarget(false);
    return button;
}

// A click on `button` calls `method` of `target` while the target lives.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    button->onClick().AddListener([ref, method] {
        if (T* t = ref.get()) (t->*method)();
    });
}

// A switch: the "on" plate, with the "off" plate laid over it as the off mark.
inline engine::Button* Switch(const char* name, engine::Transform* parent, engine::Rect at, engine::Transform** off_mark) {
    engine::Image* plate = Panel(name, parent, "ui_toggle_on", at, false);
    auto* button = plate->gameObject()->AddComponent<engine::Button>();
    engine::Image* off = Panel("off", plate->transform(), "ui_toggle_off", {0, 0, at.width, at.height}, false);
    off->SetRaycastTarget(false);
    *off_mark = off->transform();
    return button;
}

// A plate with a centred label that is a button.
inline engine::Button* TextButton(const char* name, engine::Transform* parent, const char* sprite, std::string label,
                                  engine::Rect at, int size = 26) {
    engine::Image* plate = Panel(name, parent, sprite, at);
    auto* button = plate->gameObject()->AddComponent<engine::Button>();
    Label("label", plate->transform(), std::move(label), {0, 0, at.width, at.height}, size)->SetRaycastTarget(false);
    return button;
}

}  // namespace app::build
