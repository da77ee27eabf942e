#pragma once

// Small builders the scene files share: canvas panels, labels and round buttons placed in the
// canvas pixels of the game screen (720x1280, origin top-left).
#include <algorithm>
#include <string>

#include "engine/Button.h"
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

// The one look of the game's dialogs: the dimmed screen behind, the framed window, its title
// plate across the top edge, and the close button on the top-right corner.
struct DialogLook {
    const char* frame = "ui_dialog";
    const char* titlePlate = "ui_dialog_title";
    float titleWidth = 320.f, titleHeight = 80.f;
    float titleTop = -34.f;  // from the frame's top edge
    int titleSize = 34;
    const char* titleFont = "Comfortaa-Bold";
    const char* close = "ui_button_close";
    float closeSize = 72.f;
    float closeOverhang = 16.f;  // how far the close button reaches past the frame's corner
    engine::Color dim = engine::Color::FromHex("#000000A0");
    // Text written on the frame's cream centre (a Label's default white is for coloured plates).
    engine::Color ink = engine::Color::FromHex("#4A3020");
};
inline const DialogLook& Look() {
    static const DialogLook look;
    return look;
}

// What Dialog builds: the frame (children placed in its rectangle), the title, the close
// button, and the part of the frame where content goes (clear of the rim, the corner studs and
// the title plate).
struct DialogParts {
    engine::Image* dim = nullptr;
    engine::Image* frame = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
    engine::Rect content;
};

// A dialog under `parent` (a full-canvas rectangle): the dim takes every press outside the
// frame, so nothing behind reacts while it is open. `closeName` names the close button's object.
inline DialogParts Dialog(engine::Transform* parent, engine::Rect at, std::string title, const char* closeName) {
    const DialogLook& look = Look();
    DialogParts d;
    d.dim = Frame("Dim", parent, {0, 0, 720, 1280})->gameObject()->AddComponent<engine::Image>();
    d.dim->SetColor(look.dim);
    d.frame = Frame("Frame", parent, at)->gameObject()->AddComponent<engine::Image>();
    d.frame->SetSprite(look.frame);
    d.frame->SetType(engine::ImageType::Sliced);
    engine::Transform* f = d.frame->transform();
    const engine::Rect plateAt{(at.width - look.titleWidth) * 0.5f, look.titleTop, look.titleWidth, look.titleHeight};
    auto* plate = Frame("TitlePlate", f, plateAt)->gameObject()->AddComponent<engine::Image>();
    plate->SetSprite(look.titlePlate);
    plate->SetType(engine::ImageType::Sliced);
    plate->SetRaycastTarget(false);
    d.title = Frame("Title", plate->transform(), {0, 0, look.titleWidth, look.titleHeight - 8.f})
                  ->gameObject()
                  ->AddComponent<engine::Text>();
    d.title->SetText(std::move(title));
    d.title->SetFontSize(look.titleSize);
    d.title->SetMinFontSize(kMinBodyFontSize);
    d.title->SetWrap(false);
    d.title->SetAlignment(engine::TextAnchor::MiddleCenter);
    d.title->SetFont(look.titleFont);
    const float c = look.closeSize;
    // Past the frame's corner, but never past the canvas's right edge.
    const float closeX = std::min(at.width - c + look.closeOverhang, 720.f - at.x - c - 4.f);
    auto* close = Frame(closeName, f, {closeX, -look.closeOverhang, c, c})
                      ->gameObject()
                      ->AddComponent<engine::Image>();
    close->SetSprite(look.close);
    d.close = close->gameObject()->AddComponent<engine::Button>();
    const engine::SliceInsets pad = d.frame->sprite() ? d.frame->sprite()->pad : engine::SliceInsets{};
    const float top = std::max(float(pad.t), plateAt.y + plateAt.height + 4.f);
    d.content = {float(pad.l), top, at.width - float(pad.l + pad.r), at.height - top - float(pad.b)};
    return d;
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
