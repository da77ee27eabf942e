/*
 * Runs one attack through the events of its clip: a sound at the start, the hit at the action
 * frame, a decision at the end. Start subscribes the handlers and End must remove them, since they
 * capture this object.
 */
#include "battle/PlayerAttack.h"

#include "battle/AnimationHelper.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "services/SoundManagerExtension.h"

void PlayerAttack::Start() {
    animator = engine::Ref<AnimationHelper>(param->GetAnimationHelper());
    enemy = engine::Ref<Enemy>(param->GetTargetEnemy());
    AnimationHelper* helper = animator.get();
    if (helper == nullptr) return;
    helper->SetSpeed(Player::SPD.Value());
    sub_start_ = helper->OnStartAnimation.Add([this] { OnStartAnimation(); });
    sub_end_ = helper->OnEndAnimation.Add([this] { OnEndAnimation(); });
    sub_action_ = helper->OnActionAnimation.Add([this] { OnActionAnimation(); });
    // Played after subscribing, so an event raised right away still finds its handler.
    helper->PlayAnimation(param->GetKeyAttack(), 0);
}

void PlayerAttack::End() {
    if (AnimationHelper* helper = animator.get()) {
        helper->OnStartAnimation.Remove(sub_start_);
        helper->OnEndAnimation.Remove(sub_end_);
        helper->OnActionAnimation.Remove(sub_action_);
        // Other states play their clips on the same helper and must not inherit the attack speed.
        helper->SetSpeed(1.f);
    }
}

void PlayerAttack::OnStartAnimation() { SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Sword_Woosh); }

void PlayerAttack::OnActionAnimation() { param->HitBox(); }

void PlayerAttack::OnEndAnimation() {
    // A removed (destroyed) target counts as dead.
    Enemy* target = enemy.get();
    // A target with 1 hit point left keeps this state active; at 0 the hero walks on.
    if (target != nullptr && !target->IsEmptyHP()) return;
    if (GameManager* gm = GameManager::Instance()) gm->SetStateMove(true);
    param->SwitchState(Player::PlayerState::WALK);
}
