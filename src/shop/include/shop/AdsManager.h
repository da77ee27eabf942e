#pragma once

#include <functional>
#include <string>

#include "core/AdManagerExtension.h"
#include "engine/Routine.h"
#include "platform/AdsService.h"
#include "services/Singleton.h"

// Keeps, for one rewarded ad and one video ad, whether it is loaded, whether it was closed,
// whether its reward counts, and the pending completion and failure actions. An ads service
// (platform::Ads) plugs in through the ad events below; with none connected nothing ever
// loads, so every ad-priced purchase ends in the "not available" message.
class AdsManager : public Singleton<AdsManager>, public AdsManagerAccess, public platform::AdsListener {
public:
    // Scene data: the ad unit ids for the ads service.
    std::string video_id;
    std::string reward_id;

    bool is_reward_video_available = false;
    bool is_video_available = false;
    std::function<void()> OnCompletedRewardVideo;
    std::function<void()> OnFailedRewardVideo;
    std::function<void()> OnCompletedVideo;
    std::function<void()> OnFailedVideo;
    bool IsRewardClosed = false;
    bool IsRewardValid = false;
    bool IsVideoClosed = false;
    bool IsWatchedRewardAds = false;
    bool IsWatchedVideo = false;

    // AdsManagerAccess
    bool IsRewardVideoAvailable() const override { return is_reward_video_available; }
    bool IsVideoAvailable() const override { return is_video_available; }
    void RegisterEventReward(std::function<void()> OnCompleted, std::function<void()> OnFailed) override;
    void RegisterEventVideo(std::function<void()> OnCompleted, std::function<void()> OnFailed) override;
    void ShowRewardVideo() override;
    void ShowVideo() override;

    // Connecting the ads service and loading the next ads (nothing without a service).
    void Init();
    void RegisterRewardCallBack();
    void RegisterVideoCallBack();
    void RefreshRewardVideo();
    void RefreshVideo();
    void RegisterEvent();

    void DoCompletedRewardVideo();
    void DoFailedRewardVideo();
    void DoCompletedVideo();
    void DoFailedVideo();

    // Ad events.
    void RewardOnOnAdLoaded(platform::AdsService* sender, const platform::AdEventArgs& args);
    void RewardOnOnAdClosed(platform::AdsService* sender, const platform::AdEventArgs& args);
    void RewardOnOnUserEarnedReward(platform::AdsService* sender, const platform::AdEventArgs& args);
    void VideoOnOnAdLoaded(platform::AdsService* sender, const platform::AdEventArgs& args);
    void VideoOnOnAdClosed(platform::AdsService* sender, const platform::AdEventArgs& args);

    // Watchers: each waits for its ad to close, then hands the result out.
    engine::Routine _LoadReward();
    engine::Routine _LoadVideo();
    engine::Routine _ReloadRewardAds();
    engine::Routine _ReloadVideo();

    // platform::AdsListener: the service's events, sorted by ad kind.
    void OnAdLoaded(platform::AdsService* sender, const platform::AdEventArgs& args) override;
    void OnUserEarnedReward(platform::AdsService* sender, const platform::AdEventArgs& args) override;
    void OnAdClosed(platform::AdsService* sender, const platform::AdEventArgs& args) override;

protected:
    void OnCreated() override;

private:
    static AdsManagerAccess* Lookup();
    bool reward_watching = false;
    bool video_watching = false;
};
