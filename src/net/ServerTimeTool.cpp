#include "net/ServerTimeTool.h"

#include <chrono>
#include <cmath>
#include <limits>


namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
// The device clock is carried forward by the wall clock, never by the frame clock: a headless
// run steps frames faster (or slower) than real time, and its requests must still carry the
// time a device would, or the servers refuse them as out of range.
double RealtimeNow() {
    if (Source()) return Source()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void ServerTimeTool::Set(double seconds) {
    // Repeating the same value must not reset the moment, or the clock would jump back: a second
    // Set(1000) at realtime 53.5 still leaves 1003.5.
    if (seconds > 0 && seconds != serverTimeSpanSeconds) {
        serverTimeSpanSeconds = seconds;
        realtimeSinceStartup = RealtimeNow();
    }
}

void ServerTimeTool::SetLogin(double seconds) {
    if (seconds > 0 && seconds != serverLoginTimeSpanSeconds) {
        serverLoginTimeSpanSeconds = seconds;
        realtimeLoginSinceStartup = RealtimeNow();
    }
}

double ServerTimeTool::ServerTimeSpanSeconds() { return serverTimeSpanSeconds + (RealtimeNow() - realtimeSinceStartup); }

std::int32_t ServerTimeTool::ServerTimeSpanSecondsInt32() { return RoundHalfToEven(ServerTimeSpanSeconds()); }

std::int32_t ServerTimeTool::RoundHalfToEven(double value) {
    double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
    // The checks come before the cast because converting NaN or an out-of-range double is
    // undefined. Halves go to the even side: 2.5 gives 2 and 3.5 gives 4.
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// An empty function restores the engine clock. Stored moments are not converted, so set the source
// before calling Set.
void ServerTimeTool::SetRealtimeSource(std::function<double()> source) { Source() = std::move(source); }
