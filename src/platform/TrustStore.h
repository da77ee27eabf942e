#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <openssl/types.h>

namespace platform {

// The certificate authorities every TLS connection of the HTTP client is checked against. Reading
// the system bundle (some 140 certificates) takes tens of milliseconds; the transport would do
// it on the main thread inside the frame, at every new connection. Here it is read once, on a
// worker thread started early, and the one store is handed to each connection.
class TrustStore {
public:
    enum class State { Idle, Loading, Ready, Failed };

    static TrustStore& Shared();

    TrustStore() = default;
    ~TrustStore();
    TrustStore(const TrustStore&) = delete;
    TrustStore& operator=(const TrustStore&) = delete;

    // Names the bundle file and the hashed certificate folder (either may be empty) and starts
    // reading them afresh. Waits for a read already under way. Until called: the transport's
    // own built-in locations.
    void Use(std::string file, std::string folder);

    // Starts reading the named sources on a worker thread (first asking libcurl, opened there,
    // for its built-in locations when none were named); does nothing once started.
    void Start();

    State state() const { return state_.load(std::memory_order_acquire); }

    // The loaded store while Ready, else null. Owned here: take a reference to keep it.
    X509_STORE* store() const { return state() == State::Ready ? store_ : nullptr; }

    // Why the read failed (Failed only).
    std::string error() const;

    // Reads the sources into `store` on the calling thread, with the same checks and verify
    // flags as the transport's own reading. False with `error` set when a source cannot be read.
    bool LoadInto(X509_STORE* store, std::string* error) const;

private:
    void Join();

    std::string file_;
    std::string folder_;
    bool named_ = false;  // file_ and folder_ were given (else the built-in locations)
    X509_STORE* store_ = nullptr;
    std::string error_;
    std::atomic<State> state_{State::Idle};
    std::thread worker_;  // the sources are only changed with no worker running
};

}  // namespace platform
