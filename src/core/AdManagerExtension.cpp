#include "core/AdManagerExtension.h"

// Without an ads manager there is no ad to show: the queries answer false and a request fails
// at once, so an ad-priced purchase ends in the "not available" message and grants nothing.

void AdManagerExtension::SetManagerLookup(Lookup lookup) { lookup_ = lookup; }

AdsManagerAccess* AdManagerExtension::Find() { return lookup_ ? lookup_() : nullptr; }

bool AdManagerExtension::IsRewardVideoAvailable() {
    AdsManagerAccess* m = Find();
    return m != nullptr && m->IsRewardVideoAvailable();
}

bool AdManagerExtension::IsVideoAdsAvailable() {
    AdsManagerAccess* m = Find();
    return m != nullptr && m->IsVideoAvailable();
}

void AdManagerExtension::ExecuteRewardAds(const std::function<void()>& OnCompleted, const std::function<void()>& OnFailed) {
    AdsManagerAccess* m = Find();
    if (m == nullptr) {
        if (OnFailed) OnFailed();
        return;
    }
    m->RegisterEventReward(OnCompleted, OnFailed);
    m->ShowRewardVideo();
}

void AdManagerExtension::ExecuteVideoAds(const std::function<void()>& OnCompleted, const std::function<void()>& OnFailed) {
    AdsManagerAccess* m = Find();
    if (m == nullptr) {
        if (OnFailed) OnFailed();
        return;
    }
    m->RegisterEventVideo(OnCompleted, OnFailed);
    m->ShowVideo();
}
