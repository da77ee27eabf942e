#pragma once

#include <functional>

// Entry point for prices paid by watching an ad. No ads service is connected, so no ad is ever
// ready: both queries answer false and a request runs its failure action at once.
class AdManagerExtension {
public:
    static bool IsRewardVideoAvailable();
    static bool IsVideoAdsAvailable();
    static void ExecuteRewardAds(const std::function<void()>& OnCompleted, const std::function<void()>& OnFailed);
    static void ExecuteVideoAds(const std::function<void()>& OnCompleted, const std::function<void()>& OnFailed);
};
