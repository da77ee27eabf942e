/*
 * Runs the guided steps of the game as coroutines that show message pages and a pointing hand,
 * then wait for a tap. ExecuteTutorial starts a routine and marks it in _TutorialId, which the
 * boss tutorial and the idle hint loop read to stay out of a running one. Update turns each
 * pointer press into IsTapAnyWhere, which WaitTap consumes, and restarts the idle count. Each step
 * asks `targets` where to point and ends early when there is nothing to show. OnCompletedTutorial
 * records a finished tutorial and frees _TutorialId.
 */
#include "tutorial/Tutorial.h"

#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/GfxTweens.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "services/Vector.h"
#include "texts/AppLanguages.h"
#include "ui/Dialog.h"
#include "ui/UIGame.h"

using engine::NextFrame;
using engine::Routine;
using engine::Vec3;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::WaitWhile;
using Id = TutorialEnums::TutorialId;

namespace {

constexpr float kOpeningSeconds = 0.5f;
constexpr float kMessageIgnoreSeconds = 0.5f;
constexpr float kHandIgnoreSeconds = 0.3f;
constexpr float kMaskInSeconds = 0.35f;
constexpr float kMaskOutSeconds = 0.1f;
// Used both as the length of the pop tweens and as the wait after a page closes, so the panel has
// shrunk to nothing before its text changes.
constexpr float kPopSeconds = 0.1f;
constexpr float kHandMoveSeconds = 1.f;

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* tr = t.get(); tr && tr->gameObject()->activeSelf() != active) tr->gameObject()->SetActive(active);
}

}  // namespace

// The finder looks the instance up on each call instead of keeping a pointer to this object. The
// hint loop starts only if IsAutoTutorials is already set here; setting it later does not start
// the loop from this method.
void Tutorial::OnCreated() {
    TutorialManagerExtension::SetFinder([]() -> TutorialHandler* { return Tutorial::FindInstance(); });
    if (IsAutoTutorials) StartRoutine(_EnumeratorTutorialCallToAction());
}

void Tutorial::OnDestroyed() { IsAutoTutorials = false; }

// Every press of the pointer counts, on the game or on the tutorial's own mask and message box
// (the mask takes the press away from the game while a message shows).
void Tutorial::Update() {
    if (engine::Input::GetPointerDown()) PostTapAnyWhere();
}

// The flag stays set until WaitTap clears it, so one press is enough however late the waiting
// routine looks. Resetting _TimeRecall makes the idle hint wait its full time again.
void Tutorial::PostTapAnyWhere() {
    IsTapAnyWhere = true;
    _TimeRecall = 0.f;
}

void Tutorial::ExecuteTutorial(Id id) {
    if (id == _TutorialId) return;
    if (id == Id::HowToCallBoss && (_TutorialId != Id::None || boss_waiting_)) {
        // Waits for the running tutorial to end (see the class comment).
        if (!boss_waiting_) {
            // Set before the routine starts, because the routine reads it to know that it must
            // wait. It also makes further boss requests return here, so only one routine is
            // queued, even in the moment when _TutorialId is already None and the queued routine
            // has not yet taken over.
            boss_waiting_ = true;
            StartRoutine(_EnumeratorHowToCallBoss());
        }
        return;
    }
    switch (id) {
        case Id::HowToPlayGame:
            _TutorialId = id;
            StartRoutine(_EnumeratorHowToPlayGame());
            break;
        case Id::HowToTouchBox:
            _TutorialId = id;
            StartRoutine(_EnumeratorHowToTouchBox());
            break;
        case Id::HowToMerge:
            _TutorialId = id;
            StartRoutine(_EnumeratorHowToMerge());
            break;
        case Id::HowToCallBoss:
            _TutorialId = id;
            StartRoutine(_EnumeratorHowToCallBoss());
            break;
        case Id::HowToEquipItem:
            _TutorialId = id;
            StartRoutine(_EnumeratorHowToEquipItem());
            break;
        default:
            _TutorialId = Id::None;
            break;
    }
}

// A message that arrives while another one shows is dropped, not queued.
void Tutorial::ExecuteMessage(std::vector<std::string> message) {
    if (!_IsShowingMessage) StartRoutine(_EnumeratorMessage(message));
}

// The flag goes into UserData before SaveGame::Save, so that the save includes it. _TutorialId is
// cleared only if it still names this tutorial; completing one must not release another that has
// taken its place.
void Tutorial::OnCompletedTutorial(Id id) {
    if (UserData::Instance) UserData::Instance->SaveTutorial(static_cast<int>(id), true);
    if (_TutorialId == id) _TutorialId = Id::None;
    SaveGame::Save();
}

// ---- the hand ----

bool Tutorial::IsHandShown() const {
    engine::Transform* hand = _TransformHand.get();
    return hand && hand->gameObject()->activeSelf();
}

// Kills the endless move that SetHandMoving may have left running; otherwise it would pull the
// hand away from the position set next.
void Tutorial::ShowHand() {
    SetActive(_TransformHand, true);
    if (engine::Transform* hand = _TransformHand.get()) engine::Tweens::Kill(hand);
}

// The hand is a UI element: the world point goes through the camera to the canvas.
void Tutorial::PlaceHand(Vec3 position) {
    engine::Transform* hand = _TransformHand.get();
    if (hand == nullptr) return;
    engine::Vec2 at{position.x, position.y};
    if (engine::Camera* camera = engine::Camera::main()) at = camera->WorldToCanvasPoint(position);
    hand->SetLocalPosition({at.x, at.y, 0.f});
}

void Tutorial::SetHandPress(Vec3 position) {
    ShowHand();
    PlaceHand(position);
    if (engine::ClipPlayer* clips = _AnimationHand.get()) clips->Play(_AnimationPress);
}

void Tutorial::SetHandNormal(Vec3 position) {
    ShowHand();
    PlaceHand(position);
    if (engine::ClipPlayer* clips = _AnimationHand.get()) clips->Play(_AnimationNormal);
}

// The tween needs its end in the hand's local coordinates, so the hand is first placed at the end
// point, its local position is read, and then it goes back to the start. The loop runs until
// ShowHand or DisableHand kills it.
void Tutorial::SetHandMoving(Vec3 start_position, Vec3 end_position) {
    ShowHand();
    PlaceHand(end_position);
    engine::Transform* hand = _TransformHand.get();
    if (hand == nullptr) return;
    const Vec3 end = hand->localPosition();
    PlaceHand(start_position);
    engine::Tweens::MoveLocal(hand, end, kHandMoveSeconds).SetLoops(-1, engine::LoopType::Restart);
    if (engine::ClipPlayer* clips = _AnimationHand.get()) clips->Play(_AnimationNormal);
}

void Tutorial::DisableHand() {
    SetActive(_TransformHand, false);
    if (engine::Transform* hand = _TransformHand.get()) engine::Tweens::Kill(hand);
}

// ---- shared parts of the routines ----

Routine Tutorial::CommonOpening() {
    co_await WaitWhile{[] { return IsCovered(); }};
    co_await WaitSeconds{kOpeningSeconds};
    co_await WaitWhile{[] { return IsCovered(); }};
}

bool Tutorial::IsCovered() { return Dialog::IsEnabled || (covered_ && covered_()); }

// Taps made during the first `ignore_seconds` do not count. A panel that covers the game ends
// a hand step as a tap does: the hand would point behind it at what cannot be reached.
Routine Tutorial::WaitTap(float ignore_seconds) {
    co_await WaitSeconds{ignore_seconds};
    IsTapAnyWhere = false;
    co_await WaitUntil{[this] { return IsTapAnyWhere || (_TransformHand && IsHandShown() && IsCovered()); }};
}

Routine Tutorial::_EnumeratorMessage(const std::vector<std::string>& message) {
    // The parameter is a reference, and the vector passed by ExecuteMessage is gone once that call
    // returns, while this routine runs on across many frames. The copy has to stay ahead of the
    // first co_await.
    const std::vector<std::string> texts = message;
    // Set before the waits, so a message requested during the opening pause is refused too and two
    // routines never share the panel through ExecuteMessage.
    _IsShowingMessage = true;
    co_await WaitWhile{[] { return IsCovered(); }};
    co_await WaitSeconds{kOpeningSeconds};

    // Scaled to zero before the canvas appears, so the first page can pop up from nothing. With
    // nothing covering the game, that page starts 0.85 seconds after the call: 0.5 of opening and
    // 0.35 of mask fade.
    if (engine::Transform* panel = _TransformMessagePanel.get()) panel->SetLocalScale({0.f, 0.f, 0.f});
    SetActive(_TransformCanvasMessage, true);
    if (engine::CanvasGroup* mask = _PanelMaskMessage.get()) {
        engine::Tweens::Complete(mask, false);
        mask->SetAlpha(0.f);
        engine::GfxTweens::Fade(mask, 1.f, kMaskInSeconds);
    }
    co_await WaitSeconds{kMaskInSeconds};
    SetActive(_TransformMessagePanel, true);

    for (const std::string& text : texts) {
        if (engine::Transform* panel = _TransformMessagePanel.get()) {
            engine::Tweens::Complete(panel, false);
            engine::Tweens::Scale(panel, 1.f, kPopSeconds).SetEase(engine::Ease::OutBack);
        }
        if (engine::Text* label = _TextMessageDisplay.get()) label->SetText(text);
        co_await WaitTap(kMessageIgnoreSeconds);
        if (engine::Transform* panel = _TransformMessagePanel.get()) {
            engine::Tweens::Complete(panel, false);
            engine::Tweens::Scale(panel, 0.f, kPopSeconds).SetEase(engine::Ease::InBack);
        }
        co_await WaitSeconds{kPopSeconds};
    }

    co_await WaitSeconds{kPopSeconds};
    SetActive(_TransformMessagePanel, false);
    if (engine::CanvasGroup* mask = _PanelMaskMessage.get()) engine::GfxTweens::Fade(mask, 0.f, kMaskOutSeconds);
    // The canvas stays active until the mask has faded, since hiding it at once would cut the fade
    // short.
    co_await WaitSeconds{kMaskOutSeconds};
    SetActive(_TransformCanvasMessage, false);
    if (engine::Text* label = _TextMessageDisplay.get()) label->SetText("");
    _IsShowingMessage = false;
}

// ---- the steps ----

Routine Tutorial::_EnumeratorHowToTouchBox() {
    co_await CommonOpening();
    if (!targets) co_return;
    // A full tab cannot take a box: the step is skipped rather than waited on.
    co_await WaitUntil{[this] { return targets->IsHaveItemCraftAvailable() || targets->IsTabFullItem(); }};
    // Either condition ends the wait above, so the full tab is tested again; it skips the step
    // even when a box is ready.
    if (targets->IsTabFullItem()) co_return;
    SetHandPress(targets->GetPositionCraftBox());
    co_await WaitTap(kHandIgnoreSeconds);
    DisableHand();
}

Routine Tutorial::_EnumeratorHowToMerge() {
    co_await CommonOpening();
    if (!targets) co_return;
    // Comes before the search, so the pair is chosen from the tab as it is after unboxing. Fewer
    // than two positions means no pair, and the step ends without showing the hand.
    targets->ForceUnboxInTab();
    const std::vector<Vec3> positions = targets->GetRandomPositionTwoItemInTabWithSameLevel();
    if (positions.size() < 2) co_return;
    SetHandMoving(positions[0], positions[1]);
    co_await WaitTap(kHandIgnoreSeconds);
    DisableHand();
}

Routine Tutorial::_EnumeratorHowToEquipItem() {
    co_await CommonOpening();
    if (!targets || !targets->IsTabHaveItem()) co_return;
    const Vec3 item = targets->GetPositionAnItem();
    // Vector3Null marks the absence of a position; without this test the hand would start its move
    // from that marker value.
    if (item == Vector::Vector3Null) co_return;
    SetHandMoving(item, targets->GetBagPosition());
    co_await WaitTap(kHandIgnoreSeconds);
    DisableHand();
}

Routine Tutorial::_EnumeratorHowToCallBoss() {
    // Queued behind another tutorial: wait for _TutorialId to become None, then claim it. When
    // ExecuteTutorial started this routine directly, the id is already set and the block is
    // skipped.
    if (boss_waiting_) {
        co_await WaitWhile{[this] { return _TutorialId != Id::None; }};
        boss_waiting_ = false;
        _TutorialId = Id::HowToCallBoss;
    }
    co_await CommonOpening();
    const std::vector<std::string> hint{AppLanguages::Text_tut_call_boss};
    co_await _EnumeratorMessage(hint);
    UIGame* ui = UIGame::FindInstance();
    // The player called the boss while the message showed: nothing left to point at.
    if (ui == nullptr || ui->IsBossEnabled()) {
        OnCompletedTutorial(Id::HowToCallBoss);
        co_return;
    }
    SetHandPress(ui->GetPositionIconBoss());
    co_await WaitTap(kHandIgnoreSeconds);
    DisableHand();
    OnCompletedTutorial(Id::HowToCallBoss);
}

// The steps leave _TutorialId alone, so it names this tutorial from the first message to the last
// hand. Completion is recorded only after all of them, so leaving halfway records nothing here,
// while a step skipped for lack of a target still counts as passed.
Routine Tutorial::_EnumeratorHowToPlayGame() {
    const std::vector<std::string> welcome{AppLanguages::Text_tut_des_welcome, AppLanguages::Text_tut_des_start,
                                           AppLanguages::Text_tut_des_touch_box};
    const std::vector<std::string> second{AppLanguages::Text_tut_des_touch_box_second};
    const std::vector<std::string> merge{AppLanguages::Text_tut_des_merge_box};
    const std::vector<std::string> equip{AppLanguages::Text_tut_des_equip_item};
    co_await _EnumeratorMessage(welcome);
    co_await _EnumeratorHowToTouchBox();
    co_await _EnumeratorMessage(second);
    co_await _EnumeratorHowToTouchBox();
    co_await _EnumeratorMessage(merge);
    co_await _EnumeratorHowToMerge();
    co_await _EnumeratorMessage(equip);
    co_await _EnumeratorHowToEquipItem();
    OnCompletedTutorial(Id::HowToPlayGame);
}

// Counts idle seconds and shows a hint when they reach _TimeForRecallBack; a press sets the count
// back to zero. With a threshold of 10, the tenth pass shows the hint, nine one-second waits after
// the first. Hints are not recorded as completed, so they can come again.
Routine Tutorial::_EnumeratorTutorialCallToAction() {
    co_await WaitWhile{[this] { return _TutorialId != Id::None; }};
    while (true) {
        if (!IsAutoTutorials) co_return;
        _TimeRecall += 1.f;
        if (_TimeRecall < _TimeForRecallBack) {
            co_await WaitSeconds{1.f};
            continue;
        }
        // Reset even when a tutorial is running, so the hint does not jump in as soon as that one
        // ends but waits for a new idle period.
        _TimeRecall = 0.f;
        if (_TutorialId != Id::None) {
            co_await WaitSeconds{1.f};
            continue;
        }
        // One chance in four for the merge hint, else the craft hint.
        if (engine::Random::Range(0, 4) == 1) {
            // Holding the id during the hint makes a boss request wait for its end. Afterwards it
            // is cleared only if unchanged, because ExecuteTutorial may have started another
            // tutorial meanwhile.
            _TutorialId = Id::HowToMerge;
            co_await _EnumeratorHowToMerge();
            if (_TutorialId == Id::HowToMerge) _TutorialId = Id::None;
        } else {
            _TutorialId = Id::HowToTouchBox;
            co_await _EnumeratorHowToTouchBox();
            if (_TutorialId == Id::HowToTouchBox) _TutorialId = Id::None;
        }
        co_await WaitSeconds{1.f};
    }
}
