/*
 * Plays the tutorial's sequences in a headless world and checks which message or hand shows and
 * what ends up saved. Each test calls Make to build a Tutorial with fake targets, starts a
 * sequence by its id, directly or through TutorialManagerExtension, and then alternates stepping
 * the world with tapping. Tests steer a running sequence by changing fields of the fakes.
 * UserData::Instance is global state that lives from SetUp to TearDown. The helpers that read
 * `tutorial` or `targets` need Make first, since both pointers are null until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SaveGame.h"
#include "core/TutorialManagerExtension.h"
#include "core/UserData.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "HeadlessWorld.h"
#include "services/Vector.h"
#include "texts/AppLanguages.h"
#include "tutorial/Tutorial.h"
#include "ui/Dialog.h"
#include "ui/DialogBase.h"
#include "ui/DialogExtension.h"
#include "ui/PlayPanel.h"
#include "ui/UIGame.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Id = TutorialEnums::TutorialId;

// The inventory and craft button as the tutorial sees them.
struct FakeTargets : TutorialTargets {
    // Only compared with zero and not used up by a tap, so once a test sets it to 1 every later
    // craft step finds a craft ready.
    int crafts = 0;
    bool full = false;
    int unboxed = 0;
    // Start and end of the merge hand's move. The x values differ (1 and 2) so that a test can
    // tell a hand on its way from one at either end; an empty list means there is nothing to
    // merge.
    std::vector<Vec3> pair{{1.f, -3.f, 0.f}, {2.f, -3.5f, 0.f}};
    // Vector3Null stands for "no item": IsTabHaveItem compares against it, so this one field
    // drives both answers.
    Vec3 item{-1.f, -4.f, 0.f};
    Vec3 craft{0.f, -5.5f, 0.f};
    Vec3 bag{-2.f, -1.f, 0.f};

    bool IsHaveItemCraftAvailable() const override { return crafts > 0; }
    Vec3 GetPositionCraftBox() const override { return craft; }
    bool IsTabFullItem() const override { return full; }
    bool IsTabHaveItem() const override { return item != Vector::Vector3Null; }
    void ForceUnboxInTab() override { ++unboxed; }
    std::vector<Vec3> GetRandomPositionTwoItemInTabWithSameLevel() override { return pair; }
    Vec3 GetPositionAnItem() const override { return item; }
    Vec3 GetBagPosition() const override { return bag; }
};

class FakePlayPanel : public PlayPanel {
public:
    // A test sets this while the boss hint runs, to act as if the player had already called the
    // boss.
    bool boss_used = false;
    void UpdateLevel(int) override {}
    void UpdateProcess(float, float, bool) override {}
    void EnableNoticeBoss() override {}
    void DisableNoticeBoss() override {}
    bool IsBossEnabled() const override { return boss_used; }
    Vec3 GetPositionIconBoss() const override { return {2.5f, 4.f, 0.f}; }
};

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveGame::file_path.clear();  // saves go to this world's folder
        UserData::Instance = std::make_unique<UserData>();
        GameObject::Create("Dialog")->AddComponent<Dialog>();
        // A dialog to open in the way of the tutorial.
        GameObject* dialogGo = GameObject::Create("dialog");
        // Kept inactive until the id and the content are set, so that whatever runs on activation
        // finds them filled in.
        dialogGo->SetActive(false);
        auto* dialog = dialogGo->AddComponent<DialogBase>();
        dialog->dialog_id = DialogEnum::DialogId::Setting;
        dialog->transform_ui = engine::Ref<engine::Transform>(GameObject::Create("content", dialogGo->transform())->transform());
        dialogGo->SetActive(true);

        play = GameObject::Create("play")->AddComponent<FakePlayPanel>();
        GameObject::Create("ui")->AddComponent<UIGame>()->ui_play = engine::Ref<PlayPanel>(play);
    }
    void TearDown() override { UserData::Instance.reset(); }

    // The tutorial as the scene makes it; auto hints off unless asked for.
    Tutorial* Make(bool auto_hints = false, float recall = 10.f) {
        GameObject* go = GameObject::Create("Tutorial");
        // Inactive until the references, the settings and the targets are all in place; activating
        // it earlier would start the component half wired.
        go->SetActive(false);
        tutorial = go->AddComponent<Tutorial>();
        tutorial->IsAutoTutorials = auto_hints;
        tutorial->_TimeForRecallBack = recall;
        GameObject* layer = GameObject::Create("messages", go->transform());
        layer->SetActive(false);
        tutorial->_TransformCanvasMessage = engine::Ref<engine::Transform>(layer->transform());
        tutorial->_PanelMaskMessage = engine::Ref<engine::CanvasGroup>(layer->AddComponent<engine::CanvasGroup>());
        GameObject* panel = GameObject::Create("panel", layer->transform());
        panel->SetActive(false);
        tutorial->_TransformMessagePanel = engine::Ref<engine::Transform>(panel->transform());
        tutorial->_TextMessageDisplay = engine::Ref<engine::Text>(panel->AddComponent<engine::Text>());
        GameObject* hand = GameObject::Create("hand", go->transform());
        hand->SetActive(false);
        tutorial->_TransformHand = engine::Ref<engine::Transform>(hand->transform());
        auto fake = std::make_unique<FakeTargets>();
        // The tutorial owns the fake. This borrowed pointer is taken before the move empties
        // `fake`, and is good only as long as the tutorial keeps its targets.
        targets = fake.get();
        tutorial->targets = std::move(fake);
        go->SetActive(true);
        return tutorial;
    }

    // An empty string means that no message is up. The panel's own active flag is checked too, so
    // text left in the component is not taken for a shown message.
    std::string Message() const {
        return tutorial->IsShowingMessage() && tutorial->_TransformMessagePanel->gameObject()->activeSelf()
                   ? tutorial->_TextMessageDisplay->text()
                   : "";
    }
    // Reads the position whether or not the hand shows, so a test can still compare it right after
    // TapHand.
    Vec3 Hand() const { return tutorial->_TransformHand->localPosition(); }
    bool HandShown() const { return tutorial->IsHandShown(); }
    // One fixed point for every step, not aimed at the hand or at a target.
    void Tap() { world.Tap(360.f, 640.f); }
    // Waits until the message shows, then taps it after the ignored half second.
    void Dismiss(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the calling test, so the text is printed to
        // tell which message was missing.
        ASSERT_TRUE(world.StepUntil([&] { return Message() == text; }, 600)) << text;
        world.Advance(0.55f);
        Tap();
    }
    void TapHand() {
        ASSERT_TRUE(world.StepUntil([&] { return HandShown(); }, 600));
        // A new hand ignores taps for its first moments; without this wait the tap would be lost
        // and the step would stay.
        world.Advance(0.35f);
        Tap();
    }
    // Within a couple of frames of a 1-second move.
    static void ExpectNear(Vec3 a, Vec3 b) {
        // The item-to-bag move rises 3 units in y. At an even pace and 60 frames a second that is
        // 0.05 a frame, so 0.12 allows two frames of drift.
        EXPECT_NEAR(a.x, b.x, 0.12f);
        EXPECT_NEAR(a.y, b.y, 0.12f);
    }
    static bool Saved(Id id) { return UserData::Instance->IsTutorialCompleted(static_cast<int>(id)); }

    // Built with the fixture, before SetUp creates objects in it, and destroyed after TearDown,
    // when UserData::Instance is already gone.
    engine::testing::HeadlessWorld world;
    Tutorial* tutorial = nullptr;
    FakeTargets* targets = nullptr;
    FakePlayPanel* play = nullptr;
};

TEST_F(TutorialTest, FirstStartSequencePointsAtEachTargetAndIsSavedOnce) {
    Make();
    TutorialManagerExtension::ExecuteTutorial(Id::HowToPlayGame);
    EXPECT_EQ(tutorial->RunningId(), Id::HowToPlayGame);

    // Taps in the first half second of a message do not count.
    ASSERT_TRUE(world.StepUntil([&] { return Message() == AppLanguages::Text_tut_des_welcome; }, 600));
    world.Advance(0.2f);
    Tap();
    // The early tap must be dropped, not remembered: the message is still up 1.2 s in, and only
    // the next tap closes it.
    world.Advance(1.f);
    EXPECT_EQ(Message(), AppLanguages::Text_tut_des_welcome);
    Tap();
    Dismiss(AppLanguages::Text_tut_des_start);
    Dismiss(AppLanguages::Text_tut_des_touch_box);

    // The craft step waits for a craft, then presses on the craft button.
    world.Advance(3.f);
    // With no craft ready and room in the tab the step waits, showing neither hand nor message. A
    // full tab would make it skip instead.
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial->IsShowingMessage());
    targets->crafts = 1;
    TapHand();
    // Compared exactly, because this hand presses in place and does not travel.
    EXPECT_EQ(Hand(), targets->craft);
    world.Step(2);
    EXPECT_FALSE(HandShown());

    Dismiss(AppLanguages::Text_tut_des_touch_box_second);
    TapHand();
    Dismiss(AppLanguages::Text_tut_des_merge_box);

    // The merge hand moves from the first item toward the second, over again.
    ASSERT_TRUE(world.StepUntil([&] { return HandShown(); }, 600));
    // The tutorial has asked for the unboxing once by the time the merge hand appears.
    EXPECT_EQ(targets->unboxed, 1);
    ExpectNear(Hand(), targets->pair[0]);  // one frame of the move already ran
    world.Advance(0.5f);
    EXPECT_GT(Hand().x, targets->pair[0].x);
    EXPECT_LT(Hand().x, targets->pair[1].x);
    Tap();
    world.Step(2);
    EXPECT_FALSE(HandShown());

    Dismiss(AppLanguages::Text_tut_des_equip_item);
    ASSERT_TRUE(world.StepUntil([&] { return HandShown(); }, 600));
    ExpectNear(Hand(), targets->item);
    // Just short of the full second, so the hand is read near the bag before the move starts over.
    world.Advance(0.97f);
    ExpectNear(Hand(), targets->bag);
    // Progress inside the sequence is not saved; completion is recorded only after the tap on this
    // last hand.
    EXPECT_FALSE(Saved(Id::HowToPlayGame));
    Tap();
    world.Step(2);

    EXPECT_TRUE(Saved(Id::HowToPlayGame));
    EXPECT_EQ(tutorial->RunningId(), Id::None);
    // Writes the pending save out, so the file read next holds it. The closing bracket in the
    // searched text also proves that there is a single entry.
    SaveGame::Flush();
    const auto file = engine::Storage::ReadFile(engine::Storage::PrivatePath("data.dat"));
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find(R"("tutorial_data":[{"id":1,"state":true}])"), std::string::npos) << *file;
}

TEST_F(TutorialTest, AnOpenDialogHoldsTheNextStepUntilItCloses) {
    Make();
    // A craft is ready from the start, so later only the dialog can be what holds the hand back.
    targets->crafts = 1;
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);
    tutorial->ExecuteTutorial(Id::HowToPlayGame);
    world.Advance(3.f);
    EXPECT_EQ(Message(), "");
    DialogExtension::DisableDialog(DialogEnum::DialogId::Setting);
    Dismiss(AppLanguages::Text_tut_des_welcome);
    Dismiss(AppLanguages::Text_tut_des_start);
    Dismiss(AppLanguages::Text_tut_des_touch_box);
    // Opened while the craft step begins: the hand waits for the dialog to close.
    DialogExtension::EnableDialog(DialogEnum::DialogId::Setting);
    world.Advance(5.f);
    EXPECT_FALSE(HandShown());
    DialogExtension::DisableDialog(DialogEnum::DialogId::Setting);
    EXPECT_TRUE(world.StepUntil([&] { return HandShown(); }, 60));
}

TEST_F(TutorialTest, StepsWithoutATargetAreSkippedAndTheSequenceGoesOn) {
    Make();
    targets->full = true;  // no craft ever gets ready, and the tab cannot take one
    targets->pair.clear();
    targets->item = Vector::Vector3Null;
    tutorial->ExecuteTutorial(Id::HowToPlayGame);
    for (const std::string* text : {&AppLanguages::Text_tut_des_welcome, &AppLanguages::Text_tut_des_start,
                                    &AppLanguages::Text_tut_des_touch_box, &AppLanguages::Text_tut_des_touch_box_second,
                                    &AppLanguages::Text_tut_des_merge_box, &AppLanguages::Text_tut_des_equip_item}) {
        // A hand step waiting for a tap would keep the next message from showing, so each Dismiss
        // also proves that the step before it was skipped.
        Dismiss(*text);
        EXPECT_FALSE(HandShown());
    }
    EXPECT_TRUE(world.StepUntil([&] { return Saved(Id::HowToPlayGame); }, 120));
    EXPECT_FALSE(HandShown());
}

TEST_F(TutorialTest, BossHintWaitsForTheFirstStartAndEachIsSavedUnderItsOwnId) {
    Make();
    targets->crafts = 1;
    tutorial->ExecuteTutorial(Id::HowToPlayGame);
    Dismiss(AppLanguages::Text_tut_des_welcome);
    // The level bar fills during the sequence.
    TutorialManagerExtension::ExecuteTutorial(Id::HowToCallBoss);
    // Asked for twice on purpose: the running sequence must go on, and the hint must run once
    // afterwards, leaving RunningId at None.
    TutorialManagerExtension::ExecuteTutorial(Id::HowToCallBoss);
    EXPECT_EQ(tutorial->RunningId(), Id::HowToPlayGame);
    Dismiss(AppLanguages::Text_tut_des_start);
    Dismiss(AppLanguages::Text_tut_des_touch_box);
    TapHand();
    Dismiss(AppLanguages::Text_tut_des_touch_box_second);
    TapHand();
    Dismiss(AppLanguages::Text_tut_des_merge_box);
    TapHand();
    Dismiss(AppLanguages::Text_tut_des_equip_item);
    TapHand();
    ASSERT_TRUE(world.StepUntil([&] { return Saved(Id::HowToPlayGame); }, 120));
    EXPECT_FALSE(Saved(Id::HowToCallBoss));

    Dismiss(AppLanguages::Text_tut_call_boss);
    EXPECT_EQ(tutorial->RunningId(), Id::HowToCallBoss);
    TapHand();
    EXPECT_EQ(Hand(), play->GetPositionIconBoss());
    world.Step(2);
    EXPECT_TRUE(Saved(Id::HowToCallBoss));
    EXPECT_EQ(tutorial->RunningId(), Id::None);
}

TEST_F(TutorialTest, BossCalledDuringItsMessageCompletesTheHintWithoutTheHand) {
    Make();
    tutorial->ExecuteTutorial(Id::HowToCallBoss);
    ASSERT_TRUE(world.StepUntil([&] { return Message() == AppLanguages::Text_tut_call_boss; }, 600));
    // Set while the message is still up, so the hand step that follows finds its goal already met
    // and is passed over, yet the hint is saved.
    play->boss_used = true;
    world.Advance(0.6f);
    Tap();
    EXPECT_TRUE(world.StepUntil([&] { return Saved(Id::HowToCallBoss); }, 120));
    world.Advance(1.f);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(tutorial->RunningId(), Id::None);
}

TEST_F(TutorialTest, IdleHintsComeAfterTheIdleTimeAndNeverDuringATutorial) {
    // Fixes the random choice so that runs repeat; the check below still accepts either hint.
    engine::Random::InitState(7);
    Make(true, 10.f);
    targets->crafts = 1;
    // A press at 6 s restarts the count: no hint at 10 s, one about 10 s after the press.
    world.Advance(6.f);
    Tap();
    // Now at 14 s, only 8 s after the press. The hint is due at about 16 s, and the wait below
    // runs to 18 s.
    world.Advance(8.f);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(tutorial->RunningId(), Id::None);
    ASSERT_TRUE(world.StepUntil([&] { return HandShown(); }, 4 * 60));
    const Id hint = tutorial->RunningId();
    EXPECT_TRUE(hint == Id::HowToTouchBox || hint == Id::HowToMerge);
    world.Advance(0.4f);
    Tap();
    world.Step(2);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(tutorial->RunningId(), Id::None);

    // While the first-start sequence waits on its message, no hint shows however long.
    tutorial->ExecuteTutorial(Id::HowToPlayGame);
    ASSERT_TRUE(world.StepUntil([&] { return Message() == AppLanguages::Text_tut_des_welcome; }, 600));
    // Four idle periods long, so a count that kept running would have shown a hint.
    world.Advance(40.f);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(tutorial->RunningId(), Id::HowToPlayGame);
}

// A panel that covers the game without being a dialog (the payment panels): no idle hint
// points behind it, and a hand shown when it opens goes away.
TEST_F(TutorialTest, IdleHintsNeverShowBehindACoveringPanel) {
    engine::Random::InitState(7);
    Make(true, 10.f);
    targets->crafts = 1;
    bool covered = true;
    Tutorial::SetCoveredCheck([&] { return covered; });
    world.Advance(40.f);
    EXPECT_FALSE(HandShown());
    covered = false;
    // Allows for a whole idle period of 10 s after the cover goes, plus 2 s to spare.
    ASSERT_TRUE(world.StepUntil([&] { return HandShown(); }, 12 * 60));
    covered = true;
    world.Advance(1.f);  // the first moments of a hand step take no tap either
    EXPECT_FALSE(HandShown());
    // The check is set on the class and holds a reference to the local `covered`; left in place,
    // it would read a dead variable in a later test.
    Tutorial::SetCoveredCheck(nullptr);
}

TEST_F(TutorialTest, UnknownIdsStartNothingAndTheFacadeNeedsATutorial) {
    TutorialManagerExtension::ExecuteTutorial(Id::HowToPlayGame);  // no tutorial in the scene yet
    Make();
    tutorial->ExecuteTutorial(static_cast<Id>(42));
    EXPECT_EQ(tutorial->RunningId(), Id::None);
    // Also shows that the call made before the tutorial existed was not kept for later.
    world.Advance(2.f);
    EXPECT_FALSE(tutorial->IsShowingMessage());
    // Saved straight through UserData and read back through the facade, which shows that both use
    // the same record and that one id does not mark another.
    UserData::Instance->SaveTutorial(static_cast<int>(Id::HowToCallBoss), true);
    EXPECT_TRUE(TutorialManagerExtension::IsTutorialCompleted(Id::HowToCallBoss));
    EXPECT_FALSE(TutorialManagerExtension::IsTutorialCompleted(Id::HowToPlayGame));
}

}  // namespace
