#include "platform/DevAdsService.h"

#include "StandInVideo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace platform {

void DevAdsService::SetListener(AdsListener* listener, engine::Component* owner) {
    listener_ = listener;
    owner_ = engine::Ref<engine::Component>(owner);
}

void DevAdsService::Load(AdKind kind, const std::string& unitId) {
    engine::Component* owner = owner_.get();
    if (owner == nullptr) return;  // nobody to hear that it loaded
    std::weak_ptr<DevAdsService> weak = weak_from_this();
    AdEventArgs args{kind, unitId};
    // The delay is tied to the listener's owner, and the loaded mark is set before the listener
    // hears of it, so OnAdLoaded may call Show directly.
    engine::Tweens::DelayedCall(owner, settings_.load_seconds, [weak, args] {
        auto self = weak.lock();
        if (!self) return;
        self->loaded_[Index(args.kind)] = true;
        if (AdsListener* l = self->Listener()) l->OnAdLoaded(self.get(), args);
    });
}

void DevAdsService::Show(AdKind kind, const std::string& unitId) {
    if (!loaded_[Index(kind)] || video_) {
        engine::LogWarning("Dev ads: show asked with no ad loaded or one already showing");
        return;
    }
    loaded_[Index(kind)] = false;  // an ad is shown once
    engine::Log(kind == AdKind::Rewarded ? "Dev ads: showing the rewarded stand-in" : "Dev ads: showing the video stand-in");
    std::weak_ptr<DevAdsService> weak = weak_from_this();
    AdEventArgs args{kind, unitId};
    StandInVideo* video = StandInVideo::Show(kind == AdKind::Rewarded, settings_.video_seconds, [weak, args](bool watched) {
        if (auto self = weak.lock()) self->Finished(args, watched);
    });
    video_ = engine::Ref<engine::GameObject>(video->gameObject());
}

void DevAdsService::Finished(AdEventArgs args, bool watched) {
    // Released before the callbacks, because Show refuses while a video is held.
    video_.reset();
    AdsListener* l = Listener();
    if (l == nullptr) return;
    // The reward comes before the close, and only for a rewarded ad watched to its end.
    if (watched && args.kind == AdKind::Rewarded) l->OnUserEarnedReward(this, args);
    l->OnAdClosed(this, args);
}

}  // namespace platform
