#include "OpenSsl.h"

#include <atomic>
#include <cstdlib>

#include "engine/RuntimeLibrary.h"

#ifndef TESSARY_OPENSSL_SONAME
#define TESSARY_OPENSSL_SONAME "libssl.so.3"
#endif

namespace platform {
namespace {

OpenSslApi api;
std::atomic<bool> g_ready{false};

}  // namespace

void CleanUpOpenSslAfterwards() {
    static const int registered = std::atexit([] {
        if (g_ready.load(std::memory_order_acquire)) api.OPENSSL_cleanup();
    });
    (void)registered;
}

const OpenSslApi* OpenSsl() {
    CleanUpOpenSslAfterwards();
    static engine::RuntimeLibrary library(
        TESSARY_OPENSSL_SONAME, "the TLS and cryptography library", "hashes, ciphers and secure requests fail",
        "install OpenSSL 3: libssl3", [](void* handle) {
            std::string missing;
#define TESSARY_OPENSSL_RESOLVE(name) \
    api.name = reinterpret_cast<decltype(api.name)>(engine::RuntimeLibrary::Find(handle, #name, missing));
            TESSARY_OPENSSL_FUNCTIONS(TESSARY_OPENSSL_RESOLVE)
#undef TESSARY_OPENSSL_RESOLVE
            return engine::RuntimeLibrary::Lacking(missing);
        });
    // Set up once, here, on the thread that first needs it (the others wait), before libcurl's
    // own set-up. OpenSSL's clean-up at exit is the one CleanUpOpenSslAfterwards placed, not the
    // one it would register itself now, after the owners of the workers that use it.
    static const bool ready = [] {
        const bool ok = library.Load() &&
                        api.OPENSSL_init_ssl(OPENSSL_INIT_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
        g_ready.store(ok, std::memory_order_release);
        return ok;
    }();
    return ready ? &api : nullptr;
}

}  // namespace platform
