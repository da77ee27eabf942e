#pragma once

// A polling timer that keeps a fixed beat: each true answer moves the next moment on by one
// interval (not from now), so a timer that fell behind answers true until it has caught up.
class HighIntervalTime {
public:
    explicit HighIntervalTime(float interval_) : interval(interval_) {}

    bool IsNextTime();

    float interval = 0.f;
    float nextTime = 0.f;
};
