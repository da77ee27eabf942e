#pragma once

#include <memory>
#include <string>

#include "platform/AdsService.h"

namespace platform {

// A development stand-in for an ads service, so that everything priced in ads can be tried
// and seen on the desktop: an ad "loads" after a moment, and showing it puts a short stand-in
// video over the game with a countdown that cannot be skipped; at its end a rewarded ad earns
// its reward, then the ad closes. The executable installs it only when asked (--dev-ads).
class DevAdsService : public AdsService, public std::enable_shared_from_this<DevAdsService> {
public:
    struct Settings {
        float load_seconds = 1.f;   // from Load to the loaded event
        int video_seconds = 5;      // the countdown of the stand-in video
    };

    explicit DevAdsService(Settings settings) : settings_(settings) {}
    DevAdsService() = default;

    void SetListener(AdsListener* listener, engine::Component* owner) override;
    void Load(AdKind kind, const std::string& unitId) override;
    void Show(AdKind kind, const std::string& unitId) override;

    bool IsLoaded(AdKind kind) const { return loaded_[Index(kind)]; }
    bool IsShowing() const { return static_cast<bool>(video_); }
    const Settings& settings() const { return settings_; }

private:
    static int Index(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }
    void Finished(AdEventArgs args, bool watched);
    AdsListener* Listener() const { return owner_ ? listener_ : nullptr; }

    Settings settings_;
    AdsListener* listener_ = nullptr;
    engine::Ref<engine::Component> owner_;
    bool loaded_[2] = {false, false};
    engine::Ref<engine::GameObject> video_;
};

}  // namespace platform
