#include "platform/CurlLibrary.h"

#include <memory>

#include "CurlApi.h"
#include "OpenSsl.h"

#ifndef TESSARY_CURL_SONAME
#define TESSARY_CURL_SONAME "libcurl.so.4"
#endif

namespace platform {

CurlLibrary& CurlLibrary::Shared() {
    // OpenSSL is opened and set up with libcurl (its binding), not here: the process-wide client
    // is made on the first frame. Its clean-up at exit is placed before this library's, so that
    // it runs after the worker is joined.
    CleanUpOpenSslAfterwards();
    static CurlLibrary library(TESSARY_CURL_SONAME);
    return library;
}

CurlLibrary::CurlLibrary(std::string soname)
    : api_(std::make_unique<CurlApi>()),
      library_(std::move(soname), "the HTTP library", "every request will fail", "", [this](void* handle) {
          // OpenSSL set up first, on this thread, before libcurl's own set-up touches it (the
          // loader has just mapped it with libcurl, which links it).
          OpenSsl();
          CurlApi& api = *api_;
          std::string missing;
#define TESSARY_CURL_RESOLVE(fn) \
    api.fn = reinterpret_cast<decltype(api.fn)>(engine::RuntimeLibrary::Find(handle, "curl_" #fn, missing));
          TESSARY_CURL_FUNCTIONS(TESSARY_CURL_RESOLVE)
#undef TESSARY_CURL_RESOLVE
          if (!missing.empty()) return engine::RuntimeLibrary::Lacking(missing);
          // Before any other call into libcurl, and only here: it is not safe against other
          // threads using libcurl, and nothing else uses it until the state says Ready.
          if (CURLcode code = api.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
              return std::string("its global set-up failed: ") + api.easy_strerror(code);
          return std::string();
      }) {}

// The library stays open (libcurl and the TLS libraries it pulls in do not unload cleanly); the
// worker is joined by the library's own destructor, before the table goes.
CurlLibrary::~CurlLibrary() = default;

}  // namespace platform
