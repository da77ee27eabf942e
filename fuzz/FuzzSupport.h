#pragma once

// What every harness shares: a quiet log (error lines are expected for hostile input and
// would only slow the run) and a way to stop on a broken promise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace fuzz {

inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)done;
}

// A finding: the input broke a promise of the code under test.
[[noreturn]] inline void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz finding: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace fuzz
