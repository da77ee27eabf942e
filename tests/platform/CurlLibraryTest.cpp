// libcurl opened at run time: requests sent while it is being opened wait for it, and a library
// that cannot be used fails every request with its reason instead of bringing the program down.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/CurlLibrary.h"
#include "platform/HttpClient.h"

namespace {

using platform::CurlLibrary;
using platform::HttpClient;
using platform::HttpRequestState;
using platform::WebRequest;
using platform::WebResult;

std::optional<WebResult> RunToEnd(HttpClient& client, const std::string& url) {
    std::optional<WebResult> got;
    WebRequest req;
    req.url = url;
    req.timeoutSeconds = 5;
    client.Send(req, [&](const WebResult& r) { got = r; });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

TEST(CurlLibrary, RequestsSentWhileItOpensAreServedOnceItIsThere) {
    httplib::Server server;
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hello";

    // A library of its own, so that the first request goes out before it has been opened.
    CurlLibrary curl("libcurl.so.4");
    HttpClient client(curl);
    std::optional<WebResult> first = RunToEnd(client, url);
    std::optional<WebResult> second = RunToEnd(client, url);
    server.stop();
    serving.join();

    EXPECT_EQ(curl.state(), CurlLibrary::State::Ready);
    for (const auto& r : {first, second}) {
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->state, HttpRequestState::Finished) << r->errorMessage;
        ASSERT_TRUE(r->response.has_value());
        EXPECT_EQ(r->response->body, "hi");
    }
}

// A name the loader finds nowhere, and a library that loads but is not libcurl.
TEST(CurlLibrary, AnUnusableLibraryFailsRequestsWithItsReasonLoggedOnce) {
    struct Case {
        const char* name;
        const char* reason;  // part of the loader's or the table's explanation
    };
    const std::vector<Case> cases = {
        {"libtessary-no-such-curl.so.4", "cannot open shared object file"},
        {"libz.so.1", "lacks curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        CurlLibrary curl(c.name);
        HttpClient client(curl);
        // The first waits for the opening to fail; the second is sent after it failed.
        std::optional<WebResult> first = RunToEnd(client, "http://127.0.0.1:1/");
        std::optional<WebResult> second = RunToEnd(client, "http://127.0.0.1:1/");
        engine::Log::RemoveListener(listener);

        EXPECT_EQ(curl.state(), CurlLibrary::State::Failed);
        EXPECT_EQ(client.inFlight(), 0u);
        for (const auto& r : {first, second}) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->state, HttpRequestState::Error);
            EXPECT_FALSE(r->response.has_value());
            EXPECT_NE(r->errorMessage.find(c.name), std::string::npos) << r->errorMessage;
            EXPECT_NE(r->errorMessage.find(c.reason), std::string::npos) << r->errorMessage;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

}  // namespace
