// The automation script parser and the --screenshot flag: a refusal with a message, or commands
// whose times and durations are finite and not negative, in time order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Automation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    if (engine::Automation::ParseScript(text, commands, error)) {
        double last = 0.0;
        for (const auto& c : commands) {
            if (!std::isfinite(c.time) || c.time < 0.0 || !std::isfinite(c.duration) || c.duration < 0.f)
                fuzz::Broken("a time that never comes was accepted", text);
            if (c.time < last) fuzz::Broken("commands out of time order", text);
            last = c.time;
        }
    } else if (error.empty()) {
        fuzz::Broken("a refusal without a message", text);
    }
    engine::ScriptCommand shot;
    if (engine::Automation::ParseScreenshotFlag(text, shot, error) && (!std::isfinite(shot.time) || shot.time < 0.0))
        fuzz::Broken("a screenshot time that never comes was accepted", text);
    return 0;
}
