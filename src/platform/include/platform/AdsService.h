#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform {

// An ads service as the game's ads manager plugs into it: ads are loaded by unit id, shown on
// request, and report loaded, reward earned and closed through a listener, on the main thread.
// No ad network is connected to the game; the development service below stands in for one
// when asked for.

enum class AdKind { Rewarded, Video };

struct AdEventArgs {
    AdKind kind = AdKind::Rewarded;
    std::string unitId;
};

class AdsService;

class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdLoaded(AdsService* sender, const AdEventArgs& args) = 0;
    // A rewarded ad was watched to its end: its reward counts.
    virtual void OnUserEarnedReward(AdsService* sender, const AdEventArgs& args) = 0;
    virtual void OnAdClosed(AdsService* sender, const AdEventArgs& args) = 0;
};

class AdsService {
public:
    virtual ~AdsService() = default;
    // The listener is called only while `owner` lives.
    virtual void SetListener(AdsListener* listener, engine::Component* owner) = 0;
    virtual void Load(AdKind kind, const std::string& unitId) = 0;
    virtual void Show(AdKind kind, const std::string& unitId) = 0;
};

// The process's ads service; none unless one was installed.
class Ads {
public:
    static AdsService* Service();
    static void SetService(std::shared_ptr<AdsService> service);
};

}  // namespace platform
