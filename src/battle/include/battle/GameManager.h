#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "battle/IEnemies.h"
#include "battle/NumberStyle.h"
#include "core/GameBundle.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "services/PoolEnums.h"
#include "services/Singleton.h"

class Player;
class Enemy;
class PlayPanel;
class LevelUpBanner;
class DefeatNotice;

// Runs the endless battle: creates the hero, carries one enemy at a time from the spawn point
// toward the standing hero (the world moves, the hero does not), halts the march while they
// fight, counts kills toward the level bar, spawns the boss once called, raises and saves the
// level when it dies, changes the background every few levels and restarts after the hero's
// death. It also owns the battle's floating numbers, pooled effects, coin and diamond sparks and
// the one-second countdown routines of the boost timers.
class GameManager : public Singleton<GameManager> {
public:
    // Scene data.
    engine::Ref<engine::Transform> transform_spawn_enemies;
    engine::Ref<engine::Transform> transform_spawn_player;
    // Builds the hero under the given parent; nullptr when it cannot.
    std::function<engine::GameObject*(engine::Transform*)> playerTemplate;
    engine::Ref<PlayPanel> ui_play;
    // The moments of a new level and of a defeat (either may be missing).
    engine::Ref<LevelUpBanner> level_up_banner;
    engine::Ref<DefeatNotice> defeat_notice;

    // An enemy load that has not arrived after this many seconds is abandoned and retried.
    static constexpr float kEnemyLoadTimeout = 5.f;
    // A new background that has not arrived after this many seconds behind the black screen is
    // given up on: the screen clears and the battle goes on without it.
    static constexpr float kBackgroundLoadTimeout = 5.f;

    void SetStateMove(bool is_moving) { is_stop_moving = !is_moving; }
    void RemoveEnemy();
    void UpdateEnemyKilled(int value_added);
    void UpdateNextLevelProcess();
    void EnableBoss() { is_enabled_release_boss = true; }
    void RefreshGame(bool is_use_animation);
    Player* GetPlayer() const;
    void InitGame();

    // A floating number of `kind` (its look comes from the number style table).
    void InitDamageNumber(engine::Vec2 position, const std::string& value, NumberKind kind);
    void InitHpNumber(engine::Vec2 position, const std::string& value);
    void InitFx(PoolEnums::PoolFxId id, engine::Vec3 position);
    void InitFx(PoolEnums::PoolFxId id, engine::Vec3 position, engine::Vec3 target_position,
                std::function<void()> OnCompleted);
    void InitFxCoin(int value_coins, engine::Vec2 from_position, engine::Vec2 target_position, int size);
    void InitFxDiamond(int value_diamond, engine::Vec2 from_position, engine::Vec2 target_position, int size);
    // Calls OnUpdate(time) at once, then once a second with time - 1, ... down to 0, then
    // OnCompleted. The boost clocks run on it, so a battle restart leaves it running: it ends
    // only with the director (the game scene).
    engine::RoutineHandle RunTime(int time, std::function<void()> OnCompleted,
                                  std::function<void(int)> OnUpdate);

    // The text of the last floating number shown (for the automation summary and tests).
    const std::string& LastNumberText() const { return last_number_text_; }
    NumberKind LastNumberKind() const { return last_number_kind_; }

    // Read access for panels, the automation summary and tests.
    int NumberEnemyKilled() const { return number_enemy_killed; }
    int MaxEnemyEachLevel() const { return max_enemy_each_lvl; }
    bool IsReady() const { return is_ready; }
    bool IsStopMoving() const { return is_stop_moving; }
    bool IsFillEnemy() const { return is_fill_enemy; }
    bool IsWaitingToFillEnemy() const { return isWaitingToFillEnemy; }
    bool IsBossCalled() const { return is_enabled_release_boss; }
    engine::Vec2 PositionEnemies() const { return position_enemies; }
    float SpeedMoving() const { return speed_moving; }
    // The enemy in play (also while it is being carried), or nullptr.
    Enemy* GetEnemy() const;
    bool IsChangingBackground() const { return is_changing_bg; }
    // How many times the battle restarted after the hero's death (for the automation summary).
    int RestartCount() const { return restart_count_; }

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroyed() override;

private:
    // False (with an error in the log and on screen) when no hero could be built.
    bool InitPlayer(int id, engine::Vec3 position);
    void ManagerEnemy();
    void LoadEnemy(bool boss);
    void OnEnemyLoaded(engine::Transform* loaded, int ticket, bool boss);
    void OnRefreshAbility(const int& ability_id);
    void ShowNumber(PoolEnums::PoolFxId pool, engine::Vec2 position, const std::string& value, NumberKind kind);
    void SendSparks(PoolEnums::PoolFxId fx, int value, engine::Vec2 from, engine::Vec2 to, int size, bool coins);
    engine::Routine ChangeBackground();
    engine::Routine RefreshAfter(float seconds);
    engine::Routine CountDown(int time, std::function<void()> OnCompleted, std::function<void(int)> OnUpdate);

    engine::Ref<Player> player;
    engine::Ref<Enemy> enemy;  // the enemy in play behind its IEnemies face
    bool is_fill_enemy = false;
    bool isWaitingToFillEnemy = false;
    bool is_ready = false;
    bool is_stop_moving = false;
    bool is_enabled_release_boss = false;
    engine::Vec2 position_enemies{};
    int number_enemy_killed = 0;
    int max_enemy_each_lvl = 10;
    float speed_moving = 3.f;

    // A load is identified by its ticket; a completion whose ticket is stale (abandoned after the
    // timeout, or overtaken by a restart) destroys what it brought instead of using it.
    int load_ticket_ = 0;
    bool loading_boss_ = false;
    float load_started_at_ = 0.f;
    bool is_changing_bg = false;
    // The battle's own routines, which a restart stops (the RunTime clocks are left running).
    engine::RoutineHandle change_bg_routine_{};
    engine::RoutineHandle refresh_routine_{};
    int restart_count_ = 0;
    bool bg_black_ = false;
    std::string last_number_text_;
    NumberKind last_number_kind_ = NumberKind::Dealt;
};
