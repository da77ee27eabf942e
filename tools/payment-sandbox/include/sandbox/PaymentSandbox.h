#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sandbox/SandboxFault.h"

namespace sandbox {

// The keys the sandbox checks signatures with; the same values as the client's settings.
struct SandboxKeys {
    std::string authKey;             // game-server signatures
    std::string messageEncryptKey;   // game-server envelopes
    std::string payCenterAppKey;     // expected "app_key"
    std::string payCenterAppSecret;  // payment-center signatures and card-page scripts
};

// Test cards of the card endpoint.
struct TestCards {
    static constexpr const char* Succeeds = "4111111111111111";
    static constexpr const char* Declined = "4000000000000002";
    static constexpr const char* CheckPage = "4000000000003220";
    static constexpr const char* Browser = "4000000000000077";
};

// A stand-in for the game server's charge API (under "/api") and the payment center (under
// "/api/v1"), with checkout pages and fault injection. Binds to 127.0.0.1 only.
class PaymentSandbox {
public:
    static constexpr const char* Host = "127.0.0.1";
    static constexpr const char* FaultHeader = "X-Sandbox-Fault";
    static constexpr const char* EndFragment = "/checkout/end";
    static constexpr int TimestampSkewSeconds = 300;

    explicit PaymentSandbox(SandboxKeys keys);
    ~PaymentSandbox();

    // Binds (port 0 = any free port) and serves on a background thread. False when the port
    // cannot be bound.
    bool Start(int port = 0);
    void Stop();
    int port() const { return port_; }
    std::string baseUrl() const;

    // Fault for every request whose path (below the API roots, e.g. "charge/create/" or
    // "payments/paypal") starts with `apiPrefix`; "*" matches all.
    void SetFault(const std::string& apiPrefix, Fault fault);
    void ClearFaults();

    // Requests that reached an API handler, by API path (faults included).
    int RequestCount(const std::string& api) const;
    void ResetCounts();

    // The state of a payment-center order (-1 when unknown) and of a game-server order.
    int OrderState(const std::string& orderNo) const;

    // Each line the sandbox would print; defaults to stdout.
    void SetLogger(std::function<void(const std::string&)> logger);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace sandbox
