#pragma once

#include "engine/Math.h"

// A polling timer whose periods are drawn uniformly from [x, y] seconds.
class IntervalRandomTime {
public:
    IntervalRandomTime(float x, float y) : time(x, y) {}

    float x() const { return time.x; }
    float y() const { return time.y; }

    // Next moment = now + a random period.
    void RandomNextTime();
    // True once the next moment has passed; then draws the following one.
    bool IsAutoNextTime();
    // True once the next moment has passed, without drawing a new one.
    bool IsNextTime() const;

    engine::Vec2 time;
    float nextTime = 0.f;
};
