/*
 * Exercises opening, closing, toggling and refreshing dialogs through the static DialogExtension
 * calls, which act on the Dialog component the fixture creates. Tests build dialogs with Make,
 * drive them by id, then compare two separate things: the registry's "enabled" flag and whether a
 * dialog's content object is really active. The two can disagree, and several tests pin down
 * exactly when. The last test leaves the Dialog component out and checks that the same calls still
 * return.
 */
#include <gtest/gtest.h>

#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "HeadlessWorld.h"
#include "ui/Dialog.h"
#include "ui/DialogBase.h"
#include "ui/DialogExtension.h"

namespace {

using Id = DialogEnum::DialogId;

// A dialog that counts how often it was opened (refreshing its content each time).
class CountingDialog : public DialogBase {
public:
    int enables = 0;
    void Enable() override {
        DialogBase::Enable();
        ++enables;
    }
};

class DialogTest : public ::testing::Test {
protected:
    // The registry has to exist before Make activates a dialog, because the tests expect a dialog
    // to be reachable by id as soon as Make returns.
    void SetUp() override { engine::GameObject::Create("Dialog")->AddComponent<Dialog>(); }

    // Builds the dialog on an inactive object and activates it last, so that the id and the
    // content reference are set before the component first runs as active. The content is a
    // separate child that starts inactive, so a new dialog exists but is closed.
    CountingDialog* Make(Id id) {
        engine::GameObject* go = engine::GameObject::Create("dialog");
        go->SetActive(false);
        engine::GameObject* content = engine::GameObject::Create("content", go->transform());
        content->SetActive(false);
        auto* d = go->AddComponent<CountingDialog>();
        d->dialog_id = id;
        d->transform_ui = engine::Ref<engine::Transform>(content->transform());
        go->SetActive(true);
        return d;
    }

    // Looks at the content child's own flag. The dialog's root object stays active while the
    // dialog is closed, so testing the root would tell nothing.
    static bool Shown(const DialogBase* d) { return d->transform_ui->gameObject()->activeSelf(); }

    engine::testing::HeadlessWorld world;
};

TEST_F(DialogTest, OpeningOneClosesTheOther) {
    CountingDialog* settings = Make(Id::Setting);
    CountingDialog* shop = Make(Id::Shop);
    DialogExtension::EnableDialog(Id::Setting);
    EXPECT_TRUE(Shown(settings));
    DialogExtension::EnableDialog(Id::Shop);
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(Shown(shop));
    EXPECT_FALSE(DialogExtension::IsDialogEnabled(Id::Setting));
    EXPECT_TRUE(DialogExtension::IsDialogEnabled(Id::Shop));
    EXPECT_TRUE(DialogExtension::IsDialogEnabled());
    // GetId gives the component's instance id, not the DialogId it was registered under.
    EXPECT_EQ(settings->GetId(), settings->instanceId());
}

TEST_F(DialogTest, ToggleOpensThenCloses) {
    CountingDialog* skills = Make(Id::Skills);
    DialogExtension::ToggleDialog(Id::Skills);
    EXPECT_TRUE(DialogExtension::IsDialogEnabled());
    DialogExtension::ToggleDialog(Id::Skills);
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    EXPECT_FALSE(Shown(skills));
    EXPECT_FALSE(skills->IsEnabled());
}

TEST_F(DialogTest, ClosingAnotherIdClearsTheFlagButLeavesTheCurrentShown) {
    CountingDialog* boost = Make(Id::Boost);
    Make(Id::Gears);
    DialogExtension::EnableDialog(Id::Boost);
    // Gears is registered but not open. Closing it still clears the shared flag, while Boost, the
    // current dialog, stays on screen.
    DialogExtension::DisableDialog(Id::Gears);
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    EXPECT_TRUE(Shown(boost));
    DialogExtension::DisableDialog(Id::CharInfor);  // not registered at all
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    // With the flag already cleared, a refresh brings the screen in line with it and hides the
    // leftover Boost content.
    DialogExtension::RefreshDialog();
    EXPECT_FALSE(Shown(boost));
}

TEST_F(DialogTest, OpeningNoneOrAnUnknownIdClosesAndOpensNothing) {
    CountingDialog* shop = Make(Id::Shop);
    DialogExtension::EnableDialog(Id::Shop);
    DialogExtension::EnableDialog(Id::None);
    EXPECT_FALSE(Shown(shop));
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    EXPECT_EQ(Dialog::FindInstance()->CurrentDialog(), shop);  // stays the current one
}

TEST_F(DialogTest, ReopeningTheCurrentDialogRefreshesIt) {
    CountingDialog* shop = Make(Id::Shop);
    DialogExtension::EnableDialog(Id::Shop);
    DialogExtension::EnableDialog(Id::Shop);
    // The second open runs Enable again instead of being skipped or acting as a toggle: one call
    // per open, so 2.
    EXPECT_EQ(shop->enables, 2);
    EXPECT_TRUE(Shown(shop));
}

TEST_F(DialogTest, ASecondRegistrationOfAnIdIsRefusedAndDestroyedDialogsUnregister) {
    CountingDialog* first = Make(Id::Shop);
    CountingDialog* second = Make(Id::Shop);
    DialogExtension::EnableDialog(Id::Shop);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    engine::Destroy(first->gameObject());
    // Destruction is given a frame to take effect before the registry is asked about the id.
    world.Step(1);
    EXPECT_FALSE(DialogExtension::IsDialogEnabled(Id::Shop));
    DialogExtension::EnableDialog(Id::Shop);
    // The refused second dialog is not promoted when the first one dies, so Shop now leads to
    // nothing.
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
}

TEST_F(DialogTest, ScriptsReachTheCloseButtonOfTheDialogOpenedLast) {
    CountingDialog* shop = Make(Id::Shop);
    CountingDialog* boost = Make(Id::Boost);
    shop->button_close = engine::Ref<engine::GameObject>(engine::GameObject::Create("close", shop->transform_ui.get()));
    boost->button_close = engine::Ref<engine::GameObject>(engine::GameObject::Create("close", boost->transform_ui.get()));
    DialogExtension::EnableDialog(Id::Shop);
    // Both buttons carry the same object name, so the lookup has to follow the dialog opened last
    // rather than the first match by name.
    EXPECT_EQ(engine::Automation::FindNamed(Dialog::kCloseButtonName), shop->button_close.get());
    DialogExtension::EnableDialog(Id::Boost);
    EXPECT_EQ(engine::Automation::FindNamed(Dialog::kCloseButtonName), boost->button_close.get());
}

TEST_F(DialogTest, ARefusedDuplicateLeavesTheLiveRegistrationWhenItDies) {
    CountingDialog* first = Make(Id::Shop);
    CountingDialog* refused = Make(Id::Shop);
    // The dying duplicate shares its id with the live dialog. Unregistering by id alone would
    // remove the first dialog's entry and the open below would fail.
    engine::Destroy(refused->gameObject());
    world.Step(1);
    DialogExtension::EnableDialog(Id::Shop);
    EXPECT_TRUE(DialogExtension::IsDialogEnabled(Id::Shop));
    EXPECT_TRUE(Shown(first));
}

// Uses plain TEST, so the fixture's SetUp does not run and no Dialog component exists. Opening and
// toggling then do nothing, and both queries answer false.
TEST(DialogFacadeTest, WithoutARegistryEverythingIsSafe) {
    engine::testing::HeadlessWorld world;
    DialogExtension::EnableDialog(Id::Shop);
    DialogExtension::ToggleDialog(Id::Shop);
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    EXPECT_FALSE(DialogExtension::IsDialogEnabled(Id::Shop));
}

}  // namespace
