#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where a request stands. The numbering is part of the game server's result codes: a request
// that ends in any state other than Finished is reported as the negated state.
enum class HttpRequestState : int {
    Initial = 0,
    Queued = 1,
    Processing = 2,
    Finished = 3,
    Error = 4,
    Aborted = 5,
    ConnectionTimedOut = 6,
    TimedOut = 7,
};

const char* ToString(HttpRequestState state);

enum class HttpMethod { Get, Post };

struct HttpFormField {
    std::string name;
    std::string value;
    bool binary = false;  // sent as a file part; makes the whole form multipart
};

// One request as the caller describes it. Nothing here can switch off certificate checks.
struct WebRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::vector<HttpFormField> form;                            // POST only
    std::optional<std::string> rawBody;                         // POST only; replaces the form
    double timeoutSeconds = 60.0;         // the whole transfer
    double connectTimeoutSeconds = 10.0;  // capped by timeoutSeconds

    void AddField(std::string name, std::string value);
    void AddBinaryField(std::string name, std::string bytes);
    void SetHeader(std::string name, std::string value);
};

struct WebResponse {
    long statusCode = 0;
    std::string statusText;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool IsSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

// How a request ended. `response` is present exactly when `state` is Finished (any status).
struct WebResult {
    HttpRequestState state = HttpRequestState::Initial;
    std::string errorMessage;  // empty when the transfer itself succeeded
    std::string errorDetail;   // the transport's own code, e.g. "CURLE_COULDNT_CONNECT (7)"
    std::optional<WebResponse> response;
};

// Asynchronous HTTP over libcurl's multi interface. Poll() is called once per frame on the main
// thread; it never waits for the network, and every completion runs inside Poll on that thread.
class CurlLibrary;

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const WebResult&)>;

    // libcurl is opened on a worker thread (CurlLibrary) by PrepareTls or the first request;
    // requests sent before it is ready wait in the queue. The default client uses the shared
    // library; the other names its own.
    HttpClient();
    explicit HttpClient(CurlLibrary& curl);
    ~HttpClient();  // drops what is in flight without calling completions
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // True for an https address, or an http address whose host is a loopback address
    // (127.0.0.0/8, ::1, localhost). Parsed the way the client itself reads addresses, so a
    // user-info part such as "http://127.0.0.1@example.com" is not mistaken for loopback. Waits
    // for libcurl to be opened; false when it cannot be.
    static bool IsSecureOrLoopback(const std::string& url);

    // The certificate authorities that TLS connections are checked against: a PEM bundle file
    // and a folder of hashed certificates (either may be empty). By default, the locations
    // libcurl was built with (here the system bundle and /etc/ssl/certs). They are read once,
    // on a worker thread, and shared by every connection of every client; an https request sent
    // while they are still being read waits in the queue, never in the frame. Meant for
    // start-up: a read already under way is waited for.
    static void SetCertificateAuthorities(std::string file, std::string folder);

    // Opens libcurl and reads the certificate authorities on worker threads, once per process.
    // The first request does it too; calling it early gives them a head start (the game calls
    // it right after its first frame, so that loading libcurl's libraries does not contend
    // with the start-up's own for the dynamic loader).
    static void PrepareTls();

    // The process-wide client that the engine polls at the start of each frame.
    static HttpClient& Shared();

    // Queues the request; the transfer starts on the next Poll. Returns 0 when the request
    // could not even be set up (its completion then reports Error on the next Poll).
    RequestId Send(WebRequest request, Completion done);

    // Ends a request in flight. With notify, its completion reports Aborted on the next Poll.
    bool Abort(RequestId id, bool notify = true);

    // Drives every transfer as far as it can go without waiting, then runs the completions.
    void Poll();

    std::size_t inFlight() const;

    // Watchers of this client's traffic, for command-line tools that show what goes over the
    // wire: called with every request as it is queued and with every result before its
    // completion. Empty functions remove them.
    void SetObservers(std::function<void(const WebRequest&)> onSend, std::function<void(const WebResult&)> onResult);
    HttpRequestState StateOf(RequestId id) const;  // Initial for an unknown id

    // The most bytes an answer's body may have, after the transport's own decompression (so a
    // small compressed answer cannot expand without bound). A longer body ends the request as an
    // error saying so. 1 MB unless set.
    static void SetMaxBodyBytes(std::size_t bytes);
    static std::size_t MaxBodyBytes();
    static constexpr std::size_t kDefaultMaxBodyBytes = 1u << 20;

private:
    struct Transfer;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
