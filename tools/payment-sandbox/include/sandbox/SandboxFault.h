#pragma once

#include <optional>
#include <string>

namespace sandbox {

// A fault the sandbox plays instead of (or before) a normal answer.
struct Fault {
    enum class Kind { None, Delay, Http500, Garbage, Empty, Drop, Timeout, Latin1 };
    Kind kind = Kind::None;
    int millis = 0;      // Delay: how long; Timeout: how long to hold the connection (0 = 30 s)
    int remaining = -1;  // how many requests it applies to; -1 = all

    // "delay:300", "500", "garbage", "empty", "drop", "timeout", "timeout:5000", "latin1" (a 502
    // page in Latin-1, bytes that are not UTF-8), with an
    // optional "xN" count ("500x2" fails twice). Nothing for an unknown text.
    static std::optional<Fault> Parse(const std::string& text);
    static const char* Name(Kind kind);
};

}  // namespace sandbox
