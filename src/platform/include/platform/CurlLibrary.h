#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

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
    enum class State { Idle, Loading, Ready, Failed };

    // The library under its usual name (libcurl.so.4, or what the build names).
    static CurlLibrary& Shared();

    // A library opened under `soname` (a file name the dynamic loader looks up, or a path).
    explicit CurlLibrary(std::string soname);
    ~CurlLibrary();  // waits for a load under way; the library stays open
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Starts opening it on a worker thread; does nothing once started.
    void Start();

    // Opens it on the calling thread (or waits for the load under way). The table of functions,
    // or null when the library cannot be used.
    const CurlApi* Load();

    // The table while Ready, else null; never waits.
    const CurlApi* api() const;

    State state() const { return state_.load(std::memory_order_acquire); }
    const std::string& name() const { return name_; }

    // Why it cannot be used (Failed only), naming the library.
    std::string error() const;

private:
    void Open();

    std::string name_;
    CurlApi* api_ = nullptr;
    std::string error_;
    std::once_flag once_;
    std::atomic<State> state_{State::Idle};
    std::atomic<bool> started_{false};
    std::thread worker_;
    std::mutex workerMutex_;
};

}  // namespace platform
