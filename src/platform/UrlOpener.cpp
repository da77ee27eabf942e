/*
 * Checks addresses, hands them to an external program and builds mailto links. Callers get an
 * opener from CurrentUrlOpener, which is the installed one or else a shared SystemUrlOpener. Both
 * openers here pass each address through IsOpenableUrl first; the system one then spawns its
 * program, while the recording one only keeps lists of what it accepted and refused. BuildMailto
 * percent-encodes its parts with Encode.
 */
#include "platform/UrlOpener.h"

#include <engine/Log.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {

namespace {

SystemUrlOpener& SystemOpener() {
    static SystemUrlOpener opener;
    return opener;
}

// Not owned: an installed opener must outlive its use here, and installing null brings the system
// opener back.
UrlOpener* g_installed = nullptr;

// The prefix must be in lower case, since only the text is lowered before the comparison.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

// Percent-encodes every byte that is not unreserved, so a space becomes "%20". With keep_at an "@"
// stays as it is. With crlf_breaks each line break comes out as "%0D%0A", whether it was "\n",
// "\r" or "\r\n": "a\nb" gives "a%0D%0Ab".
std::string Encode(const std::string& text, bool keep_at, bool crlf_breaks) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (crlf_breaks && c == '\n') {
            // A lone "\n" and a "\r\n" both become one CRLF, the line break mail bodies use.
            if (i == 0 || text[i - 1] != '\r') AppendEncoded(out, '\r');
            AppendEncoded(out, '\n');
        } else if (crlf_breaks && c == '\r') {
            AppendEncoded(out, '\r');
            // A "\n" that follows is left to the next pass, which sees this "\r" before it and
            // adds no second one.
            if (i + 1 >= text.size() || text[i + 1] != '\n') AppendEncoded(out, '\n');
        } else if (IsUnreserved(c) || (keep_at && c == '@')) {
            out += static_cast<char>(c);
        } else {
            AppendEncoded(out, c);
        }
    }
    return out;
}

}  // namespace

UrlOpener& CurrentUrlOpener() {
    if (g_installed) return *g_installed;
    return SystemOpener();
}

void SetUrlOpener(UrlOpener* opener) { g_installed = opener; }

bool IsOpenableUrl(const std::string& url) {
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Control characters are refused anywhere in the address, before the scheme is looked at.
        if (c < 0x20 || c == 0x7F) return false;
    }
    size_t scheme_end = 0;
    if (StartsWithNoCase(url, "http://")) {
        scheme_end = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        scheme_end = 8;
    } else if (StartsWithNoCase(url, "mailto:")) {
        scheme_end = 7;
    } else {
        return false;
    }
    return url.size() > scheme_end;
}

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::LogWarning("UrlOpener: refused to open \"" + url.substr(0, 200) +
                           "\" (only http, https and mailto addresses are opened)");
        return false;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The browser must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable strings, hence the copies. The address travels as one argument with no
    // shell between, so characters such as "&" reach the program unchanged.
    std::string arg0 = program_;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH. The error number is the return value and not errno, so rc is
    // what strerror gets below.
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        engine::LogError("UrlOpener: could not start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    // The opener may run as long as the browser it starts; wait for it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Collects the child's exit status so that it does not stay behind as a zombie; a wait
        // interrupted by a signal is repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        refused_.push_back(url);
        return false;
    }
    opened_.push_back(url);
    return true;
}

void RecordingUrlOpener::Clear() {
    opened_.clear();
    refused_.clear();
}

std::string BuildMailto(const std::string& address, const std::string& subject, const std::string& body) {
    std::string url = "mailto:" + Encode(address, true, false);
    // The first part present takes "?" and a later one "&": subject "Hi" with body "x" ends in
    // "?subject=Hi&body=x", and a body alone in "?body=x".
    char sep = '?';
    if (!subject.empty()) {
        url += sep;
        url += "subject=" + Encode(subject, false, false);
        sep = '&';
    }
    if (!body.empty()) {
        url += sep;
        url += "body=" + Encode(body, false, true);
    }
    return url;
}

}  // namespace platform
