// The HTTP client's certificate checks against local TLS servers whose certificates are made
// here, and the wait for the certificate authorities that are read on a worker thread.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "TlsTestServer.h"
#include "platform/HttpClient.h"

namespace {

using platform::HttpClient;
using platform::HttpRequestState;
using platform::WebRequest;
using platform::WebResult;

// Polls like the frame loop until the request completes.
WebResult RunToEnd(HttpClient& client, const std::string& url) {
    std::optional<WebResult> got;
    WebRequest request;
    request.url = url;
    client.Send(request, [&](const WebResult& r) { got = r; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got.value_or(WebResult{});
}

std::filesystem::path ScratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("tessary-https-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The bundle file and folder libcurl reads by itself (the client's default).
std::pair<std::string, std::string> BuiltInAuthorities() {
    CURL* probe = curl_easy_init();
    char* file = nullptr;
    char* folder = nullptr;
    curl_easy_getinfo(probe, CURLINFO_CAINFO, &file);
    curl_easy_getinfo(probe, CURLINFO_CAPATH, &folder);
    std::pair<std::string, std::string> both{file ? file : "", folder ? folder : ""};
    curl_easy_cleanup(probe);
    return both;
}

TEST(Https, OnlyACertificateOfATrustedAuthorityForTheHostIsAccepted) {
    const auto dir = ScratchDir("checks");
    tlstest::Authority trusted("trusted authority");
    tlstest::Authority stranger("unknown authority");
    const std::string caFile = (dir / "ca.pem").string();
    ASSERT_TRUE(trusted.identity().WriteCert(caFile));

    struct Case {
        const char* what;
        bool systemAuthorities;
        tlstest::Identity server;
        bool accepted;
    };
    const Case cases[] = {
        {"issued for 127.0.0.1", false, trusted.Issue("IP:127.0.0.1"), true},
        {"issued for another host", false, trusted.Issue("DNS:pay.example.com"), false},
        {"expired", false, trusted.Issue("IP:127.0.0.1", {-30, -1}), false},
        {"not yet valid", false, trusted.Issue("IP:127.0.0.1", {1, 30}), false},
        {"self-signed", false, tlstest::SelfSigned("IP:127.0.0.1"), false},
        {"issued by an unknown authority", false, stranger.Issue("IP:127.0.0.1"), false},
        // The system bundle (the default) knows nothing of the test authority.
        {"test authority against the system bundle", true, trusted.Issue("IP:127.0.0.1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.systemAuthorities) {
            auto [file, folder] = BuiltInAuthorities();
            HttpClient::SetCertificateAuthorities(file, folder);
        } else {
            HttpClient::SetCertificateAuthorities(caFile, "");
        }
        tlstest::HttpsServer server(c.server);
        ASSERT_TRUE(server.valid());
        HttpClient client;
        WebResult r = RunToEnd(client, server.Url("/hello"));
        if (c.accepted) {
            ASSERT_EQ(r.state, HttpRequestState::Finished) << r.errorMessage;
            EXPECT_EQ(r.response->statusCode, 200);
            EXPECT_EQ(r.response->body, "hello");
        } else {
            EXPECT_EQ(r.state, HttpRequestState::Error);
            EXPECT_FALSE(r.response);
            EXPECT_EQ(r.errorDetail.rfind("curl code 60:", 0), 0u) << r.errorDetail << " / " << r.errorMessage;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Https, AnUnreadableBundleFailsTheRequestWithTheReason) {
    tlstest::Authority authority("authority");
    tlstest::HttpsServer server(authority.Issue("IP:127.0.0.1"));
    HttpClient::SetCertificateAuthorities("/nonexistent/ca.pem", "");
    HttpClient client;
    WebResult r = RunToEnd(client, server.Url("/hello"));
    EXPECT_EQ(r.state, HttpRequestState::Error);
    EXPECT_EQ(r.errorMessage, "error setting certificate file: /nonexistent/ca.pem");
    EXPECT_EQ(r.errorDetail.rfind("curl code 77:", 0), 0u) << r.errorDetail;
}

// The bundle is a named pipe, so the worker's read lasts until the test writes the certificate:
// requests sent meanwhile stay queued (Poll returns at once), an abort among them is honoured,
// and the rest go out once the read ends.
TEST(Https, RequestsWaitInTheQueueWhileTheAuthoritiesAreRead) {
    const auto dir = ScratchDir("wait");
    const std::string pipe = (dir / "ca.pem").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    tlstest::Authority authority("authority");
    tlstest::HttpsServer server(authority.Issue("IP:127.0.0.1"));
    const std::string pem = authority.identity().CertPem();
    auto feed = [&](int flags) {
        int fd = open(pipe.c_str(), O_WRONLY | flags);
        if (fd < 0) return;
        EXPECT_EQ(write(fd, pem.data(), pem.size()), static_cast<ssize_t>(pem.size()));
        close(fd);
    };
    // Should a read of the pipe happen inside the frame, this feeds it every 5 s, so that the
    // test fails instead of hanging; it also never leaves the worker blocked on the pipe.
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        while (!cv.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) feed(O_NONBLOCK);
    });
    struct Join {
        std::thread& t;
        std::function<void()> finish;
        ~Join() {
            finish();
            t.join();
        }
    } joinAtEnd{watchdog, [&] {
                    std::lock_guard<std::mutex> lock(m);
                    finished = true;
                    cv.notify_all();
                }};

    HttpClient::SetCertificateAuthorities(pipe, "");
    HttpClient client;
    std::optional<WebResult> kept, aborted;
    WebRequest request;
    request.url = server.Url("/hello");
    const auto keptId = client.Send(request, [&](const WebResult& r) { kept = r; });
    const auto abortedId = client.Send(request, [&](const WebResult& r) { aborted = r; });
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(client.StateOf(keptId), HttpRequestState::Queued);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(client.Abort(abortedId));
    client.Poll();
    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->state, HttpRequestState::Aborted);

    feed(0);  // blocks until the worker has the read end open
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!kept && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->state, HttpRequestState::Finished) << kept->errorMessage;
    EXPECT_EQ(kept->response->body, "hello");
    EXPECT_EQ(client.inFlight(), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
