/*
 * Loads a shared library at run time, either on the caller's thread or ahead of need on a worker,
 * and lets bind_ look up its functions. Start and Load both end in Open, which call_once runs a
 * single time, so a Load arriving while the worker is inside waits for the same outcome. The state
 * goes from Idle through Loading to Ready or Failed.
 */
#include "engine/RuntimeLibrary.h"

#include <dlfcn.h>

#include "engine/Log.h"

namespace engine {

RuntimeLibrary::RuntimeLibrary(std::string soname, std::string what, std::string withoutIt, std::string install,
                               Bind bind)
    : name_(std::move(soname)),
      what_(std::move(what)),
      withoutIt_(std::move(withoutIt)),
      install_(std::move(install)),
      bind_(std::move(bind)) {}

RuntimeLibrary::~RuntimeLibrary() { Join(); }

void RuntimeLibrary::Join() {
    std::lock_guard<std::mutex> lock(workerMutex_);
    if (worker_.joinable()) worker_.join();
}

void RuntimeLibrary::Start() {
    // The exchange lets one caller through, so a second Start cannot assign over a running thread.
    if (state() != State::Idle || started_.exchange(true)) return;
    std::lock_guard<std::mutex> lock(workerMutex_);
    // Seen as loading from now on, so that a user asking next waits for the worker.
    State idle = State::Idle;
    state_.compare_exchange_strong(idle, State::Loading, std::memory_order_acq_rel);
    worker_ = std::thread([this] { Load(); });
}

bool RuntimeLibrary::Load() {
    std::call_once(once_, [this] { Open(); });
    return ready();
}

void RuntimeLibrary::Rename(std::string soname) {
    if (state() == State::Idle && !started_.load()) name_ = std::move(soname);
}

std::string RuntimeLibrary::Lacking(const std::string& missing) {
    return missing.empty() ? std::string() : "it lacks " + missing;
}

std::string RuntimeLibrary::error() const { return state() == State::Failed ? error_ : std::string(); }

void* RuntimeLibrary::Find(void* handle, const char* symbol, std::string& missing) {
    void* found = dlsym(handle, symbol);
    // Names gather across calls: two failed lookups, A then B, leave "A, B", which Lacking turns
    // into "it lacks A, B".
    if (!found) missing += std::string(missing.empty() ? "" : ", ") + symbol;
    return found;
}

void RuntimeLibrary::Open() {
    State idle = State::Idle;
    // Changes nothing when Start has already moved the state to Loading.
    state_.compare_exchange_strong(idle, State::Loading, std::memory_order_acq_rel);
    auto fail = [this](const std::string& why) {
        // The text is complete before Failed is stored, because error() reads it once it sees that
        // state.
        error_ = what_ + " " + name_ + " cannot be used: " + why;
        LogError(error_ + "; " + withoutIt_ + (install_.empty() ? "" : " (" + install_ + ")"));
        state_.store(State::Failed, std::memory_order_release);
    };
    // Never closed: the libraries opened here register exit handlers and threads of their own.
    void* handle = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        fail(why ? why : "it does not load");
        return;
    }
    if (std::string why = bind_(handle); !why.empty()) {
        fail(why);
        return;
    }
    state_.store(State::Ready, std::memory_order_release);
}

}  // namespace engine
