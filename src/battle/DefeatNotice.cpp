/*
 * Tells the player what beat the hero, holds the message for a while, then shrinks it away. Show
 * writes the texts and starts the clock; Update watches that clock and starts the closing
 * animation once.
 */
#include "battle/DefeatNotice.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

std::string DefeatNotice::Word(bool by_boss, int kills_needed) {
    return FillText(by_boss ? AppLanguages::Text_defeat_boss : AppLanguages::Text_defeat_enemy, kills_needed);
}

std::string DefeatNotice::Hint(bool by_boss, float called_win_chance) {
    // Only a boss defeat with a known, poor forecast gets a hint. A negative chance means no
    // forecast, and 0.237 would be shown as 24.
    if (!by_boss || called_win_chance < 0.f || called_win_chance >= kPoorForecast) return {};
    return FillText(AppLanguages::Text_defeat_hint, static_cast<int>(std::lround(called_win_chance * 100.f)));
}

void DefeatNotice::Show(bool by_boss, int kills_needed, float called_win_chance) {
    word_text_ = Word(by_boss, kills_needed);
    hint_text_ = Hint(by_boss, called_win_chance);
    if (engine::Text* w = word.get()) w->SetText(word_text_);
    if (engine::Text* h = hint.get()) {
        h->SetText(hint_text_);
        if (h->gameObject()->activeSelf() == hint_text_.empty()) h->gameObject()->SetActive(!hint_text_.empty());
    }
    shown_ = true;
    shown_at_ = engine::Time::time();
    if (engine::Transform* p = panel.get()) {
        // A closing shrink may still be running from an earlier notice; it would fight the pop-in
        // over the same scale.
        engine::Tweens::Kill(p);
        p->SetLocalScale({0.6f, 0.6f, 1.f});
        engine::Tweens::Scale(p, 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    }
    if (engine::Transform* r = root.get(); r && !r->gameObject()->activeSelf()) r->gameObject()->SetActive(true);
}

void DefeatNotice::Update() {
    if (!shown_ || engine::Time::time() - shown_at_ < kHoldSeconds) return;
    shown_ = false;
    engine::Transform* p = panel.get();
    engine::Ref<DefeatNotice> self(this);
    auto hide = [self] {
        DefeatNotice* d = self.get();
        // If Show ran again during the shrink, shown_ is true once more and the new notice must
        // stay up.
        if (d == nullptr || d->shown_) return;
        if (engine::Transform* r = d->root.get(); r && r->gameObject()->activeSelf()) r->gameObject()->SetActive(false);
    };
    if (p == nullptr) {
        hide();
        return;
    }
    engine::Tweens::Scale(p, 0.f, kFadeSeconds).SetEase(engine::Ease::InBack).OnComplete(hide);
}
