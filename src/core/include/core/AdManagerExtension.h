#pragma once

#include <functional>

// What the extension asks of the ads manager. The manager lives in a module above this one, so
// it installs a lookup here (SetManagerLookup) when it is created.
class AdsManagerAccess {
public:
    virtual ~AdsManagerAccess() = default;
    virtual bool IsRewardVideoAvailable() const = 0;
    virtual bool IsVideoAvailable() const = 0;
    virtual void RegisterEventReward(std::function<void()> OnCompleted, std::function<void()> OnFailed) = 0;
    virtual void RegisterEventVideo(std::function<void()> OnCompleted, std::function<void()> OnFailed) = 0;
    virtual void ShowRewardVideo() = 0;
    virtual void ShowVideo() = 0;
};

// Entry point for prices paid by watching an ad. Each call looks the ads manager up first;
// without one, no ad is ready: both queries answer false and a request runs its failure action
// at once.
class AdManagerExtension {
public:
    static bool IsRewardVideoAvailable();
    static bool IsVideoAdsAvailable();
    static void ExecuteRewardAds(const std::function<void()>& OnCompleted, const std::function<void()>& OnFailed);
    static void ExecuteVideoAds(const std::function<void()>& OnCompleted, const std::function<void()>& OnFailed);

    // How the extension finds the manager (the manager's own FindInstance); nullptr answers none.
    using Lookup = AdsManagerAccess* (*)();
    static void SetManagerLookup(Lookup lookup);

private:
    static AdsManagerAccess* Find();
    static inline Lookup lookup_ = nullptr;
};
