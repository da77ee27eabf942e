#pragma once

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "core/GameIds.h"
#include "core/TutorialManagerExtension.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "services/Singleton.h"
#include "tutorial/TutorialTargets.h"

namespace engine {
class CanvasGroup;
class ClipPlayer;
class Text;
class Transform;
}  // namespace engine

// Runs the tutorials: the first-start sequence (welcome texts, two crafts, a merge, an equip),
// the boss hint when the level bar is first full, and the idle hints that point at the craft
// button or at two items to merge after _TimeForRecallBack seconds without a press. A message
// sequence dims the screen and shows its texts one at a time, each needing a tap; the hand
// presses on a target or moves between two.
//
// Each saved tutorial records completion under its own id. The boss hint never runs beside
// another tutorial: asked for while one runs (the level bar can fill during the first-start
// sequence), it waits until that one has ended, so the two never share the message box.
class Tutorial : public Singleton<Tutorial>, public TutorialHandler {
private:
    static inline std::function<bool()> covered_;

public:
    // Scene data.
    engine::Ref<engine::ClipPlayer> _AnimationHand;
    std::string _AnimationPress = "hand_press";
    std::string _AnimationNormal = "hand_normal";
    engine::Ref<engine::Transform> _TransformHand;  // a UI element of a full-canvas parent
    bool IsAutoTutorials = true;
    float _TimeForRecallBack = 15.f;
    engine::Ref<engine::Transform> _TransformCanvasMessage;
    engine::Ref<engine::CanvasGroup> _PanelMaskMessage;
    engine::Ref<engine::Transform> _TransformMessagePanel;
    engine::Ref<engine::Text> _TextMessageDisplay;
    // The inventory and craft button; without them the steps about them are skipped.
    std::unique_ptr<TutorialTargets> targets;

    void ExecuteTutorial(TutorialEnums::TutorialId id) override;
    void ExecuteMessage(std::vector<std::string> message);
    void OnCompletedTutorial(TutorialEnums::TutorialId id);

    void SetHandPress(engine::Vec3 position);
    void SetHandNormal(engine::Vec3 position);
    void SetHandMoving(engine::Vec3 start_position, engine::Vec3 end_position);
    void DisableHand();

    void PostTapAnyWhere() override;

    // Panels that cover the game as a dialog does without being one of the registry's (the
    // payment panels, built above this module): the executable installs the check. While
    // anything covers the game no text or hand appears, and a hand shown is taken away.
    static void SetCoveredCheck(std::function<bool()> covered) { covered_ = std::move(covered); }
    static bool IsCovered();

    TutorialEnums::TutorialId RunningId() const { return _TutorialId; }
    bool IsShowingMessage() const override { return _IsShowingMessage; }
    bool IsHandShown() const;
    float TimeRecall() const { return _TimeRecall; }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    engine::Routine CommonOpening();
    engine::Routine WaitTap(float ignore_seconds);
    // The texts are copied before the first wait, so a caller may pass a temporary.
    engine::Routine _EnumeratorMessage(const std::vector<std::string>& message);
    engine::Routine _EnumeratorHowToPlayGame();
    engine::Routine _EnumeratorHowToTouchBox();
    engine::Routine _EnumeratorHowToMerge();
    engine::Routine _EnumeratorHowToEquipItem();
    engine::Routine _EnumeratorHowToCallBoss();
    engine::Routine _EnumeratorTutorialCallToAction();
    void PlaceHand(engine::Vec3 position);
    void ShowHand();

    TutorialEnums::TutorialId _TutorialId = TutorialEnums::TutorialId::None;
    bool IsTapAnyWhere = false;
    float _TimeRecall = 0.f;
    bool _IsShowingMessage = false;
    bool boss_waiting_ = false;
};
