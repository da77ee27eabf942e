/*
 * Runs one enemy from set-up to death: it walks in under GameManager's control, starts swinging on
 * a timer once it touches the hero, takes hits and pays out gold. Contact stores the hero that
 * later attacks and the gold bonus use. Attack timing and animation are tied together, because
 * is_attacking is cleared by the callback at the end of the attack clip, so whatever stops that
 * clip early also affects the next swing.
 */
#include "battle/Enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GameManager.h"
#include "battle/HitFlash.h"
#include "battle/HpView.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/UserData.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "services/PoolEnums.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "ui/UIGame.h"

void Enemy::Init(const EnemyData& data) {
    PrepareHitFlash(render.get());
    enemyData = data;
    if (HpView* bar = hp_view.get()) {
        bar->DoFill(1.f, false);
        bar->Disable();
    }
    PlayAnimation(idle_animation_name, nullptr, false);
    InitParameter();
}

// Fills the combat stats from enemyData, scaled for the saved level, or level 1 without user data.
// With no AppManager the stats are scaled with an empty level-up bonus.
void Enemy::InitScaledParameter(bool boss) {
    const int level = UserData::Instance ? UserData::Instance->level_process : 1;
    ScaledEnemyStats s;
    if (AppManager* app = AppManager::FindInstance())
        s = boss ? app->ScaleBossEnemy(enemyData, level) : app->ScaleNormalEnemy(enemyData, level);
    else
        s = AppManager::ScaleEnemyStats(enemyData, EnemyStatsBonusLevelUp{}, 0, 1);
    _max_hp = s.max_hp;
    _def = s.def;
    _min_dmg = s.min_dmg;
    _max_dmg = s.max_dmg;
    _gold = s.gold;
    // Runs last because it copies _max_hp into _hp. The qualified name picks this class's version,
    // so a subclass's own InitParameter may call this method without recursing.
    Enemy::InitParameter();
}

void Enemy::InitParameter() {
    _hp = _max_hp;
    spd = enemyData.SpeedAttack;
    is_attacking = false;
    IsReady = true;
    isTouchPlayer = false;
    time_attack = 0.f;
    player_tag = "Player";
}

void Enemy::ReturnToPool() { engine::Destroy(gameObject()); }

void Enemy::SetPosition(engine::Vec2 position) {
    const engine::Vec3 p = transform()->position();
    // The z is kept, so moving the enemy in the plane does not change its depth.
    transform()->SetPosition({position.x, position.y, p.z});
}

engine::Vec2 Enemy::GetPosition() const { return transform()->position().xy(); }
engine::Transform* Enemy::GetTransform() const { return transform(); }

engine::Vec3 Enemy::GetPositionRender() const {
    if (engine::SpriteRenderer* r = render.get()) return r->transform()->position();
    return transform()->position();
}

int Enemy::GetDamage() const { return AppManager::GetEnemyDamage(_min_dmg, _max_dmg); }

void Enemy::OnContact(engine::GameObject* other) {
    if (!IsReady || other == nullptr || !other->CompareTag(player_tag)) return;
    Player* found = other->GetComponentInParent<Player>();
    player = engine::Ref<Player>(found);
    // The touch counts only if a Player was found on the tagged object or above it; Update does
    // not attack without it.
    isTouchPlayer = found != nullptr;
}

void Enemy::Update() {
    // The timer stands still during a swing, so the gap between two attacks is the clip length
    // plus spd. With spd 1.5 and a 0.5 second clip, hits land about every 2 seconds.
    if (!isTouchPlayer || is_attacking) return;
    time_attack += engine::Time::deltaTime();
    if (spd < time_attack) {
        time_attack = 0.f;
        is_attacking = true;
        Attack();
    }
}

void Enemy::Attack() {
    Player* hero = player.get();
    if (hero != nullptr) {
        if (Player::CURRENT_HP <= 0.f) {
            // No attack clip is started on a fallen hero, so its callback cannot clear the flag;
            // it has to be cleared here.
            is_attacking = false;
            PlayAnimation(idle_animation_name, nullptr, false);
            return;
        }
        const engine::Vec3 body = hero->GetPositionRender();
        const engine::Vec2 p{body.x + engine::Random::Range(-0.5f, 0.5f), body.y + engine::Random::Range(-0.5f, 0.5f)};
        GameManager* gm = GameManager::Instance();
        // A blocked swing shows the miss text and deals nothing, but the attack clip below still
        // plays.
        if (AppManager::IsEnemyAttackBlocked(Player::BLOCK_CHANGE.Value())) {
            if (gm) gm->InitDamageNumber(p, AppLanguages::Text_miss_damage, NumberKind::Miss);
        } else {
            const DamageHit hit = AppManager::GetEnemyHit(GetDamage(), hero->GetDef());
            hero->DoHit(hit.damage);
            if (gm) {
                const bool blocked = hit.kind == DamageKind::Block;
                gm->InitDamageNumber(p, blocked ? std::string(AppLanguages::Text_block_damage) : std::to_string(hit.damage),
                                     NumberKindOf(hit.kind, true));
                gm->InitFx(PoolEnums::PoolFxId::fx_hit, engine::Vec3{p.x, p.y, 0.f});
            }
        }
    }
    engine::Ref<Enemy> self(this);
    PlayAnimation(attack_animation_name, [self] {
        if (Enemy* e = self.get()) {
            // This frees Update to count towards the next swing.
            e->is_attacking = false;
            e->PlayAnimation(e->idle_animation_name, nullptr, false);
        }
    }, true);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Monster_Attack);
}

// Takes the damage off without clamping, so _hp may go below zero. Death is not decided here.
void Enemy::DoHit(int damage) {
    _hp -= damage;
    if (HpView* bar = hp_view.get()) bar->DoFill(_max_hp > 0 ? static_cast<float>(_hp) / static_cast<float>(_max_hp) : 0.f, true);
    // During a swing the hit clip is skipped: PlayAnimation would stop the attack routine, its
    // callback would never clear is_attacking, and the enemy would not strike again.
    if (!is_attacking) {
        engine::Ref<Enemy> self(this);
        PlayAnimation(hit_animation_name, [self] {
            if (Enemy* e = self.get()) e->PlayAnimation(e->idle_animation_name, nullptr, false);
        }, true);
        Flash();
    }
}

void Enemy::Flash() { PlayHitFlash(render.get()); }

void Enemy::DoDie() {
    if (GameManager* gm = GameManager::Instance()) gm->InitFx(PoolEnums::PoolFxId::fx_smoke, GetPositionRender());
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Dead);
}

void Enemy::DropGold() {
    Player* hero = player.get();
    // The hero is known only after contact; without one the bonus is zero and the plain gold is
    // paid.
    const float f = hero ? hero->GetValueEarnCoin() : 0.f;
    // The bonus is worked out in float as it always was (the same coins for every ordinary
    // stat) and added in double, so a stat too large for the drop to fit an int gives the
    // largest drop instead of an out-of-range conversion.
    const float bonus = f * static_cast<float>(_gold);
    // The bonus loses its fraction before it is added: 10 gold at 0.25 gives 2.5, cut to 2, for a
    // total of 12.
    const double total = static_cast<double>(_gold) + std::trunc(static_cast<double>(bonus));
    // An infinite factor times zero gold is NaN, and then _gold stays as it was. Otherwise the
    // raised sum replaces _gold, so a second call would start from the higher amount.
    if (!std::isnan(total))
        _gold = static_cast<int>(std::clamp(total, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    if (UserData::Instance) UserData::Instance->AddCoin(_gold);
    GameManager* gm = GameManager::Instance();
    UIGame* ui = UIGame::Instance();
    if (gm && ui) gm->InitFxCoin(_gold, GetPosition(), ui->GetGoldIconPosition().xy(), 15);
}

// Asking for the clip already being waited on does nothing, and the new callback is dropped.
// Another clip replaces the running one, whose callback then never runs.
void Enemy::PlayAnimation(const std::string& animation_name, std::function<void()> OnCompleted, bool is_check_end_animation) {
    if (animation_name == last_animation_play) return;
    if (handle_animation) StopRoutine(handle_animation);
    handle_animation = StartRoutine(AnimationRoutine(animation_name, std::move(OnCompleted), is_check_end_animation));
}

// The name and callback are taken by value because they must live in the coroutine across the
// wait.
engine::Routine Enemy::AnimationRoutine(std::string animation_name, std::function<void()> OnCompleted, bool is_check_end_animation) {
    last_animation_play = animation_name;
    float length = 0.f;
    if (engine::ClipPlayer* clips = animation_source.get()) {
        clips->Play(animation_name);
        length = clips->GetClipLength(animation_name);
    }
    if (is_check_end_animation) co_await engine::WaitSeconds{length};
    // Both are reset before the callback, since callbacks here start the next clip through
    // PlayAnimation, which would otherwise try to stop the very routine it is called from.
    last_animation_play.clear();
    handle_animation = {};
    if (OnCompleted) OnCompleted();
}

void Enemy::OnDestroy() {
    // Ends tweens still aimed at the renderer, so none goes on writing to it after the enemy is
    // gone.
    if (engine::SpriteRenderer* r = render.get()) engine::Tweens::Kill(r);
}
