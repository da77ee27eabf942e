/*
 * Keeps a health bar in step with the current enemy while it is a boss with health left, by
 * polling after the frame's updates. The last boss and numbers drawn are remembered, so widgets
 * are written only on a change.
 */
#include "battle/BossHpBar.h"

#include <algorithm>
#include <string>

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void BossHpBar::LateUpdate() {
    const GameManager* gm = GameManager::Instance();
    const Enemy* boss = gm ? gm->GetEnemy() : nullptr;
    if (boss != nullptr && (!boss->IsBoss() || boss->IsEmptyHP())) boss = nullptr;
    const bool show = boss != nullptr;
    if (show != shown_) {
        shown_ = show;
        if (engine::Transform* r = root.get()) r->gameObject()->SetActive(show);
    }
    if (!show) {
        boss_ = nullptr;
        return;
    }
    if (boss != boss_) {
        boss_ = boss;
        // -1 marks nothing as drawn, so a new boss standing at the same 500 / 500 still gets its
        // bar filled.
        shown_hp_ = shown_max_ = -1;
        if (engine::Text* n = name.get()) n->SetText(boss->display_name);
    }
    if (boss->Hp() == shown_hp_ && boss->MaxHp() == shown_max_) return;
    shown_hp_ = boss->Hp();
    shown_max_ = boss->MaxHp();
    const float f = shown_max_ > 0 ? static_cast<float>(shown_hp_) / static_cast<float>(shown_max_) : 0.f;
    // Hp can be below zero after a heavy hit, hence the clamp.
    if (engine::Image* i = fill.get()) i->SetFillAmount(std::clamp(f, 0.f, 1.f));
    if (engine::Text* t = hp.get()) t->SetText(std::to_string(shown_hp_) + " / " + std::to_string(shown_max_));
}
