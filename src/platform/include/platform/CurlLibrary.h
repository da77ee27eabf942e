#pragma once

#include <memory>
#include <string>

#include "engine/RuntimeLibrary.h"

namespace platform {

struct CurlApi;

// libcurl, opened with dlopen on first need instead of by the program loader: its chain of
// libraries (TLS stacks, Kerberos, LDAP, SSH, ...) and their constructors cost several
// milliseconds of every start, also of runs that never send a request. Opened once, its global
// set-up run once, never closed. A library that is missing or lacks a function is reported once
// (an error line naming it and the loader's reason); every request then fails with that reason,
// as an unreachable server does, and the game runs on.
class CurlLibrary {
public:
    using State = engine::RuntimeLibrary::State;

    // The library under its usual name (libcurl.so.4, or what the build names).
    static CurlLibrary& Shared();

    // A library opened under `soname` (a file name the dynamic loader looks up, or a path).
    explicit CurlLibrary(std::string soname);
    ~CurlLibrary();  // waits for a load under way; the library stays open
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Starts opening it on a worker thread; does nothing once started.
    void Start() { library_.Start(); }

    // Opens it on the calling thread (or waits for the load under way). The table of functions,
    // or null when the library cannot be used.
    const CurlApi* Load() { return library_.Load() ? api_.get() : nullptr; }

    // The table while Ready, else null; never waits.
    const CurlApi* api() const { return library_.ready() ? api_.get() : nullptr; }

    State state() const { return library_.state(); }
    const std::string& name() const { return library_.name(); }

    // Why it cannot be used (Failed only), naming the library.
    std::string error() const { return library_.error(); }

private:
    std::unique_ptr<CurlApi> api_;  // filled by the library's binding, before it is Ready
    engine::RuntimeLibrary library_;
};

}  // namespace platform
