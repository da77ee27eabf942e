#pragma once

#include <string>
#include <vector>

namespace platform {

// Opens an address outside the game: a web page in the system browser, a "mailto:" address in
// the mail application. Only http, https and mailto addresses are opened; anything else (file:,
// javascript:, intent:, a bare path) is refused with a log line, because the addresses come from
// configuration and servers, and a scheme the system hands to another program could run it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system (not that a browser showed it).
    virtual bool Open(const std::string& url) = 0;
};

// The opener in use: the one installed with SetUrlOpener, else the system browser.
UrlOpener& CurrentUrlOpener();
// Installs an opener (not owned; it must outlive its installation); nullptr restores the system
// browser.
void SetUrlOpener(UrlOpener* opener);

// True for an address the openers accept: scheme http, https or mailto (any letter case) with
// something after it, and no control characters.
bool IsOpenableUrl(const std::string& url);

// The desktop's system opener: starts the program (by default "xdg-open") with the address as its
// one argument, without a shell and without waiting for it; a helper thread reaps it so that no
// zombie stays behind.
class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open");
    bool Open(const std::string& url) override;

private:
    std::string program_;
};

// Test double: remembers every address it was asked to open; refuses (and remembers apart) what
// the system opener would refuse.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }
    const std::vector<std::string>& Refused() const { return refused_; }
    void Clear();

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

// "mailto:" + address + "?subject=...&body=..." with the address, subject and body
// percent-encoded as UTF-8 bytes (everything but letters, digits and "-._~"; "@" kept in the
// address); line breaks in the body become "%0D%0A". An empty subject or body is left out.
std::string BuildMailto(const std::string& address, const std::string& subject, const std::string& body);

}  // namespace platform
