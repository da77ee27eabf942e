/*
 * Plays the hero's death clip and, when its end event arrives, posts the defeat with whether a
 * boss was in play, then has the director refresh the battle.
 */
#include "battle/PlayerDie.h"

#include "battle/AnimationHelper.h"
#include "battle/GameManager.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "services/ActionExtension.h"

void PlayerDie::Start() {
    animation = engine::Ref<AnimationHelper>(param->GetAnimationHelper());
    AnimationHelper* helper = animation.get();
    if (helper == nullptr) return;
    subscription_ = helper->OnEndAnimation.Add([this] { OnEndAnimation(); });
    helper->PlayAnimation(param->GetKeyDie(), 0);
}

void PlayerDie::End() {
    // Without this, the end of a later clip would report the defeat again.
    if (AnimationHelper* helper = animation.get()) helper->OnEndAnimation.Remove(subscription_);
}

void PlayerDie::OnEndAnimation() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    const Enemy* foe = gm->GetEnemy();
    ActionExtension::Post<ActionEnums::ActionID::HeroDefeated>(foe != nullptr && foe->IsBoss());
    gm->RefreshGame(true);
}
