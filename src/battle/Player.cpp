/*
 * Runs the hero in battle: stats, equipment, states, and hits given and taken. The stats belong to
 * the class and not to one hero object; InitData resets them and adds the equipment, while AddData
 * and ApplySkill later replace the share of one item or skill. Contact with an enemy stores it and
 * stops the march, the next Update switches to the attack state, and HitBox lands a blow on the
 * stored enemy. InitState has to run before Enable or SwitchState can change the state.
 */
#include "battle/Player.h"

#include <cstdio>
#include <string>

#include "battle/AnimationHelper.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/HitFlash.h"
#include "battle/HpView.h"
#include "battle/PlayerAttack.h"
#include "battle/PlayerDie.h"
#include "battle/PlayerIdle.h"
#include "battle/PlayerMove.h"
#include "core/AppManager.h"
#include "core/AssetBundle.h"
#include "core/GameBundle.h"
#include "core/UserData.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "services/ActionEventDispatcher.h"
#include "services/ActionExtension.h"
#include "services/PoolEnums.h"
#include "services/SoundComponent.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

namespace {

// InitData clears this list and RemoveSource searches it, so a new stat must be added here or it
// would keep modifiers from items taken off.
CharacterStat* AllStats[] = {&Player::MIN_DAMAGE, &Player::MAX_DAMAGE, &Player::PHYSIC_DEFENSE, &Player::BLOCK_CHANGE,
                             &Player::CRITICAL_CHANGE, &Player::CRITICAL_DAMAGE, &Player::HP, &Player::SPD,
                             &Player::LEECH_LIFE, &Player::EARN_COIN};

// The stat an equipment ability adds to (ability 2 adds to both damage stats).
std::vector<CharacterStat*> AbilityTargets(int id) {
    // An unknown id gives an empty list, so AddAbilities passes over it. ApplySkill maps the same
    // ids to the same stats, and a change here usually belongs there too.
    switch (id) {
        case 1: return {&Player::LEECH_LIFE};
        case 2: return {&Player::MIN_DAMAGE, &Player::MAX_DAMAGE};
        case 3: return {&Player::PHYSIC_DEFENSE};
        case 4: return {&Player::CRITICAL_CHANGE};
        case 5: return {&Player::CRITICAL_DAMAGE};
        case 6: return {&Player::EARN_COIN};
        case 7: return {&Player::SPD};
        default: return {};
    }
}

// The critical text with the damage in place of {0}.
std::string FormatCritical(int crit) { return FillText(AppLanguages::Text_critical_damage, crit); }

engine::Vec2 Jitter(engine::Vec3 p) {
    return {p.x + engine::Random::Range(-0.5f, 0.5f), p.y + engine::Random::Range(-0.5f, 0.5f)};
}

}  // namespace

void Player::Awake() {
    PrepareHitFlash(sprite_renderer.get());
    // When the hero's object is first created: listen for equipment changes and dress it.
    if (auto* bus = ActionEventDispatcher::FindInstance()) {
        bus->RegisterEvent(ActionEnums::ActionID::EquipItem, ActionCallback::Bind(this, &Player::OnEquipItem));
        subscribed_ = true;
    }
    // The bus reports later changes, so the items already equipped are loaded here through the
    // same handler. This also works when there is no bus.
    OnEquipItem(std::any(static_cast<int>(TabInventoryId::Shield)));
    OnEquipItem(std::any(static_cast<int>(TabInventoryId::Weapons)));
}

void Player::OnDestroy() {
    // The callback is bound to this object and must not stay on the bus after it is gone. The same
    // object and method are bound again to name the entry to remove.
    if (subscribed_)
        if (auto* bus = ActionEventDispatcher::Instance())
            bus->RemoveEvent(ActionEnums::ActionID::EquipItem, ActionCallback::Bind(this, &Player::OnEquipItem));
    if (engine::SpriteRenderer* r = sprite_renderer.get()) engine::Tweens::Kill(r);
}

void Player::Init() {
    // The hashes and constants are set on the first call, while the flags and the stored enemy
    // below are reset on each call, so Init can be repeated.
    if (!is_init) {
        int_key_idle = engine::Animator::StringToHash(key_idle);
        int_key_attack = engine::Animator::StringToHash(key_attack);
        int_key_walk = engine::Animator::StringToHash(key_walk);
        int_key_die = engine::Animator::StringToHash(key_die);
        tag_enemy = "Enemy";
        time_disable_hp_bar = 3.f;
        is_init = true;
    }
    is_ready = true;
    is_waiting_enemy = true;
    enemy.reset();
}

void Player::InitData(const PlayerStats& playerStats) {
    // Old modifiers must go before the items are added below, or a second InitData would count the
    // same equipment twice.
    for (CharacterStat* stat : AllStats) stat->Clear();
    MIN_DAMAGE.BaseValue = static_cast<float>(playerStats.min_dmg);
    MAX_DAMAGE.BaseValue = static_cast<float>(playerStats.max_dmg);
    PHYSIC_DEFENSE.BaseValue = static_cast<float>(playerStats.def);
    BLOCK_CHANGE.BaseValue = playerStats.block_change;
    CRITICAL_CHANGE.BaseValue = playerStats.crit_rate;
    CRITICAL_DAMAGE.BaseValue = playerStats.crit_damage;
    HP.BaseValue = playerStats.hp;
    SPD.BaseValue = playerStats.spd;
    LEECH_LIFE.BaseValue = playerStats.leech_life;
    EARN_COIN.BaseValue = 0.f;

    AppManager* app = AppManager::FindInstance();
    UserData* user = UserData::Instance.get();
    armor_data = (app && user) ? app->GetDataArmor(user->armor_equipment_char_level) : nullptr;
    shield_data = (app && user) ? app->GetShieldData(user->shield_equipment_char_level) : nullptr;
    trinket_data = (app && user) ? app->GetTrinketData(user->trinket_equipment_char_level) : nullptr;
    weapon_data = (app && user) ? app->GetDataWeapons(user->weapon_equipment_char_level) : nullptr;
    AddArmor(armor_data.get());
    AddShield(shield_data.get());
    AddTrinket(trinket_data.get());
    AddWeapon(weapon_data.get());

    // Read after the equipment is added, so that the armour's health is part of the starting
    // health.
    CURRENT_HP = HP.Value();
    if (HpView* bar = hp_bar.get()) {
        bar->DoFill(1.f, false);
        bar->Disable();
    }
    is_hp_bar_enabled = false;
    is_ready_enable_hp_bar = false;
}

// Each ability adds its own modifier, so two with the same id both count. The source is the
// address of the item that carries them, which lets RemoveSource take them off together with the
// item's own stats.
void Player::AddAbilities(const std::vector<Ability>& abilities, const void* source) {
    for (const Ability& a : abilities)
        for (CharacterStat* stat : AbilityTargets(a.id)) stat->AddModifier(StatModifier(a.value, StatModType::Add, source));
}

void Player::AddArmor(const Armor* armor) {
    if (armor == nullptr) return;
    PHYSIC_DEFENSE.AddModifier(StatModifier(static_cast<float>(armor->def), StatModType::Add, armor));
    HP.AddModifier(StatModifier(static_cast<float>(armor->hp), StatModType::Add, armor));
    AddAbilities(armor->ability, armor);
}

void Player::AddShield(const Shield* shield) {
    if (shield == nullptr) return;
    BLOCK_CHANGE.AddModifier(StatModifier(shield->block_change, StatModType::Add, shield));
    PHYSIC_DEFENSE.AddModifier(StatModifier(static_cast<float>(shield->def), StatModType::Add, shield));
    AddAbilities(shield->ability, shield);
}

void Player::AddWeapon(const Weapons* weapon) {
    if (weapon == nullptr) return;
    MIN_DAMAGE.AddModifier(StatModifier(static_cast<float>(weapon->mindmg), StatModType::Add, weapon));
    MAX_DAMAGE.AddModifier(StatModifier(static_cast<float>(weapon->maxdmg), StatModType::Add, weapon));
    AddAbilities(weapon->ability, weapon);
}

void Player::AddTrinket(const Trinket* trinket) {
    if (trinket == nullptr) return;
    AddAbilities(trinket->ability, trinket);
}

// Goes through the whole list because an item's abilities may have touched stats beyond its own. A
// null source means that no item was worn.
void Player::RemoveSource(const void* source) {
    if (source == nullptr) return;
    for (CharacterStat* stat : AllStats) stat->RemoveAllModifiersFromSource(source);
}

// Skills are tagged with a StatType and not with an item's address, so a new value replaces the
// skill's old one and leaves equipment alone. Setting ability 2 to 0.1 and later to 0.2 leaves one
// skill modifier of 0.2 on each of the two damage stats. Unknown ids are ignored.
void Player::ApplySkill(int ability_id, float value) {
    CharacterStat* target = nullptr;
    switch (ability_id) {
        case 1: target = &LEECH_LIFE; break;
        case 2: target = &MIN_DAMAGE; break;
        case 3: target = &PHYSIC_DEFENSE; break;
        case 4: target = &CRITICAL_CHANGE; break;
        case 5: target = &CRITICAL_DAMAGE; break;
        case 6: target = &EARN_COIN; break;
        case 7: target = &SPD; break;
        default: return;
    }
    const auto tag = static_cast<StatType>(ability_id);
    target->RemoveAllModifiersFromSource(tag);
    target->AddModifier(StatModifier(value, StatModType::PercentMult, tag));
    if (ability_id == 2) {
        MAX_DAMAGE.RemoveAllModifiersFromSource(tag);
        MAX_DAMAGE.AddModifier(StatModifier(value, StatModType::PercentMult, tag));
    }
}

void Player::InitHeroSkillValue() {
    UserData* user = UserData::Instance.get();
    if (user == nullptr) return;
    for (const PlayerSupportData& skill : user->player_skill_data) ApplySkill(skill.id, skill.value);
}

// Replaces the skill's modifier with the value now in the user data, or with 0 when there is no
// user data.
void Player::RefreshHeroSkillValue(int ability_id) {
    UserData* user = UserData::Instance.get();
    ApplySkill(ability_id, user ? user->GetValueSkill(ability_id) : 0.f);
}

void Player::InitState() {
    if (is_init_state) return;
    player_state = std::make_unique<StateMachine<Player>>(this);
    player_state->AddState(std::make_unique<PlayerIdle>());
    player_state->AddState(std::make_unique<PlayerMove>());
    player_state->AddState(std::make_unique<PlayerAttack>());
    player_state->AddState(std::make_unique<PlayerDie>());
    is_init_state = true;
}

void Player::Enable() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (player_state) player_state->ChangeState<PlayerIdle>();
}

void Player::SwitchState(PlayerState state) {
    if (!player_state) return;
    switch (state) {
        case PlayerState::IDLE: player_state->ChangeState<PlayerIdle>(); break;
        case PlayerState::ATTACK: player_state->ChangeState<PlayerAttack>(); break;
        case PlayerState::WALK: player_state->ChangeState<PlayerMove>(); break;
        case PlayerState::DIE: player_state->ChangeState<PlayerDie>(); break;
    }
}

// Works the answer out from the type of the machine's current state object. Before InitState the
// pointer is null, each cast gives null and the answer is IDLE.
Player::PlayerState Player::CurrentState() const {
    IState<Player>* s = player_state ? player_state->GetCurrentState() : nullptr;
    if (dynamic_cast<PlayerAttack*>(s)) return PlayerState::ATTACK;
    if (dynamic_cast<PlayerMove*>(s)) return PlayerState::WALK;
    if (dynamic_cast<PlayerDie*>(s)) return PlayerState::DIE;
    return PlayerState::IDLE;
}

// Swaps one item. The old modifiers come off first, because they are found by the old item's
// address, which is lost once the pointer is reassigned. CURRENT_HP is not touched, so new armour
// changes the maximum but not the present health.
void Player::AddData(TabInventoryId id, int level) {
    AppManager* app = AppManager::FindInstance();
    switch (id) {
        case TabInventoryId::Weapons:
            RemoveSource(weapon_data.get());
            weapon_data = app ? app->GetDataWeapons(level) : nullptr;
            AddWeapon(weapon_data.get());
            break;
        case TabInventoryId::Armor:
            RemoveSource(armor_data.get());
            armor_data = app ? app->GetDataArmor(level) : nullptr;
            AddArmor(armor_data.get());
            break;
        case TabInventoryId::Shield:
            RemoveSource(shield_data.get());
            shield_data = app ? app->GetShieldData(level) : nullptr;
            AddShield(shield_data.get());
            break;
        case TabInventoryId::Trinket:
            RemoveSource(trinket_data.get());
            trinket_data = app ? app->GetTrinketData(level) : nullptr;
            AddTrinket(trinket_data.get());
            break;
        default: break;
    }
}

void Player::OnEquipItem(const std::any& param) {
    // The payload may be an int, as Awake sends, or the enum itself. The pointer form of any_cast
    // returns null on a mismatch instead of throwing, so another type leaves id at 0.
    int id = 0;
    if (const int* v = std::any_cast<int>(&param)) id = *v;
    else if (const TabInventoryId* t = std::any_cast<TabInventoryId>(&param)) id = static_cast<int>(*t);
    if (id == static_cast<int>(TabInventoryId::Shield)) LoadVisual(transformShield.get(), true);
    else if (id == static_cast<int>(TabInventoryId::Weapons)) LoadVisual(transformWeapon.get(), false);
}

void Player::LoadVisual(engine::Transform* mount, bool shield) {
    if (mount == nullptr) return;
    // Counting down keeps the remaining indices valid even if Destroy detaches a child at once.
    // The old model goes before the checks below, so missing data leaves the mount empty.
    for (int i = mount->childCount() - 1; i >= 0; --i) engine::Destroy(mount->GetChild(i)->gameObject());
    UserData* user = UserData::Instance.get();
    GameBundle* bundle = GameBundle::FindInstance();
    if (user == nullptr || bundle == nullptr) return;
    auto ref = shield ? bundle->GetReferenceShield(user->shield_equipment_char_level)
                      : bundle->GetReferenceWeapon(user->weapon_equipment_char_level);
    AssetBundle::LoadTemplate(ref, mount);
}

void Player::Update() {
    if (player_state) player_state->Update();
    if (!is_ready) return;
    HpView* bar = hp_bar.get();
    // DoHit raises is_ready_enable_hp_bar. The first Update after it shows the bar, and the next
    // one finds the bar enabled, loads the 3 second timer and lowers the flag. A further hit
    // raises the flag again and restarts the countdown.
    if (is_hp_bar_enabled) {
        if (is_ready_enable_hp_bar) {
            current_time_disable_hp_bar = time_disable_hp_bar;
            is_ready_enable_hp_bar = false;
        }
        current_time_disable_hp_bar -= engine::Time::deltaTime();
        if (current_time_disable_hp_bar <= 0.f) {
            is_hp_bar_enabled = false;
            if (bar) bar->Disable();
        }
    } else if (is_ready_enable_hp_bar) {
        is_hp_bar_enabled = true;
        if (bar) {
            bar->Enable();
            bar->DoFill(CURRENT_HP / HP.Value(), true);
        }
    }
    // Clearing is_waiting_enemy makes this switch happen once per contact and not on each frame
    // the enemy is held.
    if (is_waiting_enemy && enemy) {
        SwitchState(PlayerState::ATTACK);
        is_waiting_enemy = false;
    }
}

void Player::LateUpdate() {
    if (player_state) player_state->LateUpdate();
}

void Player::OnContact(engine::GameObject* other) {
    if (other == nullptr || !other->CompareTag(tag_enemy)) return;
    // The tagged object may be a child of the enemy, so the component is looked up through the
    // parents.
    Enemy* found = other->GetComponentInParent<Enemy>();
    if (found == nullptr) return;
    enemy = engine::Ref<Enemy>(found);
    is_waiting_enemy = true;
    if (GameManager* gm = GameManager::Instance()) gm->SetStateMove(false);
}

Enemy* Player::GetTargetEnemy() const { return enemy.get(); }
void Player::RemoveEnemy() { enemy.reset(); }
AnimationHelper* Player::GetAnimationHelper() const { return animation_helper.get(); }

engine::Vec3 Player::GetPositionRender() const {
    if (engine::Transform* t = transform_render.get()) return t->position();
    return transform()->position();
}

// The object is destroyed and not kept for reuse, so callers must not use it afterwards.
void Player::ReturnToPool() { engine::Destroy(gameObject()); }

void Player::PlayMoveSound() {
    if (SoundComponent* s = sound_move.get()) s->PlaySound(true);
}

void Player::StopMoveSound() {
    if (SoundComponent* s = sound_move.get()) s->StopSound();
}

int Player::GetDamage() const { return AppManager::GetHeroDamage(MIN_DAMAGE.Value(), MAX_DAMAGE.Value()); }
int Player::GetDef() const { return AppManager::GetHeroDefense(PHYSIC_DEFENSE.Value()); }
float Player::GetValueEarnCoin() const { return AppManager::GetHeroEarnCoin(EARN_COIN.Value()); }

// Lands one blow in a fixed order: block roll, damage after defense, critical roll, leech, then
// the enemy's loss of health and perhaps its death. Without a GameManager the blow still counts,
// but no number or effect appears and no kill is reported.
void Player::HitBox() {
    Enemy* target = enemy.get();
    if (target == nullptr) return;
    GameManager* gm = GameManager::Instance();
    // Taken before the hit, so the number and the effect do not depend on the enemy's position
    // after it has died.
    const engine::Vec2 p = Jitter(target->GetPositionRender());
    if (AppManager::IsHeroAttackBlocked(target->GetBlockChange())) {
        if (gm) gm->InitDamageNumber(p, AppLanguages::Text_miss_damage, NumberKind::Miss);
        return;
    }
    const int roll = GetDamage();
    const int dmg = AppManager::GetRealDamage(roll, target->GetDef());
    const DamageHit hit = AppManager::GetHitWithCritical(dmg, CRITICAL_CHANGE.Value(), CRITICAL_DAMAGE.Value());
    // Leech heals by the damage before the critical bonus.
    DoRecoverHp(LEECH_LIFE.Value() * static_cast<float>(dmg));
    target->DoHit(hit.damage);
    if (target->IsEmptyHP()) {
        // DoDie must leave the object usable, since IsBoss is still called on it below. That
        // answer is stored before gm->RemoveEnemy, and target is not used after that call.
        target->DoDie();
        enemy.reset();
        if (gm) {
            const bool boss = target->IsBoss();
            gm->RemoveEnemy();
            ActionExtension::Post<ActionEnums::ActionID::EnemyKilled>(boss);
            gm->UpdateEnemyKilled(1);
            if (boss) gm->UpdateNextLevelProcess();
        }
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Hit_Body);
    if (gm == nullptr) return;
    const NumberKind kind = NumberKindOf(hit.kind, false);
    switch (hit.kind) {
        case DamageKind::Critical:
            gm->InitDamageNumber(p, FormatCritical(hit.damage), kind);
            gm->InitFx(PoolEnums::PoolFxId::fx_hit_critical, engine::Vec3{p.x, p.y, 0.f});
            break;
        case DamageKind::Normal:
            gm->InitDamageNumber(p, std::to_string(hit.damage), kind);
            gm->InitFx(PoolEnums::PoolFxId::fx_hit, engine::Vec3{p.x, p.y, 0.f});
            break;
        case DamageKind::Block:
        case DamageKind::Miss:
            gm->InitDamageNumber(p, AppLanguages::Text_block_damage, kind);
            break;
    }
}

void Player::DoHit(int damage) {
    // The upper bound is the present health, so negative damage cannot heal. With 30 left, 45
    // damage gives 0 and not -15.
    CURRENT_HP = std::clamp(CURRENT_HP - static_cast<float>(damage), 0.f, CURRENT_HP);
    if (engine::ClipPlayer* clips = animation_source.get()) clips->Play(key_get_hit);
    Flash();
    if (CURRENT_HP <= 0.f) SwitchState(PlayerState::DIE);
    is_ready_enable_hp_bar = true;
    if (HpView* bar = hp_bar.get()) bar->DoFill(CURRENT_HP / HP.Value(), true);
}

void Player::Flash() { PlayHitFlash(sprite_renderer.get()); }

// The healing text: the requested amount with a sign, a space and two decimals ("+ 3.50").
std::string Player::FormatHeal(float hp_value) {
    // The largest float has 39 digits before the point; with the prefix, a minus sign, the
    // decimals and the terminator that makes 46 characters, which fits.
    char buf[48];
    std::snprintf(buf, sizeof buf, "+ %.2f", static_cast<double>(hp_value));
    return buf;
}

// Health is capped at the maximum but the text is not: at 95 of 100, a heal of 10 brings 100 and
// shows "+ 10.00". Nothing happens at full health or for an amount of zero or less, as when HitBox
// leeches from a blow that did no damage.
void Player::DoRecoverHp(float hp_value) {
    const float max_hp = HP.Value();
    if (hp_value <= 0.f || CURRENT_HP >= max_hp) return;
    CURRENT_HP = std::min(CURRENT_HP + hp_value, max_hp);
    if (GameManager* gm = GameManager::Instance()) gm->InitHpNumber(Jitter(GetPositionRender()), FormatHeal(hp_value));
}
