/*
 * Drives a health bar through one material value and shows or hides the bar's object.
 */
#include "battle/HpView.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace {
constexpr const char* kFill = "_FillAmount";
}

void HpView::Init() {}

float HpView::Fill() const {
    engine::SpriteRenderer* r = sprite_renderer.get();
    return r ? r->GetFloat(kFill) : 0.f;
}

void HpView::DoFill(float value, bool is_use_animation) {
    if (engine::SpriteRenderer* r = sprite_renderer.get()) {
        // A tween still running would go on writing towards its older value, so it is ended first.
        engine::Tweens::Complete(r, true);
        if (is_use_animation) {
            // The tween may outlast the renderer, hence the Ref tested in both callbacks.
            engine::Ref<engine::SpriteRenderer> bar(r);
            engine::Tweens::Float(
                r, [bar] { return bar ? bar->GetFloat(kFill) : 0.f; },
                [bar](float v) { if (bar) bar->SetFloat(kFill, v); }, value, 0.2f);
        } else {
            r->SetFloat(kFill, value);
        }
    }
    // Damage brings up a hidden bar by itself: a value of 0.8 enables it, while 1 leaves it
    // hidden.
    if (value < 1.f && !is_enabled_hp_bar) Enable();
}

void HpView::Enable() {
    is_enabled_hp_bar = true;
    if (engine::Transform* t = transform_hp_bar.get()) t->gameObject()->SetActive(true);
}

void HpView::Disable() {
    is_enabled_hp_bar = false;
    if (engine::Transform* t = transform_hp_bar.get()) t->gameObject()->SetActive(false);
}

void HpView::OnDestroy() {
    if (engine::SpriteRenderer* r = sprite_renderer.get()) engine::Tweens::Kill(r);
}
