/*
 * Builds a full-screen fake ad from engine objects and runs it to a single true or false result.
 * Show creates the canvas, backdrop, stage and bar, then attaches the component and hands it the
 * callback, the duration and references to the parts that change. Update counts remaining_ down,
 * redraws from it and reports true at zero; OnDestroy reports false if the callback is still held.
 * A filled finished_ thus also marks that no result has gone out yet.
 */
#include "StandInVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace platform {
namespace {

engine::RectTransform* Place(const char* name, engine::Transform* parent, float x, float y, float w, float h) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Place(x, y, w, h);
    return rt;
}

engine::Image* Picture(const char* name, engine::Transform* parent, const char* sprite, float x, float y, float w,
                       float h) {
    auto* img = Place(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    // Decoration stays out of hit testing, so presses on it can reach the backdrop behind.
    img->SetRaycastTarget(false);
    return img;
}

engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, float x, float y, float w,
                    float h, int size, const char* color) {
    auto* t = Place(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFont("Comfortaa-Bold");
    t->SetColor(engine::Color::FromHex(color));
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetWrap(true);
    return t;
}

}  // namespace

StandInVideo* StandInVideo::Show(bool rewarded, int seconds, std::function<void(bool)> finished) {
    engine::GameObject* root = engine::GameObject::Create("AdStandInVideo");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    engine::RectTransform* full = engine::RectTransform::Create("Screen", root->transform(), {720.f, 1280.f});
    full->Stretch();
    auto* back = full->gameObject()->AddComponent<engine::Image>();
    back->SetSprite("ui_white");
    back->SetColor(engine::Color::FromHex("#101522FF"));  // takes every press: the ad cannot be skipped
    engine::Transform* t = full->transform();

    Label("Tag", t, rewarded ? "Rewarded ad  -  development stand-in" : "Video ad  -  development stand-in", 40, 150,
          640, 50, 24, "#8FA3C8FF");
    // The "video": a sky-blue stage where a pack of gems bobs and a glow sweeps across.
    auto* frame = Picture("Stage", t, "ui_panel", 60, 260, 600, 560);
    frame->SetType(engine::ImageType::Sliced);
    engine::Image* stage = Picture("Sky", frame->transform(), "ui_white", 36, 36, 528, 488);
    stage->SetColor(engine::Color::FromHex("#7CC8F2FF"));
    engine::Image* shine = Picture("Shine", stage->transform(), "fx_glow", 0, 40, 260, 260);
    shine->SetColor(engine::Color::FromHex("#FFFFFF90"));
    engine::Image* actor = Picture("Actor", stage->transform(), "shop_gems_4", 144, 90, 240, 240);
    Label("Pitch", stage->transform(), "Tessary Gems!\nShine brighter than ever", 0, 350, 528, 130, 36, "#FFFFFFFF");

    auto* trough = Picture("Trough", t, "ui_bar_bg", 60, 860, 600, 36);
    trough->SetType(engine::ImageType::Sliced);
    engine::Image* fill = Picture("Fill", trough->transform(), "ui_bar_fill_yellow", 0, 0, 600, 36);
    fill->SetType(engine::ImageType::Sliced);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0.f);
    engine::Text* countdown = Label("Countdown", t, "", 60, 920, 600, 70, 40, "#FFFFFFFF");

    auto* self = root->AddComponent<StandInVideo>();
    self->finished_ = std::move(finished);
    // At least one second, because Update divides by duration_; a request for 0 or -3 runs for 1.
    self->duration_ = self->remaining_ = static_cast<float>(seconds > 0 ? seconds : 1);
    self->countdown_ = engine::Ref<engine::Text>(countdown);
    self->progress_ = engine::Ref<engine::Image>(fill);
    self->actor_ = engine::Ref<engine::RectTransform>(actor->gameObject()->GetComponent<engine::RectTransform>());
    self->shine_ = engine::Ref<engine::RectTransform>(shine->gameObject()->GetComponent<engine::RectTransform>());
    // Fills the empty label before the first Update; shown_seconds_ starts at -1, so this call is
    // not taken for a repeat.
    self->ShowSeconds(static_cast<int>(std::ceil(self->remaining_)));
    return self;
}

void StandInVideo::ShowSeconds(int seconds) {
    if (seconds == shown_seconds_) return;  // the text changes once a second, not every frame
    shown_seconds_ = seconds;
    if (engine::Text* t = countdown_.get()) t->SetText("Reward in " + std::to_string(seconds));
}

void StandInVideo::Update() {
    // Real time: a paused or slowed game does not stretch the ad.
    remaining_ -= engine::Time::unscaledDeltaTime();
    // Clamping keeps the last frame, where remaining_ may fall below zero, from filling the bar
    // past 1. With 5 s in all and 3 left, played is 0.4.
    const float played = 1.f - std::max(remaining_, 0.f) / duration_;
    if (engine::Image* p = progress_.get()) p->SetFillAmount(played);
    const float phase = (duration_ - remaining_) * 3.f;
    if (engine::RectTransform* a = actor_.get()) a->SetAnchoredPosition({144.f, 90.f + 18.f * std::sin(phase)});
    // Three sweeps per ad: at played 0.4 the product is 1.2, its fraction 0.2 and x 53.6. The 268
    // is the 528-wide stage less the 260-wide glow, so the glow stays within the stage.
    if (engine::RectTransform* s = shine_.get()) s->SetAnchoredPosition({std::fmod(played * 3.f, 1.f) * 268.f, 40.f});
    if (remaining_ > 0.f) {
        // Rounding up means 2.1 s left reads 3, and 0 is not shown while time remains.
        ShowSeconds(static_cast<int>(std::ceil(remaining_)));
        return;
    }
    // Emptied before Destroy, so OnDestroy finds nothing to call and cannot add a false after the
    // true. The explicit nullptr matters because a moved-from std::function is left in an
    // unspecified state.
    auto finished = std::move(finished_);
    finished_ = nullptr;
    engine::Destroy(gameObject());
    if (finished) finished(true);
}

void StandInVideo::OnDestroy() {
    if (!finished_) return;
    auto finished = std::move(finished_);
    finished_ = nullptr;
    finished(false);
}

}  // namespace platform
