/*
 * Polled timer that waits a random delay between time.x and time.y; IsNextTime just looks, while
 * IsAutoNextTime also draws the next deadline.
 */
#include "services/IntervalRandomTime.h"

#include "engine/Random.h"
#include "engine/Time.h"

void IntervalRandomTime::RandomNextTime() { nextTime = engine::Time::time() + engine::Random::Range(time.x, time.y); }

bool IntervalRandomTime::IsAutoNextTime() {
    if (nextTime < engine::Time::time()) {
        RandomNextTime();
        return true;
    }
    return false;
}

bool IntervalRandomTime::IsNextTime() const { return nextTime < engine::Time::time(); }
