#include "TrustStore.h"

#include "CurlApi.h"
#include "platform/CurlLibrary.h"

#include <utility>

#include "OpenSsl.h"

namespace platform {

TrustStore& TrustStore::Shared() {
    // OpenSSL is opened by the worker (with libcurl, before reading); its clean-up at exit is
    // placed first, so that it runs after the destructor has joined the worker.
    CleanUpOpenSslAfterwards();
    static TrustStore store;
    return store;
}

TrustStore::~TrustStore() {
    Join();
    if (store_) OpenSsl()->X509_STORE_free(store_);  // a store was made: OpenSSL is there
}

void TrustStore::Join() {
    if (worker_.joinable()) worker_.join();
}

void TrustStore::Use(std::string file, std::string folder) {
    Join();
    if (store_) OpenSsl()->X509_STORE_free(store_);
    store_ = nullptr;
    error_.clear();
    file_ = std::move(file);
    folder_ = std::move(folder);
    named_ = true;
    state_.store(State::Idle, std::memory_order_release);
    Start();
}

void TrustStore::Start() {
    if (state() != State::Idle) return;
    Join();
    state_.store(State::Loading, std::memory_order_release);
    worker_ = std::thread([this] {
        // libcurl is opened first (or its opening waited for) in every case: its set-up and the
        // libraries it loads touch OpenSSL, which is not to be raced by the reading below.
        const CurlApi* curl = CurlLibrary::Shared().Load();
        if (!named_) {
            // The locations libcurl was built with: what it would read by itself.
            if (!curl) {
                error_ = CurlLibrary::Shared().error();
                state_.store(State::Failed, std::memory_order_release);
                return;
            }
            if (CURL* probe = curl->easy_init()) {
                char* file = nullptr;
                char* folder = nullptr;
                curl->easy_getinfo(probe, CURLINFO_CAINFO, &file);
                curl->easy_getinfo(probe, CURLINFO_CAPATH, &folder);
                file_ = file ? file : "";
                folder_ = folder ? folder : "";
                curl->easy_cleanup(probe);
            }
            named_ = true;
        }
        const OpenSslApi* ssl = OpenSsl();
        if (!ssl) {
            error_ = "OpenSSL cannot be used: no certificate store";
            state_.store(State::Failed, std::memory_order_release);
            return;
        }
        X509_STORE* store = ssl->X509_STORE_new();
        std::string error;
        if (store && LoadInto(store, &error)) {
            store_ = store;
            state_.store(State::Ready, std::memory_order_release);
            return;
        }
        if (store) ssl->X509_STORE_free(store);
        error_ = store ? error : "out of memory for the certificate store";
        state_.store(State::Failed, std::memory_order_release);
    });
}

std::string TrustStore::error() const { return state() == State::Failed ? error_ : std::string(); }

bool TrustStore::LoadInto(X509_STORE* store, std::string* error) const {
    const OpenSslApi* ssl = OpenSsl();
    if (!ssl) {
        if (error) *error = "OpenSSL cannot be used: no certificate store";
        return false;
    }
    if (!file_.empty() && ssl->X509_STORE_load_file(store, file_.c_str()) != 1) {
        if (error) *error = "error setting certificate file: " + file_;
        return false;
    }
    // The folder is looked up by subject hash when a check needs an issuer, not read now.
    if (!folder_.empty() && ssl->X509_STORE_load_path(store, folder_.c_str()) != 1) {
        if (error) *error = "error setting certificate path: " + folder_;
        return false;
    }
    // Chains are built from the trusted certificates first, and an intermediate certificate in
    // the store is an anchor of its own: the transport's own flags, so that nothing changes.
    ssl->X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    return true;
}

}  // namespace platform
