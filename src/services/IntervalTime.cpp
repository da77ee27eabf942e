/*
 * Polled timer that counts each new interval from the poll that fired, so a late poll shifts later
 * ones instead of causing a burst.
 */
#include "services/IntervalTime.h"

#include "engine/Time.h"

IntervalTime::IntervalTime(float interval_) : interval(interval_), nextTime(engine::Time::time() + interval_) {}

IntervalTime::IntervalTime(float start_interval, float interval_)
    : interval(interval_), nextTime(engine::Time::time() + start_interval) {}

bool IntervalTime::IsNextTime() {
    const float now = engine::Time::time();
    if (now > nextTime) {
        nextTime = now + interval;
        return true;
    }
    return false;
}
