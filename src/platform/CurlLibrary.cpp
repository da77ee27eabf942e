#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>

#include "CurlApi.h"
#include "OpenSsl.h"
#include "engine/Log.h"

#ifndef TESSARY_CURL_SONAME
#define TESSARY_CURL_SONAME "libcurl.so.4"
#endif

namespace platform {

CurlLibrary& CurlLibrary::Shared() {
    // OpenSSL is opened and set up with libcurl (Open), not here: the process-wide client is made
    // on the first frame. Its clean-up at exit is placed before this library's, so that it runs
    // after the worker is joined.
    CleanUpOpenSslAfterwards();
    static CurlLibrary library(TESSARY_CURL_SONAME);
    return library;
}

CurlLibrary::CurlLibrary(std::string soname) : name_(std::move(soname)) {}

CurlLibrary::~CurlLibrary() {
    std::lock_guard<std::mutex> lock(workerMutex_);
    if (worker_.joinable()) worker_.join();
    delete api_;
}

void CurlLibrary::Start() {
    if (started_.exchange(true)) return;
    std::lock_guard<std::mutex> lock(workerMutex_);
    State idle = State::Idle;
    // Seen as loading from now on, so that a request sent next waits for the worker.
    state_.compare_exchange_strong(idle, State::Loading, std::memory_order_acq_rel);
    worker_ = std::thread([this] { Load(); });
}

const CurlApi* CurlLibrary::Load() {
    std::call_once(once_, [this] { Open(); });
    return api();
}

const CurlApi* CurlLibrary::api() const { return state() == State::Ready ? api_ : nullptr; }

std::string CurlLibrary::error() const { return state() == State::Failed ? error_ : std::string(); }

void CurlLibrary::Open() {
    State idle = State::Idle;
    state_.compare_exchange_strong(idle, State::Loading, std::memory_order_acq_rel);
    auto fail = [this](const std::string& why) {
        error_ = "the HTTP library " + name_ + " cannot be used: " + why;
        engine::LogError("HTTP: " + error_ + "; every request will fail");
        state_.store(State::Failed, std::memory_order_release);
    };
    // OpenSSL first, on this thread, before libcurl's own set-up touches it (libcurl links the
    // same library, which is then already open).
    OpenSsl();
    // Never closed: libcurl and the TLS libraries it pulls in do not unload cleanly.
    void* handle = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        fail(why ? why : "it does not load");
        return;
    }
    auto api = std::make_unique<CurlApi>();
    std::string missing;
#define TESSARY_CURL_RESOLVE(fn)                                                       \
    if (void* symbol = dlsym(handle, "curl_" #fn))                                     \
        api->fn = reinterpret_cast<decltype(api->fn)>(symbol);                         \
    else                                                                               \
        missing += std::string(missing.empty() ? "" : ", ") + "curl_" #fn;
    TESSARY_CURL_FUNCTIONS(TESSARY_CURL_RESOLVE)
#undef TESSARY_CURL_RESOLVE
    if (!missing.empty()) {
        fail("it lacks " + missing);
        return;
    }
    // Before any other call into libcurl, and only here: it is not safe against other threads
    // using libcurl, and nothing else uses it until the state says Ready.
    if (CURLcode code = api->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        fail(std::string("its global set-up failed: ") + api->easy_strerror(code));
        return;
    }
    api_ = api.release();
    state_.store(State::Ready, std::memory_order_release);
}

}  // namespace platform
