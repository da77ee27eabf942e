/*
 * Drives the battle: it sets up the hero, brings enemies one at a time, moves them towards the
 * hero, counts kills up to the boss and restarts the fight after a defeat. Enemies load
 * asynchronously, so each request carries a ticket, and a result with an outdated ticket is
 * destroyed on arrival. Update advances the march and asks for the next enemy when the place is
 * empty; LateUpdate applies the position. is_ready halts both while a background changes, and
 * screen transitions call back here when it is time to rebuild or go on.
 */
#include "battle/GameManager.h"

#include <cmath>
#include <memory>

#include "battle/BgManager.h"
#include "battle/DefeatNotice.h"
#include "battle/Enemy.h"
#include "battle/LevelUpBanner.h"
#include "battle/ParallaxManager.h"
#include "battle/Player.h"
#include "battle/VFXNumberDisplay.h"
#include "battle/SparkSplit.h"
#include "core/AppManager.h"
#include "core/AssetBundle.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "core/TutorialManagerExtension.h"
#include "core/UserData.h"
#include "engine/Math.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "services/ActionEventDispatcher.h"
#include "services/ActionExtension.h"
#include "services/Helper.h"
#include "services/PoolFxComponent.h"
#include "services/PoolFxExtension.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "ui/MessageExtension.h"
#include "ui/PlayPanel.h"
#include "ui/UIGame.h"

using engine::Vec2;
using engine::Vec3;

void GameManager::OnCreated() {
    speed_moving = 3.f;
    // Ten kills fill the level bar when there is no GameConfig.
    max_enemy_each_lvl = GameConfig::Instance ? GameConfig::Instance->max_enemy_each_lvl : 10;
}

// The scene sets the fields after adding the component, so the battle starts in Start.
void GameManager::Start() {
    InitGame();
    if (auto* bus = ActionEventDispatcher::FindInstance())
        bus->Subscribe<ActionEnums::ActionID::RefreshAbility>(this, &GameManager::OnRefreshAbility);
    if (!TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame))
        TutorialManagerExtension::ExecuteTutorial(TutorialEnums::TutorialId::HowToPlayGame);
}

void GameManager::OnDestroyed() {
    if (auto* bus = ActionEventDispatcher::Instance())
        bus->Unsubscribe<ActionEnums::ActionID::RefreshAbility>(this, &GameManager::OnRefreshAbility);
}

Player* GameManager::GetPlayer() const { return player.get(); }
Enemy* GameManager::GetEnemy() const { return enemy.get(); }

// Starts or restarts a battle from scratch, keeping the saved level. The hero comes first, since
// without one nothing else may start.
void GameManager::InitGame() {
    UserData* user = UserData::Instance.get();
    const int heroId = user ? user->last_id_char_played : 1;
    Vec3 spawn = transform_spawn_player ? transform_spawn_player->position() : Vec3{};
    if (!InitPlayer(heroId, spawn)) {
        // Without a hero the enemies would march past for ever: the battle does not start.
        is_ready = false;
        RemoveEnemy();
        ++load_ticket_;
        isWaitingToFillEnemy = false;
        MessageExtension::DisplayMessage(AppLanguages::Text_Hero_Missing);
        return;
    }

    is_enabled_release_boss = false;
    number_enemy_killed = 0;
    RemoveEnemy();
    // A load still in flight belongs to the battle that ended: forget it (its object is
    // destroyed when it arrives), so the new battle is never left waiting for it.
    ++load_ticket_;
    isWaitingToFillEnemy = false;
    // Requests the first enemy at once. The flags above must be reset before this call, or it
    // could ask for a boss left over from the last battle or go on waiting for a load already
    // forgotten.
    ManagerEnemy();

    is_ready = true;
    is_stop_moving = false;
    if (Player* hero = player.get()) hero->SwitchState(Player::PlayerState::WALK);

    if (PlayPanel* panel = ui_play.get()) {
        panel->DisableNoticeBoss();
        panel->UpdateLevel(user ? user->level_process : 1);
        panel->UpdateProcess(0.f, static_cast<float>(max_enemy_each_lvl), true);
    }
    if (auto* parallax = ParallaxManager::Instance()) parallax->Reset();
    if (auto* bg = BgManager::Instance()) bg->LoadBg();
    SoundManagerExtension::PlayAudioMusic(AudioEnums::MusicId::Background, true, false, false);
}

// Builds the new hero before giving back the old one. On failure the old hero is given back too
// and false is returned, so the player reference is then empty.
bool GameManager::InitPlayer(int id, Vec3 position) {
    engine::GameObject* created = playerTemplate ? playerTemplate(transform()) : nullptr;
    Player* hero = created ? created->GetComponent<Player>() : nullptr;
    if (hero == nullptr) {
        if (created) engine::Destroy(created);
        engine::LogError("Can not find player!!! The battle does not start without a hero");
        if (Player* old = player.get()) old->ReturnToPool();
        player.reset();
        return false;
    }
    // The hero stays inactive while stats, skills, position and state are filled in; Enable comes
    // last.
    created->SetActive(false);
    if (Player* old = player.get()) old->ReturnToPool();
    player = engine::Ref<Player>(hero);

    hero->Init();
    AppManager* app = AppManager::FindInstance();
    hero->InitData(app ? app->GetPlayerStats(id) : PlayerStats{});
    hero->InitHeroSkillValue();
    hero->transform()->SetPosition(position);
    hero->InitState();
    hero->Enable();
    return true;
}

// Empties the place so that ManagerEnemy will fetch another enemy. A load in flight is not
// cancelled here: a caller that wants that must also raise load_ticket_, as InitGame does.
void GameManager::RemoveEnemy() {
    if (Enemy* current = enemy.get()) current->ReturnToPool();
    enemy.reset();
    is_fill_enemy = false;
}

void GameManager::Update() {
    if (!is_ready || is_stop_moving) return;
    // Only the stored position moves here. At speed 3 and a frame of 0.02 seconds the enemy
    // advances 0.06 units to the left.
    if (is_fill_enemy) position_enemies.x -= engine::Time::deltaTime() * speed_moving;
    ManagerEnemy();
}

void GameManager::LateUpdate() {
    // is_stop_moving is not checked, so a halted enemy is still held at its stored position.
    if (!is_ready || !is_fill_enemy) return;
    if (Enemy* current = enemy.get()) current->SetPosition(position_enemies);
}

// Takes the enemy place one step further per call. A filled place needs nothing, an arrived enemy
// is marked as filling it, a pending load is waited for until it times out, and an empty place
// starts a load.
void GameManager::ManagerEnemy() {
    if (is_fill_enemy) return;
    if (Enemy* arrived = enemy.get()) {
        // OnEnemyLoaded sets the enemy but not this flag; from here on the march moves it and the
        // parallax follows it.
        is_fill_enemy = true;
        if (auto* parallax = ParallaxManager::Instance()) parallax->Follow(arrived->GetTransform());
        return;
    }
    bool retry = false;
    if (isWaitingToFillEnemy) {
        // This is also the way back from a failed load, since OnEnemyLoaded leaves the waiting
        // flag set in that case.
        if (engine::Time::time() - load_started_at_ < kEnemyLoadTimeout) return;
        retry = true;
        engine::LogWarning("Enemy load did not complete; retrying");
        // Makes the lost request outdated, so if its enemy turns up after all it is destroyed and
        // does not replace the retried one.
        ++load_ticket_;
        isWaitingToFillEnemy = false;
        // The boss request was consumed when its load started; give it back so the retry
        // brings the boss again (the level bar is full and would never offer it anew).
        if (loading_boss_) is_enabled_release_boss = true;
    }
    const bool boss = is_enabled_release_boss;
    LoadEnemy(boss);
    if (boss) {
        // The banner and its sound announce the boss once; a retry of its lost load is silent.
        if (!retry) {
            SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Notice_Boss);
            MessageExtension::EnableWarningBoss();
        }
        // Cleared once the load has started, so the enemy after the boss is an ordinary one.
        // loading_boss_ keeps the fact for a retry.
        is_enabled_release_boss = false;
    }
}

void GameManager::LoadEnemy(bool boss) {
    // The waiting state and ticket are set before the request, so the callback finds them in place
    // however early it runs.
    isWaitingToFillEnemy = true;
    loading_boss_ = boss;
    load_started_at_ = engine::Time::time();
    const int ticket = ++load_ticket_;
    GameBundle* bundle = GameBundle::FindInstance();
    std::optional<AssetReference> ref;
    if (bundle) {
        const int level = UserData::Instance ? UserData::Instance->level_process : 1;
        // With no bundle the reference stays empty and is passed on as it is.
        ref = boss ? bundle->GetReferenceBoss(level) : bundle->GetReferenceEnemy();
    }
    engine::Ref<GameManager> self(this);
    AssetBundle::LoadTemplate(ref, transform(), [self, ticket, boss](engine::Transform* loaded) {
        if (GameManager* gm = self.get()) {
            gm->OnEnemyLoaded(loaded, ticket, boss);
        } else if (loaded) {
            // The loaded object has no other owner once the manager is gone, so it is destroyed
            // here.
            engine::Destroy(loaded->gameObject());
        }
    });
}

void GameManager::OnEnemyLoaded(engine::Transform* loaded, int ticket, bool boss) {
    // Waiting stays on after an empty result, so ManagerEnemy tries again after kEnemyLoadTimeout
    // and not on every frame.
    if (loaded == nullptr) return;
    Enemy* arrived = loaded->gameObject()->GetComponent<Enemy>();
    // Suppose a load went out with ticket 4 and a restart then raised the counter to 5 and
    // requested ticket 6. The arrival carrying 4 does not match and is destroyed, while the one
    // with 6 is still awaited.
    if (ticket != load_ticket_ || arrived == nullptr) {
        if (arrived == nullptr) engine::LogWarning("Loaded enemy template has no enemy component");
        engine::Destroy(loaded->gameObject());
        return;
    }
    enemy = engine::Ref<Enemy>(arrived);
    Vec2 spawn = transform_spawn_enemies ? transform_spawn_enemies->position().xy() : Vec2{};
    arrived->SetPosition(spawn);
    // Must match the spawn point, or LateUpdate would throw the newcomer to where the previous
    // enemy stood.
    position_enemies = spawn;
    isWaitingToFillEnemy = false;
    AppManager* app = AppManager::FindInstance();
    const int level = UserData::Instance ? UserData::Instance->level_process : 1;
    // Without an AppManager the enemy is set up from default data.
    EnemyData data = app ? (boss ? app->GetBossData(level) : app->GetEnemyData()) : EnemyData{};
    arrived->Init(data);
}

// Adds to the run total in every case, but the level bar stops at its limit. With a limit of 10, 9
// kills plus 3 becomes 10 and the boss notice appears; later kills return early, so it is not
// raised again until the count is reset.
void GameManager::UpdateEnemyKilled(int value_added) {
    kills_this_run_ += value_added;
    if (number_enemy_killed >= max_enemy_each_lvl) return;
    number_enemy_killed += value_added;
    if (number_enemy_killed >= max_enemy_each_lvl) {
        number_enemy_killed = max_enemy_each_lvl;
        if (PlayPanel* panel = ui_play.get()) panel->EnableNoticeBoss();
        if (!TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToCallBoss))
            TutorialManagerExtension::ExecuteTutorial(TutorialEnums::TutorialId::HowToCallBoss);
    }
    if (PlayPanel* panel = ui_play.get())
        panel->UpdateProcess(static_cast<float>(number_enemy_killed), static_cast<float>(max_enemy_each_lvl), true);
}

// Moves the player on to the next level and saves it. Resetting the kill count lets
// UpdateEnemyKilled fill the bar again.
void GameManager::UpdateNextLevelProcess() {
    UserData* user = UserData::Instance.get();
    if (user == nullptr) return;
    user->level_process = engine::ClampedSum(user->level_process, 1);
    number_enemy_killed = 0;
    ActionExtension::Post<ActionEnums::ActionID::LevelReached>(user->level_process);
    if (PlayPanel* panel = ui_play.get()) {
        panel->UpdateLevel(user->level_process);
        panel->UpdateProcess(0.f, static_cast<float>(max_enemy_each_lvl), true);
    }
    SaveGame::Save();
    if (LevelUpBanner* banner = level_up_banner.get())
        banner->Announce(user->level_process, LevelUpBanner::GrownStat(user->level_process));
    // The battle pauses for a background change only if BgManager is ready to load one for this
    // level; otherwise it runs on with the current one.
    if (BgManager* bg = BgManager::Instance(); bg && bg->IsLoadReady(user->level_process)) change_bg_routine_ = StartRoutine(ChangeBackground());
}

// Swaps the background behind a black screen in three stages: fade to black, wait for the new
// picture, fade back. The battle is frozen through is_ready, which is given back in the closing
// transition.
engine::Routine GameManager::ChangeBackground() {
    UIGame* ui = UIGame::Instance();
    // Leaving has to happen before is_ready is cleared, because nothing further down would then
    // run to set it again.
    if (ui == nullptr) co_return;
    is_ready = false;
    is_changing_bg = true;
    bg_black_ = false;
    engine::Ref<GameManager> self(this);
    ui->DoBlackScreen([self] {
        GameManager* gm = self.get();
        if (gm == nullptr) return;
        gm->bg_black_ = true;
        if (BgManager* bg = BgManager::Instance())
            bg->LoadNextBg(UserData::Instance ? UserData::Instance->level_process : 1);
    });
    // Wait for black before looking at the loaded flag: the flag still describes the old
    // background until LoadNextBg clears it, and the new one must appear behind black.
    co_await engine::WaitUntil{[this] { return bg_black_; }};
    // A background that cannot come (an empty or unknown asset key, a lost load) must not keep
    // the game behind black: a failure or the time limit clears the screen.
    const float deadline = engine::Time::time() + kBackgroundLoadTimeout;
    co_await engine::WaitUntil{[deadline] {
        return BgManager::IsLoadedBG || BgManager::LoadFailed || engine::Time::time() >= deadline;
    }};
    if (!BgManager::IsLoadedBG) engine::LogError("The next background did not load; the battle goes on without it");
    if (UIGame* fade = UIGame::Instance()) {
        fade->DoTransition([self] {
            if (GameManager* gm = self.get()) {
                gm->is_ready = true;
                gm->is_changing_bg = false;
            }
        });
    } else {
        // With no UI left there is no transition to call back, so the battle is released directly.
        is_ready = true;
        is_changing_bg = false;
    }
}

// Restarts the battle, either at once behind a transition or, after a defeat, one second later
// with the notice on screen. Without a UI nothing happens, since InitGame is reached through a
// transition.
void GameManager::RefreshGame(bool is_use_animation) {
    if (UIGame::Instance() == nullptr) return;
    ++restart_count_;
    // Only the battle's routines: the clocks of running boosts go on through a restart.
    StopRoutine(change_bg_routine_);
    StopRoutine(refresh_routine_);
    change_bg_routine_ = refresh_routine_ = {};
    is_changing_bg = false;
    if (is_use_animation) {
        // The hero fell: say what beat it while the battle restarts.
        if (DefeatNotice* notice = defeat_notice.get()) {
            // The enemy has to be read now, because InitGame removes it before the next battle.
            const Enemy* by = enemy.get();
            const PlayPanel* panel = ui_play.get();
            // Without a play panel the forecast is -1, which DefeatNotice takes as unknown and
            // shows no hint for.
            notice->Show(by != nullptr && by->IsBoss(), max_enemy_each_lvl, panel ? panel->CalledBossWinChance() : -1.f);
        }
        refresh_routine_ = StartRoutine(RefreshAfter(1.f));
        return;
    }
    engine::Ref<GameManager> self(this);
    UIGame::Instance()->DoTransition([self] {
        if (GameManager* gm = self.get()) gm->InitGame();
    });
}

engine::Routine GameManager::RefreshAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    engine::Ref<GameManager> self(this);
    // The UI is looked up again, since it may have gone during the wait; in that case no restart
    // follows.
    if (UIGame* ui = UIGame::Instance()) {
        ui->DoTransition([self] {
            if (GameManager* gm = self.get()) gm->InitGame();
        });
    }
}

// Starts a countdown in seconds; the returned handle lets the caller stop it early, and then
// OnCompleted does not run.
engine::RoutineHandle GameManager::RunTime(int time, std::function<void()> OnCompleted, std::function<void(int)> OnUpdate) {
    return StartRoutine(CountDown(time, std::move(OnCompleted), std::move(OnUpdate)));
}

engine::Routine GameManager::CountDown(int time, std::function<void()> OnCompleted, std::function<void(int)> OnUpdate) {
    // Reports the starting value before the first second passes. A time of 3 gives 3, 2, 1, 0 and
    // then completion; zero or less gives one report and completes at once.
    if (OnUpdate) OnUpdate(time);
    while (time > 0) {
        co_await engine::WaitSeconds{1.f};
        time -= 1;
        if (OnUpdate) OnUpdate(time);
    }
    if (OnCompleted) OnCompleted();
}

void GameManager::OnRefreshAbility(const int& ability_id) {
    // With no hero the change needs no handling, as InitPlayer loads the skill values of a new
    // hero itself.
    if (Player* hero = player.get()) hero->RefreshHeroSkillValue(ability_id);
}

void GameManager::InitDamageNumber(Vec2 position, const std::string& value, NumberKind kind) {
    ShowNumber(PoolEnums::PoolFxId::fx_hit_damage_number, position, value, kind);
}

void GameManager::InitHpNumber(Vec2 position, const std::string& value) {
    ShowNumber(PoolEnums::PoolFxId::fx_number_hp, position, value, NumberKind::Heal);
}

void GameManager::ShowNumber(PoolEnums::PoolFxId pool, Vec2 position, const std::string& value, NumberKind kind) {
    // Recorded before the pool is asked, so the last number is known even when no effect could be
    // shown.
    last_number_text_ = value;
    last_number_kind_ = kind;
    engine::Transform* fx = PoolFxExtension::GetPool(pool, false);
    if (fx == nullptr) return;
    if (auto* display = fx->gameObject()->GetComponent<VFXNumberDisplay>()) display->Enable(position, value, kind);
    else fx->gameObject()->SetActive(true);
}

void GameManager::InitFx(PoolEnums::PoolFxId id, Vec3 position) {
    engine::Transform* fx = PoolFxExtension::GetPool(id, false);
    if (fx == nullptr) return;
    // Placed before activation, so the effect does not appear for a moment where it was last used.
    fx->SetPosition(position);
    fx->gameObject()->SetActive(true);
}

// Flies a pooled effect to the target, puts it back in the pool and then calls OnCompleted. If the
// pool has none to give, the method returns and OnCompleted is not called.
void GameManager::InitFx(PoolEnums::PoolFxId id, Vec3 position, Vec3 target_position, std::function<void()> OnCompleted) {
    engine::Transform* fx = PoolFxExtension::GetPool(id, false);
    if (fx == nullptr) return;
    fx->SetPosition(position);
    fx->gameObject()->SetActive(true);
    engine::Ref<engine::Transform> flying(fx);
    Helper::Fx2DMoveTo(target_position, fx, [flying, id, OnCompleted = std::move(OnCompleted)] {
        // The effect may be destroyed in flight; then there is nothing to give back, but
        // OnCompleted still runs.
        if (engine::Transform* t = flying.get()) {
            if (auto* pooled = t->gameObject()->GetComponent<PoolFxComponent>()) pooled->ReturnPools();
            else PoolFxExtension::SetPool(id, t);
        }
        if (OnCompleted) OnCompleted();
    });
}

void GameManager::InitFxCoin(int value_coins, Vec2 from_position, Vec2 target_position, int size) {
    SendSparks(PoolEnums::PoolFxId::fx_gold, value_coins, from_position, target_position, size, true);
}

void GameManager::InitFxDiamond(int value_diamond, Vec2 from_position, Vec2 target_position, int size) {
    SendSparks(PoolEnums::PoolFxId::fx_diamond, value_diamond, from_position, target_position, size, false);
}

// Splits an amount over several flying sparks, each of which reports its own share to the UI and
// plays its sound on landing. These are display amounts only: for coins, DropGold has credited
// UserData before the sparks start.
void GameManager::SendSparks(PoolEnums::PoolFxId fx, int value, Vec2 from, Vec2 to, int size, bool coins) {
    const SparkSplit split = SparkSplit::For(value, size);
    const auto action = coins ? ActionEnums::ActionID::AddCoinUI : ActionEnums::ActionID::AddDiamondUI;
    const auto sound = coins ? AudioEnums::SoundId::Fx_Coin : AudioEnums::SoundId::Fx_Diamond;
    auto send = [this, fx, from, to, action, sound](int amount) {
        Vec3 start{from.x + engine::Random::Range(-1.5f, 1.5f), from.y + engine::Random::Range(-1.5f, 1.5f), 0.f};
        // The landing callback captures plain values and not the manager, so it may run after the
        // manager is gone.
        InitFx(fx, start, Vec3{to.x, to.y, 0.f}, [action, sound, amount] {
            if (auto* bus = ActionEventDispatcher::FindInstance()) {
                // The action id is a template argument and must be a constant, so the runtime
                // choice becomes a branch.
                if (action == ActionEnums::ActionID::AddCoinUI) bus->Post<ActionEnums::ActionID::AddCoinUI>(amount);
                else bus->Post<ActionEnums::ActionID::AddDiamondUI>(amount);
            }
            SoundManagerExtension::PlayAudioSound(sound);
        });
    };
    for (int i = 0; i < split.count; ++i) send(split.amount);
    // The leftover travels as one extra spark, so the shares add up. A split with count 15, amount
    // 6 and remainder 10 sends 16 sparks that report 100 in all.
    if (split.remainder > 0) send(split.remainder);
}
