/*
 * Checks which addresses the system opener accepts, how it starts the external program, and how
 * mailto links are built. Refusals and failed starts are told apart by the text of the single log
 * line each one leaves, which a listener scoped to the test collects. The start itself is observed
 * through a shell script that writes its arguments to a file, after which /proc is polled until no
 * ended child remains. An opener installed by a test is a local object, so it has to be cleared
 * before that test returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/UrlOpener.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// The listener holds this object's address, so a capture must stay where it was built. Since lines
// is declared before id, the vector exists before the first message can arrive, and the destructor
// unregisters before the vector goes away.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() : id(engine::Log::AddListener([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); })) {}
    ~LogCapture() { engine::Log::RemoveListener(id); }
};

// A file that cannot be opened gives an empty string, which the /proc scan relies on for entries
// without a stat file and for processes that vanish meanwhile.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Children of this process that have ended but were not reaped.
int ZombieChildren() {
    int count = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string stat = ReadAll(entry.path() / "stat");
        // The program name stands in parentheses and may itself contain spaces or ")", so parsing
        // starts after the last one: "42 (a) b) Z 7" gives state Z and parent 7.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == self) ++count;
    }
    return count;
}

TEST(UrlOpener, RefusesEverythingButHttpHttpsAndMailto) {
    // The program must never start for these: it does not exist, so a start would log an error
    // different from the refusal.
    SystemUrlOpener opener("/nonexistent/opener-must-not-run");
    const char* refused[] = {
        "", "file:///etc/passwd", "javascript:alert(1)", "intent://scan#Intent;end", "ftp://host/file",
        "/usr/bin/xterm", "-e sh", "http://", "https://", "mailto:", "httpx://host", " http://host",
        "https://host/\nsecond", "https://host/\x7f",
    };
    for (const char* url : refused) {
        // A new capture for each address, so the count of one belongs to that address alone.
        LogCapture log;
        EXPECT_FALSE(opener.Open(url)) << url;
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
    }
    // Only the check is called here, so nothing is started; the mixed-case entries show that the
    // scheme is matched without regard to case.
    for (const char* url : {"http://host", "HTTPS://host/path?q=1", "mailto:help@example.com", "MailTo:a@b"}) {
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    }
}

TEST(UrlOpener, StartsTheProgramWithTheAddressAsOneArgumentAndReapsIt) {
    const fs::path dir = fs::temp_directory_path() / ("tessary-urlopener-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "opener.sh";
    const fs::path out = dir / "args.txt";
    {
        std::ofstream s(script);
        // The script writes to a temporary name and renames it, so once args.txt exists its
        // content is complete. The enclosing block closes the stream first, because Linux refuses
        // to execute a file still open for writing.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
          << (dir / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);

    // A shell would split this address, run the command after ";" and expand "$(...)".
    const std::string url = "https://example.invalid/a b;touch " + (dir / "pwned").string() + "&x=$(id)";
    SystemUrlOpener opener(script.string());
    EXPECT_TRUE(opener.Open(url));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(ReadAll(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    // An ended child stays a zombie until it is waited for, so a brief one is tolerated up to the
    // deadline shared with the loop above.
    int zombies = ZombieChildren();
    while (zombies > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        zombies = ZombieChildren();
    }
    EXPECT_EQ(zombies, 0);
    fs::remove_all(dir);
}

TEST(UrlOpener, AMissingProgramIsReportedAsFailure) {
    // qemu-user runs posix_spawn's vfork-like start as a plain fork, so the child's failed exec
    // never reaches the parent: there the spawn succeeds and the child exits 127.
    if (std::getenv("TESSARY_TEST_EMULATOR"))
        GTEST_SKIP() << "under " << std::getenv("TESSARY_TEST_EMULATOR")
                     << " a failed exec in posix_spawn is not reported to the parent";
    LogCapture log;
    SystemUrlOpener opener("tessary-no-such-opener-program");
    // The address passes the scheme check, so the failure comes from the start and not from a
    // refusal.
    EXPECT_FALSE(opener.Open("https://example.invalid/"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not start"), std::string::npos) << log.lines[0];
}

TEST(UrlOpener, InstalledOpenerReplacesTheSystemOneUntilCleared) {
    RecordingUrlOpener recorder;
    SetUrlOpener(&recorder);
    EXPECT_TRUE(CurrentUrlOpener().Open("https://example.invalid/page"));
    EXPECT_FALSE(CurrentUrlOpener().Open("file:///etc/passwd"));
    EXPECT_EQ(recorder.Opened(), std::vector<std::string>{"https://example.invalid/page"});
    EXPECT_EQ(recorder.Refused(), std::vector<std::string>{"file:///etc/passwd"});
    SetUrlOpener(nullptr);
    EXPECT_NE(&CurrentUrlOpener(), &recorder);
    EXPECT_NE(dynamic_cast<SystemUrlOpener*>(&CurrentUrlOpener()), nullptr);
}

TEST(UrlOpener, MailtoIsPercentEncoded) {
    struct Case { const char* address; const char* subject; const char* body; const char* expected; };
    const Case cases[] = {
        {"help@example.com", "Contact us", "ID:42\nVersion:1.0\nModel:PC x86_64\nLinux",
         "mailto:help@example.com?subject=Contact%20us&body=ID%3A42%0D%0AVersion%3A1.0%0D%0AModel%3APC%20x86_64%0D%0ALinux"},
        // Characters that would start another header or field are encoded, in the address too.
        {"a@b.c?cc=x@y.z", "a&b=c", "50% off #1 +", "mailto:a@b.c%3Fcc%3Dx@y.z?subject=a%26b%3Dc&body=50%25%20off%20%231%20%2B"},
        // UTF-8 bytes one by one; a CRLF stays one line break.
        {"s@x.io", "\xE9t\xC3\xA9", "a\r\nb\rc", "mailto:s@x.io?subject=%E9t%C3%A9&body=a%0D%0Ab%0D%0Ac"},
        {"s@x.io", "", "", "mailto:s@x.io"},
        {"s@x.io", "", "hi", "mailto:s@x.io?body=hi"},
    };
    for (const Case& c : cases) {
        const std::string url = BuildMailto(c.address, c.subject, c.body);
        EXPECT_EQ(url, c.expected);
        // The opener refuses raw line breaks, so a body with several lines passes only because
        // they were encoded.
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    }
}

}  // namespace
