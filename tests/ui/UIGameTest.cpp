/*
 * Checks the full-screen fade of UIGame by advancing a headless world in time and reading the
 * alpha of one image. An action handed to a fade runs when the image is fully black; DoTransition
 * then fades back, while DoBlackScreen stays black. The remaining tests cover overlapping fades
 * and a missing image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "support/HeadlessWorld.h"
#include "ui/UIGame.h"

namespace {

class UIGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>();
        engine::GameObject* canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = engine::RectTransform::Create("fade", canvas->transform(), {720.f, 1280.f});
        fade = rect->gameObject()->AddComponent<engine::Image>();
        // Starts fully transparent, the resting state that a finished transition must return to.
        fade->SetColor({0.f, 0.f, 0.f, 0.f});
        ui = engine::GameObject::Create("ui")->AddComponent<UIGame>();
        ui->image_transition = engine::Ref<engine::Image>(fade);
    }
    std::unique_ptr<engine::testing::HeadlessWorld> world;
    engine::Image* fade = nullptr;
    UIGame* ui = nullptr;
};

TEST_F(UIGameTest, TransitionRunsItsActionAtBlackAndFadesBack) {
    int covered = 0;
    ui->DoTransition([&] {
        ++covered;
        EXPECT_FLOAT_EQ(fade->alpha(), 1.f);
    });
    // At 0.2 s the screen is not yet covered; by 0.4 s the action has run once, and by 0.8 s the
    // image is clear again.
    world->Advance(0.2f);
    EXPECT_EQ(covered, 0);
    world->Advance(0.2f);
    EXPECT_EQ(covered, 1);
    world->Advance(0.4f);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.f);
}

TEST_F(UIGameTest, BlackScreenStaysBlackUntilTheNextTransition) {
    bool black = false;
    ui->DoBlackScreen([&] { black = true; });
    world->Advance(1.f);
    EXPECT_TRUE(black);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.f);
    // A null action is accepted: the transition only has to lift the black.
    ui->DoTransition(nullptr);
    world->Advance(1.f);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.f);
}

TEST_F(UIGameTest, AFadeAskedForDuringAnotherLosesNoAction) {
    std::vector<int> order;
    ui->DoBlackScreen([&] { order.push_back(1); });
    // After 0.1 s the first fade has not reached black, so its action is still pending when the
    // second request arrives. Both must run in the order asked, and the later request decides the
    // final alpha of 0.
    world->Advance(0.1f);
    ui->DoTransition([&] { order.push_back(2); });  // e.g. a restart during a background change
    world->Advance(1.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(fade->alpha(), 0.f);
}

TEST_F(UIGameTest, WithoutAFadeImageActionsRunAtOnce) {
    // With an empty reference there is nothing to fade, so each action runs inside the call
    // itself; no time is advanced before the count is read.
    ui->image_transition = engine::Ref<engine::Image>();
    int runs = 0;
    ui->DoTransition([&] { ++runs; });
    ui->DoBlackScreen([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(ui->IsBossEnabled());  // no play panel: not called
}

}  // namespace
