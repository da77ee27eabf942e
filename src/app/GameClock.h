#pragma once

// The wall clocks the game reads for time away and calendar days: the device clock, and the
// game server's time once the payment code keeps one (preferred over the device clock).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "net/ServerTimeTool.h"

namespace app {

inline std::int64_t DeviceNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The game server's time when the payment code keeps one.
inline std::optional<double> ServerNow() {
    if (ServerTimeTool::serverTimeSpanSeconds <= 0.0) return std::nullopt;
    return ServerTimeTool::ServerTimeSpanSeconds();
}

inline std::int64_t BestNow() {
    if (auto server = ServerNow()) return static_cast<std::int64_t>(std::llround(*server));
    return DeviceNow();
}

}  // namespace app
