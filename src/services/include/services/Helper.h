#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameIds.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "services/StringFast.h"

struct Ability;

// Shared static helpers. The random tests draw from the engine's generator.
class Helper {
public:
    // A uniform r from [0, 1] (both ends possible) is below `max_value`.
    static bool IsMatchRandom(float max_value);
    // min_value < r < max_value, r as above.
    static bool IsMatchRandom(float min_value, float max_value);
    // value_a or value_b with equal chance, never a value between (1 from {0, 1} picks value_a).
    static int RandomTwoValue(int value_a, int value_b);
    static float RandomTwoValue(float value_a, float value_b);
    // Uniform integer from value_a to value_b, both included.
    static int RandomFromValueToValue(int value_a, int value_b);

    // "<< str >>": the name of the copies a parallax layer makes of its background.
    static std::string Decorate(const std::string& str) { return "<< " + str + " >>"; }

    // --- Scene start ---------------------------------------------------------------------
    // Start hook: switches to the init scene unless it is already the active one.
    static void LoadScene();

    // --- Motion of inventory items and flying sparks --------------------------------------
    // Flies `tf1` to `position` on a sideways arc (0.06 s per world unit); the routine runs on
    // AppManager, so nothing happens (and `OnCompleted` never runs) without one.
    static void Fx2DMoveTo(engine::Vec3 position, engine::Transform* tf1,
                           std::function<void()> OnCompleted = {});
    static engine::Routine FollowArc(engine::Ref<engine::Transform> mover, engine::Vec2 start,
                                     engine::Vec2 end, float duration,
                                     std::function<void()> oncompleted);
    static void FxMergeTwo(engine::Vec3 position, engine::Transform* tf1, engine::Transform* tf2,
                           std::function<void()> OnCompleted = {});
    static void FxMoveNode(engine::Vec3 position, engine::Transform* tf1,
                           std::function<void()> OnCompleted = {});
    static void FxPutNode(engine::Transform* tf1, std::function<void()> OnCompleted = {});

    // --- Texts of gear skills, abilities and boosts (empty for unknown ids) ---------------
    static std::string GetNameGear(int gear_id);
    static std::string GetDescriptionGear(int gear_id, float value);
    static std::string GetTextNextValueGear(int gear_id, float value);
    static std::string GetNameAbility(int ability_id);
    static std::string GetTextDescriptionAbility(int ability_id, float value);
    static std::string GetTextDescriptionAbility(AbilityEnum::AbilityId ability_id, float value);
    // Every record's description, one per line, built in the shared builder.
    static std::string GetTextDescriptionAbility(const std::vector<Ability>* abilities);
    static std::string GetTextNextValueAbility(int ability_id, float value);
    static std::string GetTextNameBoost(int boost_id);
    static std::string GetTextDescriptionBoost(int boost_id, float value, float time);
    // "hh:mm:ss" of a whole, non-negative number of seconds; hours are not capped.
    static std::string ConvertToTime(double time);

    // --- Large amounts held as value × 1000^unit -------------------------------------------
    static void FixValue(double& value, int& unit);
    static void AddValue(double& main_value, int& main_unit_value, double value, int unit_value);
    static void MinusValue(double& main_value, int& main_unit_value, double value, int unit_value);
    static bool IsValueSmallerThanInput(double main_value, int main_unit_value, double value,
                                        int unit_value);
    static float GetValueTimesUpgrade(float value, float percent_times_value, int times);
    static void GetValueTimesUpgrade(double& value, int& unit, float percent_times_value, int times);
    static double MathRound(double value, int prefix);

    // The one builder shared by the text functions above (main thread only).
    static StringFast& string_fast();
};
