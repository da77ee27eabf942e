#pragma once

#include <curl/curl.h>

namespace platform {

// Every libcurl function the HTTP client and the certificate store call, as the names after the
// "curl_" prefix. The types come from libcurl's own declarations; only the addresses are looked
// up at run time.
#define TESSARY_CURL_FUNCTIONS(X)                                                                  \
    X(global_init)                                                                                 \
    X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup) X(easy_escape) X(easy_strerror)   \
    X(free)                                                                                        \
    X(mime_init) X(mime_addpart) X(mime_name) X(mime_data) X(mime_filename) X(mime_type)           \
    X(mime_free)                                                                                   \
    X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read)   \
    X(multi_cleanup)                                                                               \
    X(slist_append) X(slist_free_all)                                                              \
    X(url) X(url_set) X(url_get) X(url_cleanup)

// The table of libcurl's functions in an opened library. Called through these members (never
// through libcurl's own names, which the library is not linked for; its type-checking macros of
// the same names stay out of the way).
struct CurlApi {
#define TESSARY_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
    TESSARY_CURL_FUNCTIONS(TESSARY_CURL_MEMBER)
#undef TESSARY_CURL_MEMBER
};

}  // namespace platform
