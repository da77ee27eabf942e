// The longest frame of the first HTTPS requests: a stand-in frame loop (HttpClient::Poll, then a
// 2 ms sleep) drives requests to two local TLS servers, and the longest Poll while each request
// is in flight is printed. One scenario a process, since the client's trust setup is done once
// per process:
//
//   tessary_first_https_bench [--warm] [--trusted]
//
// --warm waits 300 ms after creating the client before the first request (the game sends its
// first request well after start-up); without it the request goes out at once. --trusted adds
// the servers' authority to a copy of the system bundle, so that the requests succeed; without
// it the servers are refused as unknown (the work on the client is the same up to the check).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "TlsTestServer.h"
#include "platform/HttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
    long long worstPollNs = 0;
    long long doneNs = 0;
    std::string what;
};

Outcome Drive(platform::HttpClient& client, const std::string& url) {
    Outcome o;
    bool done = false;
    platform::WebRequest request;
    request.url = url;
    const auto start = Clock::now();
    client.Send(request, [&](const platform::WebResult& r) {
        done = true;
        o.what = platform::ToString(r.state);
        if (r.response) o.what += " " + std::to_string(r.response->statusCode);
        if (!r.errorMessage.empty()) o.what += " (" + r.errorMessage + ")";
    });
    while (!done && Clock::now() - start < std::chrono::seconds(10)) {
        const auto t0 = Clock::now();
        client.Poll();
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
        if (ns > o.worstPollNs) o.worstPollNs = ns;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    o.doneNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    if (!done) o.what = "no answer in 10 s";
    return o;
}

void Print(const char* key, const Outcome& o) {
    std::printf("timing %s_worst_poll_ns=%lld\n", key, o.worstPollNs);
    std::printf("timing %s_done_ns=%lld\n", key, o.doneNs);
    std::printf("%s: longest Poll %.2f ms, answered after %.2f ms: %s\n", key, o.worstPollNs / 1e6, o.doneNs / 1e6,
                o.what.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    bool warm = false;
    bool trusted = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--warm") == 0) warm = true;
        else if (std::strcmp(argv[i], "--trusted") == 0) trusted = true;
        else {
            std::fprintf(stderr, "usage: %s [--warm] [--trusted]\n", argv[0]);
            return 2;
        }
    }
    tlstest::Authority authority("bench authority");
    tlstest::HttpsServer first(authority.Issue("IP:127.0.0.1"));
    tlstest::HttpsServer second(authority.Issue("IP:127.0.0.1"));
    if (!first.valid() || !second.valid()) {
        std::fprintf(stderr, "could not start the TLS servers\n");
        return 1;
    }
    if (trusted) {
        const std::string bundle = "/tmp/tessary-first-https-bundle.pem";
        std::ifstream system("/etc/ssl/certs/ca-certificates.crt");
        std::stringstream all;
        all << system.rdbuf() << authority.identity().CertPem();
        std::ofstream(bundle) << all.str();
        platform::HttpClient::SetCertificateAuthorities(bundle, "");
    }
    platform::HttpClient client;
    if (warm) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Print("first_https", Drive(client, first.Url("/hello")));
    // A second server is a second connection: its own handshake and certificate check.
    Print("second_connection", Drive(client, second.Url("/hello")));
    return 0;
}
