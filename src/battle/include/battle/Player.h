#pragma once

#include <any>
#include <memory>
#include <string>

#include "battle/CharacterStat.h"
#include "battle/StateMachine.h"
#include "core/GameIds.h"
#include "core/GameRecords.h"
#include "engine/BoxTrigger2D.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class AnimationHelper;
class Enemy;
class HpView;
class SoundComponent;
namespace engine {
class SpriteRenderer;
class ClipPlayer;
class AudioSource;
class GameObject;
}

// The hero. It owns the ten hero stats (shared by the one hero, rebuilt for each new one), the
// current hit points and a four-state machine; its attack state deals damage at the hit frame
// of the attack animation. The hero never moves: the world scrolls past it.
class Player : public engine::Component, public engine::TriggerListener {
public:
    enum class PlayerState { IDLE = 0, ATTACK = 1, WALK = 2, DIE = 3 };

    static inline CharacterStat MIN_DAMAGE;
    static inline CharacterStat MAX_DAMAGE;
    static inline CharacterStat PHYSIC_DEFENSE;
    static inline CharacterStat BLOCK_CHANGE;
    static inline CharacterStat CRITICAL_CHANGE;
    static inline CharacterStat CRITICAL_DAMAGE;
    static inline CharacterStat HP;
    static inline CharacterStat SPD;
    static inline CharacterStat LEECH_LIFE;
    static inline CharacterStat EARN_COIN;
    static inline float CURRENT_HP = 0.f;

    // Template data.
    engine::Ref<AnimationHelper> animation_helper;
    std::string key_idle = "idle", key_attack = "attack", key_walk = "walk", key_die = "die";
    engine::Ref<engine::ClipPlayer> animation_source;
    std::string key_get_hit = "get_hit";
    engine::Ref<SoundComponent> sound_move;  // the footsteps loop, under the sound settings
    engine::Ref<engine::Transform> transform_render;
    engine::Ref<engine::SpriteRenderer> sprite_renderer;
    engine::Ref<HpView> hp_bar;
    engine::Ref<engine::Transform> transformWeapon;
    engine::Ref<engine::Transform> transformShield;

    void Init();
    void InitData(const PlayerStats& playerStats);
    void InitHeroSkillValue();
    void InitState();
    void Enable();
    void SwitchState(PlayerState state);
    void AddData(TabInventoryId id, int level);
    void RefreshHeroSkillValue(int ability_id);

    void DoHit(int damage);
    void DoRecoverHp(float hp_value);
    bool IsEmptyHp() const { return CURRENT_HP <= 0.f; }
    int GetDamage() const;
    int GetDef() const;
    float GetValueEarnCoin() const;

    Enemy* GetTargetEnemy() const;
    void RemoveEnemy();
    engine::Vec3 GetPositionRender() const;
    AnimationHelper* GetAnimationHelper() const;
    int GetKeyIdle() const { return int_key_idle; }
    int GetKeyAttack() const { return int_key_attack; }
    int GetKeyWalk() const { return int_key_walk; }
    int GetKeyDie() const { return int_key_die; }
    void ReturnToPool();
    void PlayMoveSound();
    void StopMoveSound();
    void OnEquipItem(const std::any& param);

    // The attack state's hit: block test, damage, critical, life leech, the enemy's death.
    void HitBox();
    // Contact of the hero's trigger area with another collider (wired by the template).
    void OnContact(engine::GameObject* other);
    void OnTriggerEnter2D(const engine::TriggerContact& contact) override { OnContact(contact.other); }

    // Read access for tests and the automation summary.
    StateMachine<Player>* Machine() const { return player_state.get(); }
    PlayerState CurrentState() const;
    bool IsHpBarShown() const { return is_hp_bar_enabled; }
    const Weapons* WeaponData() const { return weapon_data.get(); }

    // "+{0: 0.00}" of the requested amount: a plus, a space, two decimals.
    static std::string FormatHeal(float hp_value);
    // Applies one hero skill: replaces the stat-type-tagged modifier of the target stat(s).
    static void ApplySkill(int ability_id, float value);
    // Removes every modifier tagged with `source` from all ten stats.
    static void RemoveSource(const void* source);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AddArmor(const Armor* armor);
    void AddShield(const Shield* shield);
    void AddWeapon(const Weapons* weapon);
    void AddTrinket(const Trinket* trinket);
    static void AddAbilities(const std::vector<Ability>& abilities, const void* source);
    void Flash();
    void LoadVisual(engine::Transform* mount, bool shield);

    std::unique_ptr<StateMachine<Player>> player_state;
    bool is_init_state = false;
    int int_key_idle = 0, int_key_attack = 0, int_key_walk = 0, int_key_die = 0;
    std::string tag_enemy = "Enemy";
    engine::Ref<Enemy> enemy;
    bool is_ready = false;
    bool is_waiting_enemy = false;
    bool is_init = false;
    // The equipped records; each is also the tag of the modifiers it added, so it is held
    // here for as long as those modifiers exist.
    std::shared_ptr<const Weapons> weapon_data;
    std::shared_ptr<const Shield> shield_data;
    std::shared_ptr<const Armor> armor_data;
    std::shared_ptr<const Trinket> trinket_data;
    bool is_hp_bar_enabled = false;
    bool is_ready_enable_hp_bar = false;
    float time_disable_hp_bar = 3.f;
    float current_time_disable_hp_bar = 0.f;
    bool subscribed_ = false;
};
