#pragma once

#include <cstdint>
#include <functional>

// The request clock: Unix seconds taken once from the device clock and carried forward by the
// engine's real-time counter, so that changing the device clock later does not move it.
class ServerTimeTool {
public:
    static inline double serverTimeSpanSeconds = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline double serverLoginTimeSpanSeconds = 0.0;
    static inline double realtimeLoginSinceStartup = 0.0;

    static void Set(double seconds);
    static void SetLogin(double seconds);
    static double ServerTimeSpanSeconds();
    static std::int32_t ServerTimeSpanSecondsInt32();

    // Rounds to the nearest integer, halves to even (10.5 -> 10, 11.5 -> 12).
    static std::int32_t RoundHalfToEven(double value);

    // The real-time source; the engine's real time since start-up unless replaced (tests).
    static void SetRealtimeSource(std::function<double()> source);
};
