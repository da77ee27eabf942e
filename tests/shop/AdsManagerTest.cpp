/*
 * Checks how AdsManager turns the signals of an ads service into exactly one of the two actions a
 * caller supplies. The service only records the calls made to it, and the tests deliver loaded,
 * rewarded and closed events by calling the manager's handlers directly. Requests go through
 * AdManagerExtension, and the world is then stepped before the outcome is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "platform/AdsService.h"
#include "shop/AdsManager.h"
#include "support/HeadlessWorld.h"

namespace {

// An ads service the test drives by hand.
struct HandAds : platform::AdsService {
    std::vector<std::string> calls;
    // The listener is not kept, because Event() below addresses the manager without going through
    // the service.
    void SetListener(platform::AdsListener*, engine::Component*) override { calls.push_back("listen"); }
    void Load(platform::AdKind k, const std::string&) override { calls.push_back(k == platform::AdKind::Rewarded ? "load reward" : "load video"); }
    void Show(platform::AdKind k, const std::string&) override { calls.push_back(k == platform::AdKind::Rewarded ? "show reward" : "show video"); }
};

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>();
        service = std::make_shared<HandAds>();
        platform::Ads::SetService(service);
        ads = engine::GameObject::Create("ads")->AddComponent<AdsManager>();
    }
    void TearDown() override {
        // The world goes first, so that the manager is destroyed while its service is still
        // installed.
        world.reset();
        platform::Ads::SetService(nullptr);
    }
    // Takes the handler as a member pointer, so one helper can deliver every kind of signal in the
    // order a test chooses.
    void Event(void (AdsManager::*handler)(platform::AdsService*, const platform::AdEventArgs&), platform::AdKind kind) {
        (ads->*handler)(service.get(), {kind, ""});
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    std::shared_ptr<HandAds> service;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, RewardCountsOnlyWithTheRewardSignal) {
    using platform::AdKind;
    // Creating the manager is enough to register the listener and request one ad of each kind,
    // rewarded first.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"listen", "load reward", "load video"}));
    struct Case {
        bool rewarded;
        const char* ran;
    } cases[] = {{true, "completed"}, {false, "failed"}};
    for (const auto& c : cases) {
        Event(&AdsManager::RewardOnOnAdLoaded, AdKind::Rewarded);
        ASSERT_TRUE(AdManagerExtension::IsRewardVideoAvailable());
        std::string ran;
        AdManagerExtension::ExecuteRewardAds([&] { ran += "completed"; }, [&] { ran += "failed"; });
        EXPECT_EQ(service->calls.back(), "show reward");
        // The reward signal comes before the closed one. Closing without it counts as a failure,
        // even though the ad was shown.
        if (c.rewarded) Event(&AdsManager::RewardOnOnUserEarnedReward, AdKind::Rewarded);
        Event(&AdsManager::RewardOnOnAdClosed, AdKind::Rewarded);
        world->Step(3);
        EXPECT_EQ(ran, c.ran);
        EXPECT_FALSE(ads->is_reward_video_available);  // used up
        EXPECT_EQ(service->calls.back(), "load reward");  // the next one is asked for
        // The actions append to the string, so a second run would show up as "completedcompleted".
        world->Step(3);
        EXPECT_EQ(ran, c.ran);  // once
    }
}

TEST_F(AdsManagerTest, ASecondRequestBeforeTheResultReplacesTheFirstsActions) {
    using platform::AdKind;
    Event(&AdsManager::VideoOnOnAdLoaded, AdKind::Video);
    std::string ran;
    // Both requests use the single loaded video, and no closed signal arrives between them.
    // Neither action of the first request may run, not even its failure action.
    AdManagerExtension::ExecuteVideoAds([&] { ran += "first"; }, [&] { ran += "first failed"; });
    AdManagerExtension::ExecuteVideoAds([&] { ran += "second"; }, [&] { ran += "second failed"; });
    Event(&AdsManager::VideoOnOnAdClosed, AdKind::Video);  // a video has no reward signal: closed is watched
    world->Step(3);
    EXPECT_EQ(ran, "second");
}

TEST_F(AdsManagerTest, WithoutAManagerOrAnAdNothingIsShown) {
    EXPECT_FALSE(AdManagerExtension::IsRewardVideoAvailable());
    EXPECT_FALSE(AdManagerExtension::IsVideoAdsAvailable());
    // Destruction takes effect with the next step. After that a request has no manager to go to
    // and runs the failure action at once, without further steps.
    engine::Destroy(ads->gameObject());
    world->Step();
    bool failed = false;
    AdManagerExtension::ExecuteRewardAds([] {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
}

}  // namespace
