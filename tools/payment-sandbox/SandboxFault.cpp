/*
 * Translates between the text form of a fault and the Fault struct. Parsing works from the end
 * inwards: it takes off the repeat count, then the milliseconds, and matches what is left against
 * the known names.
 */
#include "sandbox/SandboxFault.h"

#include <cstdlib>

namespace sandbox {

std::optional<Fault> Fault::Parse(const std::string& input) {
    Fault f;
    std::string text = input;
    std::size_t x = text.rfind('x');
    // The last 'x' starts a count only if nothing but digits follow: "delay:300x2" sets remaining
    // to 2 and leaves "delay:300". Otherwise the text stays whole and remaining keeps its default.
    if (x != std::string::npos && x + 1 < text.size() && text.find_first_not_of("0123456789", x + 1) == std::string::npos) {
        f.remaining = std::atoi(text.c_str() + x + 1);
        text = text.substr(0, x);
    }
    std::string name = text;
    std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
        name = text.substr(0, colon);
        std::string ms = text.substr(colon + 1);
        if (ms.empty() || ms.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        f.millis = std::atoi(ms.c_str());
    }
    if (name == "none") f.kind = Kind::None;
    else if (name == "delay" || name == "slow") f.kind = Kind::Delay;
    else if (name == "500") f.kind = Kind::Http500;
    else if (name == "garbage") f.kind = Kind::Garbage;
    else if (name == "empty") f.kind = Kind::Empty;
    else if (name == "drop") f.kind = Kind::Drop;
    else if (name == "timeout") f.kind = Kind::Timeout;
    else if (name == "latin1") f.kind = Kind::Latin1;
    else return std::nullopt;
    // Both "delay" and "delay:0" end up as 500 ms.
    if (f.kind == Kind::Delay && f.millis == 0) f.millis = 500;
    return f;
}

const char* Fault::Name(Kind kind) {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Delay: return "delay";
        case Kind::Http500: return "500";
        case Kind::Garbage: return "garbage";
        case Kind::Empty: return "empty";
        case Kind::Drop: return "drop";
        case Kind::Timeout: return "timeout";
        case Kind::Latin1: return "latin1";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

}  // namespace sandbox
