/*
 * Shows a banner with a burst of stars when a level is gained. Announce stores the level and a
 * stat line, and Show runs at once if nothing covers the screen, otherwise from the first Update
 * that finds it clear. Update then times the banner from shown_at_, fades the stat line, shrinks
 * the panel and lets Hide turn the root off. One announcement can wait at a time, and a newer one
 * replaces it.
 */
#include "battle/LevelUpBanner.h"

#include <cmath>

#include "battle/GameManager.h"
#include "core/AppManager.h"
#include "core/GameConfig.h"
#include "core/TutorialManagerExtension.h"
#include "engine/GameObject.h"
#include "engine/GfxTweens.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"
#include "ui/Dialog.h"

namespace {

void SetActive(engine::Transform* t, bool on) {
    if (t != nullptr && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}

}  // namespace

bool LevelUpBanner::CanShow() {
    // Behind the black screen of a background change it would not be seen either.
    const GameManager* gm = GameManager::Instance();
    return !Dialog::IsEnabled && !TutorialManagerExtension::IsShowingMessage() && !(gm && gm->IsChangingBackground());
}

// Compares the gold of a default EnemyData at this level and at the one before, starting from the
// largest base drop. Level N is scaled by N - 1 steps, so level 5 compares 3 steps with 4. The
// result is empty when the whole-number gold did not grow, and Show then keeps the stat line
// invisible.
std::string LevelUpBanner::GrownStat(int level) {
    const AppManager* app = AppManager::FindInstance();
    if (app == nullptr || GameConfig::Instance == nullptr || level < 2) return {};
    const int gold0 = GameConfig::Instance->max_gold_drop;
    const EnemyStatsBonusLevelUp& bonus = app->EnemyStatsBonus();
    const int before = AppManager::ScaleEnemyStats(EnemyData{}, bonus, level - 2, gold0).gold;
    const int now = AppManager::ScaleEnemyStats(EnemyData{}, bonus, level - 1, gold0).gold;
    if (now <= before) return {};
    return FillText(AppLanguages::Text_level_up_gold, before, now);
}

void LevelUpBanner::Announce(int level, std::string grown) {
    waiting_level_ = level;
    waiting_stat_ = std::move(grown);
    if (CanShow()) Show();
}

void LevelUpBanner::Update() {
    if (waiting_level_ > 0) {
        if (CanShow()) Show();
        return;
    }
    if (!shown_) return;
    if (!CanShow()) {
        // A banner that gets covered while it is up is dropped, not queued again.
        Hide();
        return;
    }
    const float age = engine::Time::time() - shown_at_;
    if (stat_visible_ && age >= kPopSeconds + kStatSeconds) {
        stat_visible_ = false;
        if (engine::Text* s = stat.get()) engine::GfxTweens::Fade(s, 0.f, 0.2f);
    }
    if (age >= kPopSeconds + kHoldSeconds) {
        // Cleared before the closing tween so that this branch runs once. The callback tests it
        // again, since a new Show may have reopened the banner while the panel was shrinking.
        shown_ = false;
        engine::Transform* p = panel.get();
        if (p == nullptr) {
            Hide();
            return;
        }
        engine::Ref<LevelUpBanner> self(this);
        engine::Tweens::Scale(p, 0.f, kPopSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
            if (LevelUpBanner* b = self.get(); b && !b->shown_) b->Hide();
        });
    }
}

void LevelUpBanner::Show() {
    shown_level_ = waiting_level_;
    stat_text_ = std::move(waiting_stat_);
    // Zero means that nothing is waiting, which lets Update go on to the timing.
    waiting_level_ = 0;
    waiting_stat_.clear();
    title_text_ = FillText(AppLanguages::Text_level_up, shown_level_);
    shown_ = true;
    shown_at_ = engine::Time::time();
    if (engine::Text* t = title.get()) t->SetText(title_text_);
    stat_visible_ = !stat_text_.empty();
    if (engine::Text* s = stat.get()) {
        engine::Tweens::Kill(s);
        s->SetText(stat_text_);
        s->SetAlpha(stat_visible_ ? 1.f : 0.f);
    }
    SetActive(root.get(), true);
    if (engine::Transform* p = panel.get()) {
        // A closing tween may still be shrinking the panel and would work against the new one.
        engine::Tweens::Kill(p);
        p->SetLocalScale({0.2f, 0.2f, 1.f});
        engine::Tweens::Scale(p, 1.f, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
    Burst();
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Level_Up);
}

void LevelUpBanner::Hide() {
    shown_ = false;
    stat_visible_ = false;
    if (engine::Transform* p = panel.get()) engine::Tweens::Kill(p);
    SetActive(root.get(), false);
}

// The stars fly out from the banner's centre on evenly spread rays and fade; the glow swells
// behind the plate and fades with them.
void LevelUpBanner::Burst() {
    if (engine::Image* g = glow.get()) {
        // The fade is tied to the image and the scaling to its transform, so both are killed in
        // case the last burst is still running.
        engine::Tweens::Kill(g);
        engine::Tweens::Kill(g->transform());
        g->SetAlpha(0.9f);
        g->transform()->SetLocalScale({0.4f, 0.4f, 1.f});
        engine::Tweens::Scale(g->transform(), 1.6f, kBurstSeconds).SetEase(engine::Ease::OutCubic);
        // The delay and the fade take 0.4 and 0.6 of kBurstSeconds, so the glow goes out just as
        // it stops growing.
        engine::GfxTweens::Fade(g, 0.f, kBurstSeconds * 0.6f).SetDelay(kBurstSeconds * 0.4f);
    }
    const size_t n = stars.size();
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* star = stars[i].get();
        if (star == nullptr) continue;
        engine::Tweens::Kill(star);
        engine::Tweens::Kill(star->transform());
        // With 8 stars the rays are 45 degrees apart, and the quarter step turns the first one to
        // 11.25 degrees. An empty slot still counts in n and leaves a gap in the ring.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.25f) / static_cast<float>(n);
        // Every other star flies a little less far, so the burst reads as a ring of two sizes.
        const float reach = kBurstRadius * (i % 2 == 0 ? 1.f : 0.72f);
        // The 0.6 flattens the ring into an ellipse that is wider than it is high.
        const engine::Vec2 to{std::cos(angle) * reach, std::sin(angle) * reach * 0.6f};
        star->SetAnchoredPosition({0.f, 0.f});
        star->transform()->SetLocalScale({0.3f, 0.3f, 1.f});
        if (auto* image = star->gameObject()->GetComponent<engine::Image>()) {
            engine::Tweens::Kill(image);
            image->SetAlpha(1.f);
            engine::GfxTweens::Fade(image, 0.f, kBurstSeconds * 0.5f).SetDelay(kBurstSeconds * 0.5f);
        }
        engine::Ref<engine::RectTransform> ref(star);
        engine::Tweens::Float(
            star, [] { return 0.f; },
            [ref, to](float t) {
                if (engine::RectTransform* s = ref.get()) s->SetAnchoredPosition({to.x * t, to.y * t});
            },
            1.f, kBurstSeconds)
            .SetEase(engine::Ease::OutCubic);
        engine::Tweens::Scale(star->transform(), 1.f, kBurstSeconds * 0.5f).SetEase(engine::Ease::OutBack);
    }
}
