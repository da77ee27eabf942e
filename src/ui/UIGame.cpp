/*
 * Runs the full-screen fades and answers where things are in the interface. Fades go through
 * FadeTo, which holds one tween on image_transition and calls an action at its end. Position and
 * state queries are handed to the panel concerned, and a missing panel gives a default vector or
 * false.
 */
#include "ui/UIGame.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "ui/PlayPanel.h"
#include "ui/UITop.h"

void UIGame::FadeTo(float alpha, std::function<void()> done) {
    engine::Image* fade = image_transition.get();
    if (fade == nullptr) {
        // Without a fade image the action runs at once, so a scene change does not hang on a
        // missing picture.
        if (done) done();
        return;
    }
    fade->gameObject()->SetActive(true);
    // A fade still running is finished first, so its action is not lost (a restart asked for
    // during a background change still restarts); the fade back it may start is dropped.
    engine::Tweens::Complete(fade, true);
    engine::Tweens::Kill(fade);
    // The tween's functions hold a Ref and test it, since the image may be destroyed during the
    // fade.
    engine::Ref<engine::Image> image(fade);
    engine::Tweens::Float(
        fade, [image] { return image ? image->alpha() : 0.f; },
        [image](float v) { if (image) image->SetAlpha(v); }, alpha, kFadeSeconds)
        .SetEase(engine::Ease::Flash)
        .OnComplete(std::move(done));
}

// Fades to full, runs the action while the screen is covered, then fades back. The Ref is needed
// because the action may destroy this object, in which case the fade back is skipped.
void UIGame::DoTransition(std::function<void()> on_started) {
    engine::Ref<UIGame> self(this);
    FadeTo(1.f, [self, on_started = std::move(on_started)] {
        if (on_started) on_started();
        if (UIGame* ui = self.get()) ui->FadeTo(0.f, {});
    });
}

// No fade back follows: the screen stays covered until another fade is asked for.
void UIGame::DoBlackScreen(std::function<void()> onCompleted) { FadeTo(1.f, std::move(onCompleted)); }

engine::Vec3 UIGame::GetDiamondIconPosition() const {
    UITop* top = ui_top.get();
    return top ? top->GetDiamondIconPosition() : engine::Vec3{};
}

engine::Vec3 UIGame::GetGoldIconPosition() const {
    UITop* top = ui_top.get();
    return top ? top->GetGoldIconPosition() : engine::Vec3{};
}

bool UIGame::IsBossEnabled() const {
    PlayPanel* play = ui_play.get();
    return play && play->IsBossEnabled();
}

engine::Vec3 UIGame::GetPositionIconBoss() const {
    PlayPanel* play = ui_play.get();
    return play ? play->GetPositionIconBoss() : engine::Vec3{};
}

engine::Vec3 UIGame::GetPositionCraftBox() const {
    const CraftBoxPanel* bottom = Bottom();
    return bottom ? bottom->GetPositionCraftBox() : engine::Vec3{};
}

bool UIGame::IsHaveCraftItemAvailable() const {
    const CraftBoxPanel* bottom = Bottom();
    return bottom && bottom->IsHaveItemCraftAvailable();
}

engine::Vec3 UIGame::GetBagEquipmentPosition(TabInventoryId tab_id) const {
    const EquipmentBagsPanel* mid = Mid();
    return mid ? mid->GetBagPosition(tab_id) : engine::Vec3{};
}
