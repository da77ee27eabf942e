/*
 * Runs HTTP requests on libcurl's multi interface without blocking the caller. Send turns a
 * request into a Transfer kept in the active map, and Poll, called again and again, moves the
 * transfers forward, turns finished ones into results and runs the completions. A transfer may be
 * held back twice on its way: first until libcurl is opened, then, for https, until the
 * certificate authorities are read; Poll releases it from both. Requests that fail at once and
 * aborted ones leave their completions in a deferred list, so those too run from Poll.
 */
#include "platform/HttpClient.h"

#include "OpenSsl.h"

#include <algorithm>
#include <cctype>

#include "CurlApi.h"
#include "TrustStore.h"
#include "platform/CurlLibrary.h"

namespace platform {

const char* ToString(HttpRequestState state) {
    switch (state) {
        case HttpRequestState::Initial: return "Initial";
        case HttpRequestState::Queued: return "Queued";
        case HttpRequestState::Processing: return "Processing";
        case HttpRequestState::Finished: return "Finished";
        case HttpRequestState::Error: return "Error";
        case HttpRequestState::Aborted: return "Aborted";
        case HttpRequestState::ConnectionTimedOut: return "ConnectionTimedOut";
        case HttpRequestState::TimedOut: return "TimedOut";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// Fields keep their order, and a repeated name is sent twice rather than replaced. Begin uses the
// form only for a POST without a raw body.
void WebRequest::AddField(std::string name, std::string value) {
    form.push_back({std::move(name), std::move(value), false});
}

// A single binary field makes Begin send the whole form as multipart instead of URL-encoded text.
void WebRequest::AddBinaryField(std::string name, std::string bytes) {
    form.push_back({std::move(name), std::move(bytes), true});
}

// A later value replaces an earlier one in place. Names are compared with case, so "Accept" and
// "accept" stay two separate headers.
void WebRequest::SetHeader(std::string name, std::string value) {
    for (auto& h : headers) {
        if (h.first == name) {
            h.second = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

namespace {

// Stands in when the status line carried no reason text, as with HTTP/2. A code not listed gives
// an empty text.
const char* StandardReason(long code) {
    switch (code) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

// Cuts white space at both ends, including the line end libcurl leaves on header lines: " OK\r\n"
// becomes "OK". The casts matter because isspace is undefined for negative char values.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// Rounds to the nearest millisecond: 0.0126 s gives 12.6 + 0.5, cut to 13. Zero and negative times
// give 0, which libcurl takes as no total limit, or as its default limit for connecting.
long ToMillis(double seconds) {
    if (seconds <= 0) return 0;
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

}  // namespace

// One request from Send to its completion. libcurl holds raw pointers to this object, its error
// buffer and its post body, so it must stay at one address while the easy handle lives; that is
// why it is kept behind a unique_ptr.
struct HttpClient::Transfer {
    RequestId id = 0;
    const CurlApi* curl = nullptr;  // set with `easy`
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    // libcurl reads the body from here without copying it, so it must not change or go away before
    // the transfer ends.
    std::string postBody;
    Completion done;
    WebResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpRequestState state = HttpRequestState::Queued;
    // Copied from the global limit by Send, so changing that limit leaves requests already sent
    // alone.
    std::size_t maxBody = HttpClient::kDefaultMaxBodyBytes;
    bool tooLarge = false;
    bool waitsForTrust = false;  // held back until the certificate authorities are read
    std::string trustError;      // why they could not be read, when that ended the transfer
    // Held back until libcurl is opened: the request is set up from `pending` then.
    bool waitsForLibrary = false;
    std::optional<WebRequest> pending;

    // The easy handle must be out of the multi handle by now; the destructor of the client, Abort
    // and Poll each see to that first. `curl` can still be null for a transfer that was not set
    // up, but then the three handles are null too. The body runs before the members go, so the
    // error buffer outlives the easy handle.
    ~Transfer() {
        if (mime) curl->mime_free(mime);
        if (headerList) curl->slist_free_all(headerList);
        if (easy) curl->easy_cleanup(easy);
    }

    // libcurl hands over the body in pieces, and a return value other than the size of the piece
    // makes it stop the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        t->state = HttpRequestState::Processing;
        // A body of exactly the limit is accepted. With a limit of 10 and 8 bytes held, a piece of
        // 2 fits and a piece of 3 is refused whole.
        if (t->response.body.size() + size * count > t->maxBody) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.body.append(data, size * count);
        return size * count;
    }

    // Called once for each header line, the status line and the closing blank line included.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after a redirect or an interim answer) starts over.
            t->response.headers.clear();
            t->response.statusText.clear();
            // The reason is what follows the second space: in "HTTP/1.1 404 Not Found" the spaces
            // are at 8 and 12, leaving "Not Found". "HTTP/2 200" has no text there, so it stays
            // empty and Poll fills in the standard reason.
            std::size_t first = line.find(' ');
            std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
            if (second != std::string::npos) t->response.statusText = Trim(line.substr(second + 1));
        } else {
            // Only the first colon splits, so a value such as a URL keeps its own. The blank line
            // has no colon and is skipped; repeated headers are kept as separate entries.
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            }
        }
        return size * count;
    }

    // Each TLS connection gets the one shared store of certificate authorities in place of
    // reading the bundle itself. Peer and host checks stay on; only where the authorities come
    // from changes.
    static CURLcode OnSslContext(CURL*, void* sslContext, void* self) {
        auto* ctx = static_cast<SSL_CTX*>(sslContext);
        TrustStore& trust = TrustStore::Shared();
        // The transport is running TLS: OpenSSL is there (libcurl links it).
        const OpenSslApi* ssl = OpenSsl();
        if (!ssl) return CURLE_SSL_CACERT_BADFILE;
        if (X509_STORE* store = trust.store()) {
            // The context takes its own reference to the store, so freeing the context after the
            // connection leaves the shared one alive.
            ssl->SSL_CTX_set1_cert_store(ctx, store);
            return CURLE_OK;
        }
        // Still being read (a request that was not held back) or the read failed: read the same
        // sources here, which is what the transport would have done.
        auto* t = static_cast<Transfer*>(self);
        // The context's own store is only lent here, so there is nothing to release. Text left in
        // trustError takes the place of libcurl's message in Poll.
        if (!trust.LoadInto(ssl->SSL_CTX_get_cert_store(ctx), &t->trustError)) return CURLE_SSL_CACERT_BADFILE;
        return CURLE_OK;
    }
};

// The state behind the client. Each of the two counts must equal the number of transfers in
// `active` with the matching flag set, since Poll skips a release when its count is 0; change flag
// and count together.
struct HttpClient::Impl {
    CurlLibrary* library = nullptr;
    const CurlApi* curl = nullptr;  // once the library is Ready
    CURLM* multi = nullptr;
    // Starts at 1 because Send returns 0 for a request that could not be started.
    RequestId nextId = 1;
    // Owns the transfers. Ordered by id, so held-back requests are released in the order they were
    // sent.
    std::map<RequestId, std::unique_ptr<Transfer>> active;
    std::size_t waitingForLibrary = 0;  // transfers in `active` not yet set up
    std::size_t waitingForTrust = 0;    // transfers in `active` not yet handed to the multi handle
    // Completions to run on the next Poll: requests that failed before starting, and aborts.
    std::vector<std::pair<Completion, WebResult>> deferred;
    std::function<void(const WebRequest&)> onSend;
    std::function<void(const WebResult&)> onResult;

    // The library's table and the multi handle, once the library is ready (never waits).
    bool Usable() {
        if (!curl) curl = library->api();
        // Made once and kept; if creating it fails, the next call tries again.
        if (curl && !multi) multi = curl->multi_init();
        return multi != nullptr;
    }

    // Sets the transfer up and queues it (or holds it back for the certificate authorities).
    // Empty, or why it could not be.
    std::string Begin(Transfer& t, WebRequest& request);
};

namespace {
std::size_t g_maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
}

void HttpClient::SetMaxBodyBytes(std::size_t bytes) { g_maxBodyBytes = bytes; }

std::size_t HttpClient::MaxBodyBytes() { return g_maxBodyBytes; }

// Send calls this too, but an earlier call shortens the time the first request is held back.
void HttpClient::PrepareTls() {
    CurlLibrary::Shared().Start();
    TrustStore::Shared().Start();
}

void HttpClient::SetCertificateAuthorities(std::string file, std::string folder) {
    CurlLibrary::Shared().Start();
    TrustStore::Shared().Use(std::move(file), std::move(folder));
}

HttpClient::HttpClient() : HttpClient(CurlLibrary::Shared()) {}

// Nothing of libcurl is touched here: the process-wide client is made on the first frame, and
// the library is opened by PrepareTls or, at the latest, by the first request.
HttpClient::HttpClient(CurlLibrary& curl) : impl_(std::make_unique<Impl>()) { impl_->library = &curl; }

// The order matters to libcurl: handles leave the multi handle, then are freed, and the multi
// handle goes last. Transfers waiting for the library have no easy handle yet, and those waiting
// for the authorities were not added, so both are skipped. Completions still outstanding are
// dropped without being run.
HttpClient::~HttpClient() {
    for (auto& [id, t] : impl_->active)
        if (t->easy && !t->waitsForTrust) impl_->curl->multi_remove_handle(impl_->multi, t->easy);
    impl_->active.clear();
    if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
}

bool HttpClient::IsSecureOrLoopback(const std::string& url) {
    const CurlApi* curl = CurlLibrary::Shared().Load();
    if (!curl) return false;
    CURLU* u = curl->url();
    if (!u) return false;
    bool ok = false;
    if (curl->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl->url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl->url_get(u, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? scheme : "";
        std::string h = host ? host : "";
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "https") {
            ok = !h.empty();
        } else if (s == "http") {
            bool v4Loopback = h.rfind("127.", 0) == 0 &&
                              std::all_of(h.begin(), h.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
            ok = v4Loopback || h == "localhost" || h == "[::1]";
        }
        // Both strings were allocated by libcurl and must go back through its own free, which
        // accepts null.
        curl->free(scheme);
        curl->free(host);
    }
    curl->url_cleanup(u);
    return ok;
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

// Replaces both observers; an empty function switches one off. onResult runs in Poll just before
// the request's own completion, and also for failed starts. An abort without notice, or of a
// request without a completion, does not reach it.
void HttpClient::SetObservers(std::function<void(const WebRequest&)> onSend,
                              std::function<void(const WebResult&)> onResult) {
    impl_->onSend = std::move(onSend);
    impl_->onResult = std::move(onResult);
}

// Usable must have returned true, and `t` must already be at its final address, since pointers to
// it go to libcurl. The raw body is moved out of `request`; the rest is copied, so the request may
// be dropped afterwards. On an error the caller disposes of `t`.
std::string HttpClient::Impl::Begin(Transfer& t, WebRequest& request) {
    const CurlApi& c = *curl;
    t.curl = curl;
    t.easy = c.easy_init();
    if (!t.easy) return "could not create a transfer";
    CURL* e = t.easy;

    c.easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed to the caller as a finished answer: a 302 arrives with its Location
    // header.
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Certificates and host names are always checked; there is deliberately no switch.
    c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate's name match the host.
    c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const bool secure = request.url.size() >= 8 && std::equal(request.url.begin(), request.url.begin() + 8, "https://",
                                                              [](char a, char b) {
                                                                  return std::tolower(static_cast<unsigned char>(a)) == b;
                                                              });
    if (secure && c.easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Transfer::OnSslContext) == CURLE_OK) {
        c.easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t);
        // libcurl's own sources are cleared only once the callback is accepted, because from then
        // on the callback supplies the authorities. Clearing them without it would leave none to
        // check against.
        c.easy_setopt(e, CURLOPT_CAINFO, nullptr);
        c.easy_setopt(e, CURLOPT_CAPATH, nullptr);
        // The first request may come before the worker has read the authorities: it waits in
        // the queue (Poll hands it over once they are read) instead of the frame waiting.
        t.waitsForTrust = TrustStore::Shared().state() == TrustStore::State::Loading;
    }
    c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    long total = ToMillis(request.timeoutSeconds);
    long connect = ToMillis(request.connectTimeoutSeconds);
    // Connecting may not outlast the whole request. With a total of 5000, a connect limit of 0 or
    // 8000 becomes 5000 and 2000 stays; without a total, the connect limit is left as it is.
    if (total > 0 && (connect <= 0 || connect > total)) connect = total;
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connect);
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    c.easy_setopt(e, CURLOPT_HEADERDATA, &t);

    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        // The list copies the text, so the local line may go.
        t.headerList = c.slist_append(t.headerList, line.c_str());
    }
    // Large bodies would otherwise wait a second for an interim answer.
    t.headerList = c.slist_append(t.headerList, "Expect:");
    c.easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    // A raw body wins over the form, and a form with a binary field goes as multipart. Any other
    // method is sent as a GET, without body or form.
    if (request.method == HttpMethod::Post) {
        bool multipart = std::any_of(request.form.begin(), request.form.end(),
                                     [](const HttpFormField& f) { return f.binary; });
        if (request.rawBody) {
            t.postBody = std::move(*request.rawBody);
        } else if (multipart) {
            t.mime = c.mime_init(e);
            for (const auto& f : request.form) {
                curl_mimepart* part = c.mime_addpart(t.mime);
                c.mime_name(part, f.name.c_str());
                // Copies the bytes, and the explicit size keeps zero bytes inside them.
                c.mime_data(part, f.value.data(), f.value.size());
                if (f.binary) {
                    c.mime_filename(part, "file.dat");
                    c.mime_type(part, "application/octet-stream");
                }
            }
            c.easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        } else {
            // Fields "a" = "x y" and "b" = "1&2" become "a=x%20y&b=1%262"; escaping keeps a
            // separator inside a value from splitting it.
            bool firstField = true;
            for (const auto& f : request.form) {
                char* k = c.easy_escape(e, f.name.data(), static_cast<int>(f.name.size()));
                char* v = c.easy_escape(e, f.value.data(), static_cast<int>(f.value.size()));
                if (!firstField) t.postBody += '&';
                firstField = false;
                t.postBody += k ? k : "";
                t.postBody += '=';
                t.postBody += v ? v : "";
                c.free(k);
                c.free(v);
            }
        }
        if (!t.mime) {
            c.easy_setopt(e, CURLOPT_POST, 1L);
            // Only the pointer is kept, so postBody must be complete before this line. The size
            // given next lets the body hold zero bytes, or be empty.
            c.easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
            c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        }
    } else {
        c.easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    // The handle is fully set up but not added to the multi handle; Poll does that once the
    // authorities are read. Until then nothing may try to remove it from there.
    if (t.waitsForTrust) {
        ++waitingForTrust;
        return {};
    }
    // This only queues the transfer; the work starts with multi_perform in Poll.
    if (curl->multi_add_handle(multi, e) != CURLM_OK) return "could not queue the transfer";
    return {};
}

// Returns the id for Abort and StateOf, or 0 when the request could not be started. Even then the
// completion is not run from here: it gets its error at the next Poll, so callers need not expect
// it before Send returns.
HttpClient::RequestId HttpClient::Send(WebRequest request, Completion done) {
    if (impl_->onSend) impl_->onSend(request);
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->maxBody = g_maxBodyBytes;
    // This client may have been given a library other than the shared one that PrepareTls starts.
    impl_->library->Start();
    PrepareTls();
    auto fail = [&](const std::string& why) -> RequestId {
        WebResult r;
        r.state = HttpRequestState::Error;
        r.errorMessage = why;
        impl_->deferred.emplace_back(std::move(t->done), std::move(r));
        return 0;
    };
    switch (impl_->library->state()) {
        case CurlLibrary::State::Failed: return fail(impl_->library->error());
        case CurlLibrary::State::Ready: {
            if (!impl_->Usable()) return fail("the HTTP client could not be initialised");
            std::string why = impl_->Begin(*t, request);
            if (!why.empty()) return fail(why);
            break;
        }
        default:
            // libcurl is still being opened (a request right at start-up): the request waits in
            // the queue, and Poll sets it up once the library is there, instead of the frame
            // waiting for it.
            t->pending = std::move(request);
            t->waitsForLibrary = true;
            ++impl_->waitingForLibrary;
            break;
    }
    RequestId id = impl_->nextId++;
    t->id = id;
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers libcurl holds stay
    // valid.
    impl_->active.emplace(id, std::move(t));
    return id;
}

// False when the id is unknown, finished or already aborted. With `notify` the completion runs at
// the next Poll, not inside this call.
bool HttpClient::Abort(RequestId id, bool notify) {
    auto it = impl_->active.find(id);
    if (it == impl_->active.end()) return false;
    std::unique_ptr<Transfer> t = std::move(it->second);
    impl_->active.erase(it);
    // Exactly one case applies. Only a transfer past both waits is in the multi handle; the others
    // just lower the count they were part of.
    if (t->waitsForLibrary)
        --impl_->waitingForLibrary;
    else if (t->waitsForTrust)
        --impl_->waitingForTrust;
    else
        impl_->curl->multi_remove_handle(impl_->multi, t->easy);
    if (notify && t->done) {
        WebResult r;
        r.state = HttpRequestState::Aborted;
        r.errorMessage = "the request was aborted";
        impl_->deferred.emplace_back(std::move(t->done), std::move(r));
    }
    return true;
}

// Works in a fixed order: take the deferred completions, release held-back transfers, let libcurl
// work, collect what ended, then run the completions.
void HttpClient::Poll() {
    std::vector<std::pair<Completion, WebResult>> ready;
    // Anything a completion defers during this call goes into the emptied list and waits for the
    // next Poll, so this one comes to an end.
    ready.swap(impl_->deferred);
    auto failed = [&ready](Transfer& t, std::string why) {
        WebResult r;
        r.state = HttpRequestState::Error;
        r.errorMessage = std::move(why);
        ready.emplace_back(std::move(t.done), std::move(r));
    };

    // Transfers held back by `flag` (counted by `count`) go on: `next` sets one up and answers
    // why it cannot go on (empty when it did); one that cannot ends as an error.
    auto release = [&](bool Transfer::*flag, std::size_t& count, auto next) {
        for (auto it = impl_->active.begin(); it != impl_->active.end();) {
            Transfer& t = *it->second;
            if (!(t.*flag)) {
                ++it;
                continue;
            }
            // Cleared before `next` runs, because Begin may put the same transfer into the other
            // wait and raise that count.
            t.*flag = false;
            --count;
            std::string why = next(t);
            if (why.empty()) {
                ++it;
                continue;
            }
            // The completion is moved out first; erasing then destroys the transfer that `t`
            // refers to.
            failed(t, std::move(why));
            it = impl_->active.erase(it);
        }
    };

    // Read once, so that the test and the lambda below act on the same state even if the library
    // becomes ready in between.
    const CurlLibrary::State libraryState = impl_->library->state();
    if (impl_->waitingForLibrary > 0 &&
        (libraryState == CurlLibrary::State::Ready || libraryState == CurlLibrary::State::Failed)) {
        release(&Transfer::waitsForLibrary, impl_->waitingForLibrary, [&](Transfer& t) {
            std::string why;
            if (libraryState == CurlLibrary::State::Failed)
                why = impl_->library->error();
            else if (!impl_->Usable())
                why = "the HTTP client could not be initialised";
            else
                why = impl_->Begin(t, *t.pending);
            // Dropped only after Begin, which works on it by reference.
            t.pending.reset();
            return why;
        });
    }

    // Comes after the library step, so a request set up just now can be passed on in the same
    // Poll. A failed read releases the transfers too; OnSslContext then tries the sources itself.
    if (impl_->waitingForTrust > 0 && TrustStore::Shared().state() != TrustStore::State::Loading) {
        release(&Transfer::waitsForTrust, impl_->waitingForTrust, [&](Transfer& t) {
            return impl_->curl->multi_add_handle(impl_->multi, t.easy) == CURLM_OK
                       ? std::string()
                       : std::string("could not queue the transfer");
        });
    }

    if (impl_->multi && !impl_->active.empty()) {
        const CurlApi& c = *impl_->curl;
        int running = 0;
        // Does what can be done now and returns without waiting for the network.
        c.multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = c.multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and code are copied out because the message is no longer valid once the
            // handle is removed below.
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            auto it = std::find_if(impl_->active.begin(), impl_->active.end(),
                                   [easy](const auto& kv) { return kv.second->easy == easy; });
            if (it == impl_->active.end()) continue;
            // Taken out of the map but kept alive to the end of this round: the easy handle is
            // still asked for details below.
            std::unique_ptr<Transfer> t = std::move(it->second);
            impl_->active.erase(it);
            c.multi_remove_handle(impl_->multi, easy);

            WebResult r;
            // Finished means that an answer arrived, whatever its status: a 404 or 500 lands here
            // too. Error stands for a failed transfer.
            if (code == CURLE_OK) {
                r.state = HttpRequestState::Finished;
                c.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t->response.statusCode);
                if (t->response.statusText.empty()) t->response.statusText = StandardReason(t->response.statusCode);
                r.response = std::move(t->response);
            } else {
                curl_off_t connectTime = 0;
                c.easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
                if (code == CURLE_OPERATION_TIMEDOUT) {
                    // A connect time of 0 means no connection was made. A host that does not
                    // respond gives ConnectionTimedOut; one connected after 40 ms that then stalls
                    // gives TimedOut.
                    r.state = connectTime == 0 ? HttpRequestState::ConnectionTimedOut : HttpRequestState::TimedOut;
                } else {
                    r.state = HttpRequestState::Error;
                }
                // The more telling text wins: libcurl's detailed message over its general one,
                // then the trust error, then the size limit, which would otherwise show only as a
                // write error. errorDetail keeps the curl code in each case.
                r.errorMessage = t->errorBuffer[0] ? t->errorBuffer : c.easy_strerror(code);
                if (!t->trustError.empty()) r.errorMessage = t->trustError;
                if (t->tooLarge)
                    r.errorMessage = "the answer is larger than the limit of " + std::to_string(t->maxBody) + " bytes";
                r.errorDetail = std::string("curl code ") + std::to_string(static_cast<int>(code)) + ": " +
                                c.easy_strerror(code);
            }
            ready.emplace_back(std::move(t->done), std::move(r));
        }
    }

    // Completions run last, so that one of them may send or abort without disturbing the loop.
    for (auto& [done, result] : ready) {
        // The observer sees the result before the request's own completion, which may be empty.
        if (impl_->onResult) impl_->onResult(result);
        if (done) done(result);
    }
}

// Counts held-back requests as well, but not completions waiting in the deferred list.
std::size_t HttpClient::inFlight() const { return impl_->active.size(); }

// A request leaves the map when it ends, so a finished or aborted id gives Initial, just like an
// unknown one; how it ended is told only through its result. Queued turns to Processing with the
// first piece of the body.
HttpRequestState HttpClient::StateOf(RequestId id) const {
    auto it = impl_->active.find(id);
    return it == impl_->active.end() ? HttpRequestState::Initial : it->second->state;
}

}  // namespace platform
