#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "core/UserData.h"
#include "engine/GameObject.h"
#include "services/ActionEventDispatcher.h"
#include "support/HeadlessWorld.h"
#include "ui/UITop.h"

namespace {

class UITopTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>();
        UserData::Instance = std::make_unique<UserData>();
        bus = engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        top = engine::GameObject::Create("top")->AddComponent<UITop>();
    }
    void TearDown() override {
        world.reset();
        UserData::Instance.reset();
    }
    // The shown coin value after each of the next n frames.
    std::vector<int> Frames(int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            world->Step();
            shown.push_back(top->ShownCoin());
        }
        return shown;
    }
    void Credit(int coins) {
        UserData::Instance->Coin += coins;
        bus->PostEvent(ActionEnums::ActionID::AddCoinUI, std::any(coins));
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    ActionEventDispatcher* bus = nullptr;
    UITop* top = nullptr;
};

TEST_F(UITopTest, SmallGainsCountOneByOneAndLargeOnesInTwentySteps) {
    // The add starts the count in its own frame, which changes nothing; each later frame
    // takes one step.
    Credit(5);
    EXPECT_EQ(top->ShownCoin(), 0);
    EXPECT_EQ(Frames(7), (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    EXPECT_FALSE(top->IsCoinCounting());

    Credit(1000);
    auto shown = Frames(22);
    EXPECT_EQ(shown[0], 55);  // steps of 50
    EXPECT_EQ(shown[18], 955);
    EXPECT_EQ(shown[19], 1005);
    EXPECT_EQ(shown[21], 1005);
}

TEST_F(UITopTest, DiamondsEndExactlyOnTheTarget) {
    UserData::Instance->Diamond = 47;
    bus->PostEvent(ActionEnums::ActionID::AddDiamondUI, std::any(47));
    std::vector<int> shown;
    for (int i = 0; i < 22; ++i) {
        world->Step();
        shown.push_back(top->ShownDiamond());
    }
    EXPECT_EQ(shown[19], 40);  // 20 steps of 2
    EXPECT_EQ(shown[20], 47);  // the last frame shows the exact amount
}

TEST_F(UITopTest, SecondAddRaisesTheRunningCountAndTargetsAreClamped) {
    Credit(10);
    Frames(3);
    Credit(10);  // no second routine: the running one heads for 20
    auto shown = Frames(30);
    EXPECT_EQ(shown.back(), 20);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i] - shown[i - 1], 1);

    // An add beyond the saved amount stops at the saved amount.
    bus->PostEvent(ActionEnums::ActionID::AddCoinUI, std::any(500));
    EXPECT_EQ(Frames(30).back(), 20);
    bus->PostEvent(ActionEnums::ActionID::AddCoinUI, std::any(-500));
    EXPECT_EQ(Frames(30).back(), 0);
}

TEST_F(UITopTest, RefreshDuringACountShowsTheSavedAmount) {
    Credit(1000);
    Frames(3);
    UserData::Instance->Coin = 77;
    bus->PostEvent(ActionEnums::ActionID::RefreshCoin);
    EXPECT_EQ(top->ShownCoin(), 77);
    auto shown = Frames(3);
    EXPECT_EQ(shown, (std::vector<int>{77, 77, 77}));
    EXPECT_FALSE(top->IsCoinCounting());
}

}  // namespace
