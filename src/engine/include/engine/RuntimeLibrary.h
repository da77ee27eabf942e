#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// A shared library opened with dlopen on first need instead of by the program loader: the
// loader binds every symbol of every library in a program's chain before main, so a library
// the first frame does not use (and the libraries it pulls in, with their constructors) costs
// every start. Opened once under its file name (the SONAME), its functions bound once by
// `bind`, never closed. A library that is missing or lacks a function is reported once: one
// error line naming it, the loader's reason and what goes on without it.
class RuntimeLibrary {
public:
    enum class State { Idle, Loading, Ready, Failed };

    // Looks its functions up (and runs any set-up the library needs): answers why it cannot be
    // used, empty when it can. Runs once, on the thread that opens the library, before anyone
    // sees it Ready.
    using Bind = std::function<std::string(void* handle)>;

    // `soname` is a file name the dynamic loader looks up, or a path. `what` names the library
    // in the error line ("the sound library"), `withoutIt` says what happens then ("sound is
    // silent") and `install` how to get it (may be empty).
    RuntimeLibrary(std::string soname, std::string what, std::string withoutIt, std::string install, Bind bind);
    ~RuntimeLibrary();  // waits for a load under way; the library stays open
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Starts opening it on a worker thread; does nothing once started or opened. Seen as Loading
    // from the call on.
    void Start();

    // Waits for a load Start began (nothing when none was started).
    void Join();

    // Opens it on the calling thread (or waits for the load under way); true when usable.
    bool Load();

    bool ready() const { return state() == State::Ready; }
    State state() const { return state_.load(std::memory_order_acquire); }
    const std::string& name() const { return name_; }

    // Opens it under another name from now on: only while it was never opened (tests, and a
    // build that packages the library under its own name).
    void Rename(std::string soname);

    // Why it cannot be used (Failed only), naming the library.
    std::string error() const;

    // Looks `symbol` up in an opened library; a missing one is added to `missing` (comma
    // separated) and answers null. For Bind functions.
    static void* Find(void* handle, const char* symbol, std::string& missing);
    // What a Bind answers after its lookups: empty when nothing is missing.
    static std::string Lacking(const std::string& missing);

private:
    void Open();

    std::string name_, what_, withoutIt_, install_;
    Bind bind_;
    std::string error_;
    std::once_flag once_;
    std::atomic<State> state_{State::Idle};
    std::atomic<bool> started_{false};
    std::thread worker_;
    std::mutex workerMutex_;
};

}  // namespace engine
