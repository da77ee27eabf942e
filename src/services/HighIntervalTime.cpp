/*
 * Polled timer whose deadline advances by interval, so late polls catch up.
 */
#include "services/HighIntervalTime.h"

#include "engine/Time.h"

bool HighIntervalTime::IsNextTime() {
    if (engine::Time::time() - nextTime >= 0.f) {
        nextTime += interval;
        return true;
    }
    return false;
}
