// payment-sandbox: the local stand-in for the game server and the payment center.
//   payment-sandbox [--payment-config FILE] [--port N] [--fault API=KIND ...]
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "sandbox/PaymentSandbox.h"

namespace {

// The handler does nothing but set this flag, a type that a signal handler may write; the loop in
// main polls it and does the real shutdown.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// A missing key and a value that is not a string both give an empty string, so incomplete settings
// do not stop the start.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The port of a loopback "http://127.0.0.1:PORT" address, or 0.
int PortOf(const std::string& url) {
    const std::string prefix = "http://127.0.0.1:";
    if (url.rfind(prefix, 0) != 0) return 0;
    return std::atoi(url.c_str() + prefix.size());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Local payment sandbox: game-server charge API and payment center on 127.0.0.1"};
    std::string configPath = "assets/config/payment.json";
    int port = 0;
    std::vector<std::string> faults;
    app.add_option("--payment-config", configPath, "payment settings file holding the keys");
    app.add_option("--port", port,
                   "port on 127.0.0.1; 0 = any free port (default: the settings' payCenterUrl port, else 18765)");
    app.add_option("--fault", faults, "API=KIND: delay[:ms], 500, garbage, empty, drop, timeout[:ms], with xN for N times");
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(configPath);
    if (!in) {
        std::fprintf(stderr, "payment-sandbox: cannot read %s\n", configPath.c_str());
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json config = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        std::fprintf(stderr, "payment-sandbox: %s is not a JSON object\n", configPath.c_str());
        return 1;
    }
    sandbox::SandboxKeys keys{Text(config, "authKey"), Text(config, "messageEncryptKey"),
                              Text(config, "payCenterAppKey"), Text(config, "payCenterAppSecret")};
    // Counting the option tells an explicit "--port 0", which asks for any free port, from no
    // option at all.
    if (app.count("--port") == 0) {
        port = PortOf(Text(config, "payCenterUrl"));
        if (port == 0) port = 18765;
    }

    sandbox::PaymentSandbox server(keys);
    // Faults are set before Start, so they already apply to the first request.
    // "payments/paypal=500x2" splits at the first '=' into the path prefix and the fault text.
    for (const std::string& f : faults) {
        std::size_t eq = f.find('=');
        auto fault = eq == std::string::npos ? std::nullopt : sandbox::Fault::Parse(f.substr(eq + 1));
        if (!fault) {
            std::fprintf(stderr, "payment-sandbox: bad --fault %s\n", f.c_str());
            return 2;
        }
        server.SetFault(f.substr(0, eq), *fault);
    }
    if (!server.Start(port)) {
        std::fprintf(stderr, "payment-sandbox: cannot bind 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("payment-sandbox listening on %s (bound to 127.0.0.1 only, not reachable from other machines)\n",
                server.baseUrl().c_str());
    // Piped output is normally block-buffered, and without the flush a waiting reader might not
    // see the address while the loop runs.
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) {
        // The 100 ms sleep bounds how long a stop request waits to be noticed.
        struct timespec ts{0, 100 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    server.Stop();
    return 0;
}
