#pragma once

#include <functional>
#include <string>

#include "battle/IEnemies.h"
#include "core/GameRecords.h"
#include "engine/BoxTrigger2D.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class HpView;
class Player;
namespace engine {
class SpriteRenderer;
class ClipPlayer;
class GameObject;
}

// The enemy facing the hero: stats scaled from its record by the player's level, an attack
// timer that runs while it touches the hero, hit and death reactions and its gold drop.
class Enemy : public engine::Component, public IEnemies, public engine::TriggerListener {
public:
    // Template data.
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<HpView> hp_view;
    engine::Ref<engine::ClipPlayer> animation_source;
    std::string idle_animation_name = "idle";
    std::string hit_animation_name = "hit";
    std::string attack_animation_name = "attack";
    // The name the boss bar shows ("Ogre"); empty for enemies without one.
    std::string display_name;

    void Init(const EnemyData& data) override;
    void ReturnToPool() override;
    void SetPosition(engine::Vec2 position) override;
    engine::Vec2 GetPosition() const override;
    engine::Transform* GetTransform() const override;

    void DoHit(int damage);
    virtual void DoDie();
    bool IsEmptyHP() const { return _hp <= 0; }
    virtual bool IsBoss() const { return false; }
    int GetDamage() const;
    int GetDef() const { return _def; }
    float GetBlockChange() const { return enemyData.BlockChance; }
    engine::Vec3 GetPositionRender() const;

    // Contact of the enemy's trigger area (wired by the template).
    void OnContact(engine::GameObject* other);
    void OnTriggerEnter2D(const engine::TriggerContact& contact) override { OnContact(contact.other); }

    // Read access for tests and the summary.
    int Hp() const { return _hp; }
    int MaxHp() const { return _max_hp; }
    int MinDamage() const { return _min_dmg; }
    int MaxDamage() const { return _max_dmg; }
    int Gold() const { return _gold; }
    bool IsAttacking() const { return is_attacking; }
    bool IsTouchPlayer() const { return isTouchPlayer; }
    const std::string& LastAnimation() const { return last_animation_play; }
    const EnemyData& Data() const { return enemyData; }

protected:
    virtual void InitParameter();
    // Sets the scaled values for the saved level through the boss or the normal scaling (the
    // record's own values without game data), then runs InitParameter's common part.
    void InitScaledParameter(bool boss);
    void DropGold();
    void Update() override;
    void OnDestroy() override;

    // Scaled values, set by the subclass's InitParameter.
    int _max_hp = 0, _hp = 0, _min_dmg = 0, _max_dmg = 0, _def = 0, _gold = 0;
    EnemyData enemyData;

private:
    void Attack();
    void Flash();
    void PlayAnimation(const std::string& animation_name, std::function<void()> OnCompleted, bool is_check_end_animation);
    engine::Routine AnimationRoutine(std::string animation_name, std::function<void()> OnCompleted, bool is_check_end_animation);

    std::string last_animation_play;
    engine::RoutineHandle handle_animation{};
    float time_attack = 0.f;
    float spd = 0.f;
    bool IsReady = false;
    bool isTouchPlayer = false;
    bool is_attacking = false;
    std::string player_tag = "Player";
    engine::Ref<Player> player;
};
