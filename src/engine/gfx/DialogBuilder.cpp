/*
 * Builds the common parts of a dialog: a dimming layer, a sliced frame, a title plate with its
 * text, and a close button. BuildDialog creates them through Placed, styles them from the shared
 * DialogLook, and returns pointers to them with the rectangle left for content. The caller fills
 * that rectangle and connects the button.
 */
#include "engine/DialogBuilder.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace engine {
namespace {
constexpr float kCanvasWidth = 720.f;

// Creates a named child at the given rectangle under parent and returns the new component, not the
// object.
template <class C>
C* Placed(const char* name, Transform* parent, Rect at) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(at.x, at.y, at.width, at.height);
    return rt->gameObject()->AddComponent<C>();
}
}  // namespace

const DialogLook& DefaultDialogLook() {
    static const DialogLook look;
    return look;
}

DialogParts BuildDialog(Transform* parent, Rect at, std::string title, const char* closeName, const char* frameName) {
    const DialogLook& look = DefaultDialogLook();
    DialogParts d;
    d.dim = Placed<Image>("Dim", parent, {0, 0, kCanvasWidth, 1280});
    d.dim->SetColor(look.dim);
    d.frame = Placed<Image>(frameName, parent, at);
    d.frame->SetSprite(look.frame);
    d.frame->SetType(ImageType::Sliced);
    Transform* f = d.frame->transform();
    const Rect plateAt{(at.width - look.titleWidth) * 0.5f, look.titleTop, look.titleWidth, look.titleHeight};
    auto* plate = Placed<Image>("TitlePlate", f, plateAt);
    plate->SetSprite(look.titlePlate);
    plate->SetType(ImageType::Sliced);
    plate->SetRaycastTarget(false);
    d.title = Placed<Text>("Title", plate->transform(), {0, 0, look.titleWidth, look.titleHeight - 8.f});
    d.title->SetText(std::move(title));
    d.title->SetFontSize(look.titleSize);
    d.title->SetMinFontSize(look.titleMinSize);
    d.title->SetWrap(false);
    d.title->SetAlignment(TextAnchor::MiddleCenter);
    d.title->SetFont(look.titleFont);
    const float c = look.closeSize;
    // Past the frame's corner, but never past the canvas's right edge.
    const float closeX = std::min(at.width - c + look.closeOverhang, kCanvasWidth - at.x - c - 4.f);
    auto* close = Placed<Image>(closeName, f, {closeX, -look.closeOverhang, c, c});
    close->SetSprite(look.close);
    d.close = close->gameObject()->AddComponent<Button>();
    const SliceInsets pad = d.frame->sprite() ? d.frame->sprite()->pad : SliceInsets{};
    // Content starts below both the frame's top inset and the title plate, whichever reaches
    // lower, with a gap of 4 after the plate.
    const float top = std::max(float(pad.t), plateAt.y + plateAt.height + 4.f);
    d.content = {float(pad.l), top, at.width - float(pad.l + pad.r), at.height - top - float(pad.b)};
    return d;
}

}  // namespace engine
