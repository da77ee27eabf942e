#include "core/AdManagerExtension.h"

// Without an ads manager there is no ad to show: the queries answer false and a request fails
// at once, so an ad-priced purchase ends in the "not available" message and grants nothing.

bool AdManagerExtension::IsRewardVideoAvailable() { return false; }

bool AdManagerExtension::IsVideoAdsAvailable() { return false; }

void AdManagerExtension::ExecuteRewardAds(const std::function<void()>&, const std::function<void()>& OnFailed) {
    if (OnFailed) OnFailed();
}

void AdManagerExtension::ExecuteVideoAds(const std::function<void()>&, const std::function<void()>& OnFailed) {
    if (OnFailed) OnFailed();
}
