// The HTTP client against a small echo server on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/HttpClient.h"
#include "platform/Zlib.h"

namespace {

using platform::HttpClient;
using platform::HttpRequestState;
using platform::WebRequest;
using platform::WebResult;

// Answers every request with what it received, as JSON; "/slow" waits, "/status/N" answers N.
class EchoServer {
public:
    // All handlers are registered before the serving thread starts, so no request can arrive ahead
    // of its route.
    EchoServer() {
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::ordered_json j;
            j["method"] = req.method;
            j["path"] = req.path;
            j["body"] = req.body;
            j["content_type"] = req.get_header_value("Content-Type");
            j["x_one"] = req.get_header_value("X-One");
            j["x_two"] = req.get_header_value("X-Two");
            nlohmann::ordered_json params = nlohmann::ordered_json::array();
            // The parameters come from a multimap and are therefore listed by key, not in the
            // order sent: "charge_id" precedes "name" even when "name" was added first.
            for (const auto& [k, v] : req.params) params.push_back({k, v});
            j["params"] = params;
            nlohmann::ordered_json files = nlohmann::ordered_json::array();
            for (const auto& [k, f] : req.files) {
                std::string hex;
                // File contents are written as hex, high half first, because raw bytes such as
                // 0xff are not valid UTF-8 and could not be dumped as JSON. The loop variable is
                // unsigned so that the shifted value stays a valid index from 0 to 15.
                for (unsigned char c : f.content) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
                files.push_back({k, hex, f.filename});
            }
            j["files"] = files;
            res.set_content(j.dump(), "application/json");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(m_);
            // Holds the answer back for up to 5 seconds, longer than the timeout tested, but gives
            // up as soon as the destructor sets the flag. The predicate also covers a flag set
            // before the wait began.
            cv_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_; });
            res.set_content("late", "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        server_.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'a'), "text/plain");
        });
        // 2 MB of text that crosses the wire as about 2 KB and expands in the client.
        server_.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            // The header is set by hand over a body that is already compressed, so the client sees
            // a short transfer and has to expand it to 2097152 bytes.
            res.set_header("Content-Encoding", "deflate");
            res.set_content(*platform::zlib::Compress(std::string(2u << 20, 'a')), "text/plain");
        });
        // One request per connection, so that no idle connection keeps a server thread waiting
        // when the server is stopped.
        server_.set_keep_alive_max_count(1);
        // The port is bound and known before the thread starts, so Url is usable as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The flag is set and the waiters woken before the server is stopped and joined. In another
    // order the join would wait for a "/slow" handler to run out its 5 seconds.
    ~EchoServer() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    // Guarded by m_, as the handlers read it on server threads while the destructor writes it.
    bool stop_ = false;
    int port_ = 0;
};

// Polls like the frame loop until the request completes; returns the result.
WebResult RunToEnd(HttpClient& client, WebRequest request, double maxSeconds = 10) {
    // Stays empty until the callback runs. The callback runs inside Poll on this same thread, so
    // no lock is needed.
    std::optional<WebResult> got;
    client.Send(std::move(request), [&](const WebResult& r) { got = r; });
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!got && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // If the time runs out first, a default result is returned, and the caller's checks on state
    // or response have to catch it.
    return got.value_or(WebResult{});
}

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket. It never listens, so a connection to that port is refused at once.
int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

TEST(HttpClient, GetWithHeadersReturnsStatusTextAndBody) {
    EchoServer server;
    HttpClient client;
    WebRequest req;
    // The address carries its own query; the two parameters counted at the end show that it
    // reaches the server intact.
    req.url = server.Url("/echo?x=1&y=two");
    req.SetHeader("X-One", "1");
    req.SetHeader("X-Two", "zwei");
    WebResult r = RunToEnd(client, req);
    ASSERT_EQ(r.state, HttpRequestState::Finished);
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->statusCode, 200);
    EXPECT_EQ(r.response->statusText, "OK");
    EXPECT_TRUE(r.response->IsSuccess());
    auto j = nlohmann::json::parse(r.response->body);
    EXPECT_EQ(j["method"], "GET");
    EXPECT_EQ(j["x_one"], "1");
    EXPECT_EQ(j["x_two"], "zwei");
    EXPECT_EQ(j["params"].size(), 2u);
}

TEST(HttpClient, PostBodiesArriveAsFormMultipartOrRawJson) {
    EchoServer server;
    HttpClient client;

    WebRequest form;
    form.method = platform::HttpMethod::Post;
    form.url = server.Url("/echo");
    // The value holds a space, '&', '=' and '+', each of which has a meaning in form encoding and
    // would split or change the field if sent bare.
    form.AddField("name", "a b&c=d+e");
    form.AddField("charge_id", "3");
    WebResult r = RunToEnd(client, form);
    ASSERT_TRUE(r.response);
    auto j = nlohmann::json::parse(r.response->body);
    EXPECT_EQ(j["content_type"], "application/x-www-form-urlencoded");
    // Every reserved character survives the encoding.
    EXPECT_EQ(j["params"], nlohmann::json::parse(R"([["charge_id","3"],["name","a b&c=d+e"]])"));

    // A copy of the form with its two fields. Adding one binary field switches the whole request
    // from URL encoding to multipart.
    WebRequest multi = form;
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string.
    multi.AddBinaryField("file", std::string("\x00\x01\xff", 3));
    r = RunToEnd(client, multi);
    ASSERT_TRUE(r.response);
    j = nlohmann::json::parse(r.response->body);
    // The header goes on with a boundary, so only its beginning is compared; rfind from position 0
    // works as a starts-with test.
    EXPECT_EQ(j["content_type"].get<std::string>().rfind("multipart/form-data", 0), 0u);
    // Three parts: the two text fields travel as parts too, next to the file.
    ASSERT_EQ(j["files"].size(), 3u);
    bool sawFile = false;
    for (const auto& f : j["files"]) {
        if (f[0] == "file") {
            sawFile = true;
            EXPECT_EQ(f[1].get<std::string>(), "0001ff");
            // The test names no file, so the client has to supply a name itself.
            EXPECT_FALSE(f[2].get<std::string>().empty());
        }
    }
    EXPECT_TRUE(sawFile);

    WebRequest raw;
    raw.method = platform::HttpMethod::Post;
    raw.url = server.Url("/echo");
    // With a raw body, the content type comes from this header and the text is expected to arrive
    // byte for byte.
    raw.SetHeader("Content-Type", "application/json");
    raw.rawBody = R"({"a":"1"})";
    r = RunToEnd(client, raw);
    ASSERT_TRUE(r.response);
    j = nlohmann::json::parse(r.response->body);
    EXPECT_EQ(j["content_type"], "application/json");
    EXPECT_EQ(j["body"], R"({"a":"1"})");
}

TEST(HttpClient, ErrorStatusIsFinishedWithItsCodeAndText) {
    EchoServer server;
    HttpClient client;
    WebRequest req;
    req.url = server.Url("/status/500");
    WebResult r = RunToEnd(client, req);
    // Finished means that an answer arrived, whatever its status. Callers have to look at
    // IsSuccess or the status code to tell a 500 from a 200.
    ASSERT_EQ(r.state, HttpRequestState::Finished);
    EXPECT_EQ(r.response->statusCode, 500);
    EXPECT_EQ(r.response->statusText, "Internal Server Error");
    EXPECT_FALSE(r.response->IsSuccess());
    EXPECT_EQ(r.response->body, "status body");
}

TEST(HttpClient, EndStatesOfFailedRequests) {
    EchoServer server;
    HttpClient client;

    WebRequest refused;
    // Nothing listens on this port, so the request fails without any answer: an error text is set
    // and the response stays empty.
    refused.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
    WebResult r = RunToEnd(client, refused);
    EXPECT_EQ(r.state, HttpRequestState::Error);
    EXPECT_FALSE(r.errorMessage.empty());
    EXPECT_FALSE(r.response);

    WebRequest slow;
    slow.url = server.Url("/slow");
    // Far below the 5 seconds the server holds back, so the timeout is certain to come first.
    slow.timeoutSeconds = 0.3;
    r = RunToEnd(client, slow);
    EXPECT_EQ(r.state, HttpRequestState::TimedOut);

    WebRequest aborted;
    aborted.url = server.Url("/slow");
    std::optional<WebResult> got;
    auto id = client.Send(aborted, [&](const WebResult& res) { got = res; });
    // One Poll lets the transfer get going before it is aborted; the slow address keeps it from
    // finishing in the meantime.
    client.Poll();
    EXPECT_EQ(client.inFlight(), 1u);
    EXPECT_TRUE(client.Abort(id));
    // The request stops counting as in flight at once, while its callback waits for the next Poll.
    // Code that aborts must therefore expect one more call.
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_FALSE(got);  // completions only ever run inside Poll
    client.Poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->state, HttpRequestState::Aborted);
}

TEST(HttpClient, ConnectTimeoutIsReportedApart) {
    // A listener whose accept queue is full leaves new connections unanswered.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    // The smallest backlog, and nothing ever calls accept, so a few connections are enough to fill
    // the queue.
    ASSERT_EQ(listen(s, 0), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because the connections that no longer fit would otherwise hang the test
        // inside connect.
        int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Kept open until the request has ended, since they are what occupies the queue.
        fillers.push_back(c);
    }
    HttpClient client;
    WebRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x";
    req.timeoutSeconds = 5;
    // Much shorter than the total of 5 seconds, so the two limits cannot be confused: only the
    // connect limit can have ended the request.
    req.connectTimeoutSeconds = 0.3;
    WebResult r = RunToEnd(client, req);
    for (int c : fillers) close(c);
    close(s);
    EXPECT_EQ(r.state, HttpRequestState::ConnectionTimedOut) << r.errorMessage;
}

TEST(HttpClient, ManyRequestsCompleteIndependently) {
    EchoServer server;
    HttpClient client;
    int done = 0;
    // Five: the test server's listen backlog is five, and more would wait for a SYN retry.
    for (int i = 0; i < 5; ++i) {
        WebRequest req;
        req.url = server.Url("/echo?i=" + std::to_string(i));
        // Counts only requests that finished; one that fails leaves the total below 5 and the loop
        // runs to its deadline.
        client.Send(req, [&](const WebResult& r) { done += r.state == HttpRequestState::Finished ? 1 : 0; });
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done < 5 && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(done, 5);
    // A completed request has to leave the client's books as well, not just call back.
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, CardDataAddressRule) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://pay.example.com/api/v1", true},
        {"HTTPS://pay.example.com", true},
        {"http://127.0.0.1:18765/api/v1", true},
        {"http://127.9.9.9/api", true},
        {"http://localhost:8080/api", true},
        {"http://[::1]:8080/api", true},
        {"http://pay.example.com/api/v1", false},
        {"http://127.0.0.1@pay.example.com/api", false},
        {"http://127.0.0.1.example.com/api", false},
        {"http://10.0.0.1/api", false},
        {"ftp://127.0.0.1/api", false},
        {"/api/v1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::IsSecureOrLoopback(c.url), c.ok) << c.url;
}

}  // namespace

namespace {

// A body is capped after decompression, so neither a long answer nor a small compressed one
// that expands can grow without bound; the end is an error that says so.
TEST(HttpClient, BodiesAreCappedAfterDecompression) {
    EchoServer server;
    HttpClient client;
    // The limit is shared by all clients, so this also notices an earlier test that changed it and
    // did not put it back.
    ASSERT_EQ(HttpClient::MaxBodyBytes(), HttpClient::kDefaultMaxBodyBytes);
    // The limit is inclusive: 1048576 bytes fit and one more does not. The compressed answer is
    // far smaller than that on the wire and fails only through its expanded size.
    struct Case {
        const char* path;
        bool fits;
    } cases[] = {{"/big/1000", true}, {"/big/1048576", true}, {"/big/1048577", false}, {"/bomb", false}};
    for (const Case& c : cases) {
        WebRequest req;
        req.url = server.Url(c.path);
        WebResult r = RunToEnd(client, req);
        if (c.fits) {
            ASSERT_EQ(r.state, HttpRequestState::Finished) << c.path << ": " << r.errorMessage;
        } else {
            EXPECT_EQ(r.state, HttpRequestState::Error) << c.path;
            // No partial body is handed out when the limit is passed.
            EXPECT_FALSE(r.response) << c.path;
            EXPECT_NE(r.errorMessage.find("larger than the limit of 1048576 bytes"), std::string::npos)
                << c.path << ": " << r.errorMessage;
        }
    }
    // A lowered limit applies to a client that already exists: 101 bytes are now one too many.
    HttpClient::SetMaxBodyBytes(100);
    WebRequest small;
    small.url = server.Url("/big/101");
    EXPECT_EQ(RunToEnd(client, small).state, HttpRequestState::Error);
    // Put back for the tests that follow. The check before it is an EXPECT, so this line is
    // reached even if that check fails.
    HttpClient::SetMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
    // The game server's own zipped answers have the same cap.
    const std::string packed = *platform::zlib::Compress(std::string(2u << 20, 'a'));
    // With a limit, the expansion to 2097152 bytes is refused; without one, the same data unpacks
    // in full, so the refusal is due to the limit and not to a broken stream.
    EXPECT_FALSE(platform::zlib::Decompress(packed, HttpClient::kDefaultMaxBodyBytes));
    EXPECT_EQ(platform::zlib::Decompress(packed)->size(), 2u << 20);
}

}  // namespace
