#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// What the modules below the play panel ask of it: the battle director shows the level and its
// progress and offers the boss, the interface root answers where the boss button is. The panel
// itself (UIPlay) lives above the battle; the director and UIGame hold it by this base.
class PlayPanel : public engine::Component {
public:
    virtual void UpdateLevel(int level) = 0;
    virtual void UpdateProcess(float value, float max_value, bool is_use_animation) = 0;
    virtual void EnableNoticeBoss() = 0;
    virtual void DisableNoticeBoss() = 0;
    // True once the boss button was used or hidden, false while it is offered.
    virtual bool IsBossEnabled() const = 0;
    virtual engine::Vec3 GetPositionIconBoss() const = 0;
    // The forecast's win chance (0..1) shown when the player last called the boss; negative
    // when the forecast was not shown then.
    virtual float CalledBossWinChance() const { return -1.f; }
};
