/*
 * Loads, shows and reloads one rewarded ad and one video, and reports how a showing ended through
 * a pair of one-shot callbacks. A caller registers the pair first and then calls the matching Show
 * method, which starts a coroutine that waits for the ad to close. The service's events only set
 * flags. The coroutine wakes on them, lets a frame pass, runs one of the two callbacks, resets the
 * flags and asks for the next ad.
 */
#include "shop/AdsManager.h"

#include "engine/Log.h"

namespace {
// The slot is emptied before the call, so the action may register a new one for the next ad
// without it being wiped on return, and a second call finds nothing to run.
void RunOnce(std::function<void()>& action) {
    if (!action) return;
    auto run = std::move(action);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    action = nullptr;
    run();
}
}  // namespace

// Given to AdManagerExtension as a function instead of a pointer, so that the instance is found at
// the time of asking.
AdsManagerAccess* AdsManager::Lookup() { return AdsManager::FindInstance(); }

void AdsManager::OnCreated() {
    RegisterEvent();
    AdManagerExtension::SetManagerLookup(&AdsManager::Lookup);
    Init();
}

void AdsManager::RegisterEvent() {
    is_reward_video_available = false;
    is_video_available = false;
}

void AdsManager::Init() {
    platform::AdsService* service = platform::Ads::Service();
    if (service == nullptr) return;
    // Connected before the first loads, so that a load event raised straight away is not missed.
    service->SetListener(this, this);
    RegisterRewardCallBack();
    RegisterVideoCallBack();
    RefreshRewardVideo();
    RefreshVideo();
}

// The service's events reach this manager through its listener (OnAdLoaded and the others
// below), which Init connects once for both kinds.
void AdsManager::RegisterRewardCallBack() {}
void AdsManager::RegisterVideoCallBack() {}

void AdsManager::RefreshRewardVideo() {
    if (platform::AdsService* s = platform::Ads::Service()) s->Load(platform::AdKind::Rewarded, reward_id);
}

void AdsManager::RefreshVideo() {
    if (platform::AdsService* s = platform::Ads::Service()) s->Load(platform::AdKind::Video, video_id);
}

// Replaces both callbacks together; a pair that has not run yet is dropped.
void AdsManager::RegisterEventReward(std::function<void()> OnCompleted, std::function<void()> OnFailed) {
    OnCompletedRewardVideo = std::move(OnCompleted);
    OnFailedRewardVideo = std::move(OnFailed);
}

void AdsManager::RegisterEventVideo(std::function<void()> OnCompleted, std::function<void()> OnFailed) {
    OnCompletedVideo = std::move(OnCompleted);
    OnFailedVideo = std::move(OnFailed);
}

void AdsManager::ShowRewardVideo() {
    platform::AdsService* s = platform::Ads::Service();
    if (s == nullptr) return;
    // One waiting coroutine per kind. A second call while it waits only asks the service to show
    // again, as two waiters would each try to settle the same showing.
    if (!reward_watching) {
        reward_watching = true;
        StartRoutine(_LoadReward());
    }
    s->Show(platform::AdKind::Rewarded, reward_id);
}

void AdsManager::ShowVideo() {
    platform::AdsService* s = platform::Ads::Service();
    if (s == nullptr) return;
    if (!video_watching) {
        video_watching = true;
        StartRoutine(_LoadVideo());
    }
    s->Show(platform::AdKind::Video, video_id);
}

void AdsManager::DoCompletedRewardVideo() { RunOnce(OnCompletedRewardVideo); }
void AdsManager::DoFailedRewardVideo() { RunOnce(OnFailedRewardVideo); }
void AdsManager::DoCompletedVideo() { RunOnce(OnCompletedVideo); }
void AdsManager::DoFailedVideo() { RunOnce(OnFailedVideo); }

// A newly loaded ad starts with no verdict: neither closed nor rewarded.
void AdsManager::RewardOnOnAdLoaded(platform::AdsService*, const platform::AdEventArgs&) {
    is_reward_video_available = true;
    IsRewardClosed = false;
    IsRewardValid = false;
}

// Two flags with separate readers: IsWatchedRewardAds wakes _LoadReward, while IsRewardClosed
// stays set for the verdict in _ReloadRewardAds.
void AdsManager::RewardOnOnAdClosed(platform::AdsService*, const platform::AdEventArgs&) {
    IsRewardClosed = true;
    IsWatchedRewardAds = true;
}

void AdsManager::RewardOnOnUserEarnedReward(platform::AdsService*, const platform::AdEventArgs&) { IsRewardValid = true; }

void AdsManager::VideoOnOnAdLoaded(platform::AdsService*, const platform::AdEventArgs&) {
    is_video_available = true;
    IsVideoClosed = false;
}

void AdsManager::VideoOnOnAdClosed(platform::AdsService*, const platform::AdEventArgs&) {
    IsVideoClosed = true;
    IsWatchedVideo = true;
}

void AdsManager::OnAdLoaded(platform::AdsService* sender, const platform::AdEventArgs& args) {
    if (args.kind == platform::AdKind::Rewarded) RewardOnOnAdLoaded(sender, args);
    else VideoOnOnAdLoaded(sender, args);
}

void AdsManager::OnUserEarnedReward(platform::AdsService* sender, const platform::AdEventArgs& args) {
    // A video has no reward to earn, so its event is ignored.
    if (args.kind == platform::AdKind::Rewarded) RewardOnOnUserEarnedReward(sender, args);
}

void AdsManager::OnAdClosed(platform::AdsService* sender, const platform::AdEventArgs& args) {
    if (args.kind == platform::AdKind::Rewarded) RewardOnOnAdClosed(sender, args);
    else VideoOnOnAdClosed(sender, args);
}

engine::Routine AdsManager::_LoadReward() {
    co_await engine::WaitUntil{[this] { return IsWatchedRewardAds; }};
    // Reset at once, otherwise the wait of the next showing would end before that ad had closed.
    IsWatchedRewardAds = false;
    co_await _ReloadRewardAds();
    reward_watching = false;
}

engine::Routine AdsManager::_ReloadRewardAds() {
    // A reward event that arrives just after the close, within this frame, still counts in the
    // verdict below.
    co_await engine::NextFrame{};
    is_reward_video_available = false;  // the ad has been used
    // Closed with the reward earned runs the completed callback; closed early, with IsRewardValid
    // still false, runs the failed one.
    if (IsRewardClosed && IsRewardValid) DoCompletedRewardVideo();
    else DoFailedRewardVideo();
    IsRewardClosed = false;
    IsRewardValid = false;
    // Comes last because a load event sets the availability flag and clears the verdict flags;
    // resetting them after it could undo its result.
    RefreshRewardVideo();  // the next ad
}

engine::Routine AdsManager::_LoadVideo() {
    co_await engine::WaitUntil{[this] { return IsWatchedVideo; }};
    IsWatchedVideo = false;
    co_await _ReloadVideo();
    video_watching = false;
}

engine::Routine AdsManager::_ReloadVideo() {
    co_await engine::NextFrame{};
    is_video_available = false;
    // Unlike the rewarded kind, closing the ad is enough to count as completed.
    if (IsVideoClosed) DoCompletedVideo();
    else DoFailedVideo();
    IsVideoClosed = false;
    RefreshVideo();
}
