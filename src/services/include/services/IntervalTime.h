#pragma once

// A polling timer on the game clock: answers true once each time `interval` has passed.
class IntervalTime {
public:
    explicit IntervalTime(float interval);
    // The first period lasts `start_interval`, the later ones `interval`.
    IntervalTime(float start_interval, float interval);

    // True once the clock is strictly past the next moment; the next period then starts now.
    bool IsNextTime();
    // Makes the next query answer true.
    void ForceNextTime() { nextTime = 0.f; }

    float interval = 0.f;
    float nextTime = 0.f;
};
