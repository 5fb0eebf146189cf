/*
 * Checks which addresses may be handed to an external opener program, how the address reaches it,
 * and what is logged on refusal or failure. A recorder script stands in for the real opener and
 * leaves its result in the file named by an environment variable, which the tests then look for.
 * The opener setting, the environment and the log sinks are shared by the whole process, so small
 * guard objects put them back when a test ends.
 */
#include "engine/Log.h"
#include "support/TempDir.h"
#include "engine/UrlOpener.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::UrlOpener;

using testsupport::MakeTempDir;

namespace {

const fs::path RECORDER = fs::path(BINGO_SOURCE_DIR) / "tests/engine/support/record-url";

// Restores the default opener and clears the variable in its destructor, so this also happens when
// a failed ASSERT returns from the test early.
struct OpenerGuard {
    ~OpenerGuard() {
        UrlOpener::SetOpener(UrlOpener::DEFAULT_OPENER);
        unsetenv("BINGO_URL_RECORD");
    }
};

// Collects log lines while it lives. The sink holds this object's address, so it must not be
// copied or moved. lines is declared before id because members are initialised in that order and
// the sink may write to it as soon as it is added.
struct LogCapture {
    std::vector<std::string> lines;
    int id = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    ~LogCapture() { engine::Log::RemoveSink(id); }
};

// Children of this process that have ended and were never waited for.
int ZombieChildren() {
    int zombies = 0;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return 0;
    }
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Entries without a readable stat file are skipped, which covers the non-process names in
        // /proc and a process that ended after it was listed.
        if (!std::getline(stat, line)) {
            continue;
        }
        // pid (name) state ppid ...; the name may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        std::string parent;
        // For "12 (a) b) Z 7 ..." this reads state Z and parent 7. In a line without ')', rfind
        // gives npos, adding 1 wraps to 0, and the whole line is read.
        rest >> state >> parent;
        zombies += state == "Z" && parent == self;
    }
    closedir(proc);
    return zombies;
}

// Polls every 20 ms for up to about 10 seconds. The condition is tried first, so one that already
// holds returns without sleeping.
template <typename Condition> bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

TEST(UrlOpener, RefusesEverythingButHttpAndHttpsWithAHostAndContactLinks) {
    OpenerGuard guard;
    const fs::path dir = MakeTempDir("opener");
    const fs::path record = dir / "record";
    setenv("BINGO_URL_RECORD", record.c_str(), 1);
    UrlOpener::SetOpener(RECORDER.string());

    // The entry with an explicit length of 21 keeps the 20 visible characters plus the NUL, which
    // a plain literal would lose.
    const std::string refused[] = {
        "javascript:alert(1)",
        "JavaScript:alert(document.cookie)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "data:text/html,<script>alert(1)</script>",
        "",
        "/relative/path",
        "relative/page.html",
        "example.com/page",
        "https://example.com/\nInjected: line",
        "https://example.com/\r",
        "https://exa mple.com/",
        " https://example.com/",
        "https://example.com/\t",
        std::string("https://example.com/\0x", 21),
        "http:example.com",
        "https:/example.com",
        "https://",
        "https:///path",
        "https://user@/path",
        "https://:443/",
        "mailto:",
        "mailto:someone@example.com\nBcc: other@example.com",
        "tel:",
        "tel:call-me",
        "tel:+47 22 33 44 55",
        "-https://example.com",
        "httpx://example.com",
    };
    LogCapture log;
    for (const std::string& url : refused) {
        EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
    // Each address goes through both IsAllowed and Open, yet only one line per address is
    // expected.
    EXPECT_EQ(log.lines.size(), std::size(refused));
    for (const std::string& line : log.lines) {
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a log line was split: " << line;
    }

    for (const char* url :
         {"https://example.com", "HTTPS://Example.com/pay?x=1#top", "http://127.0.0.1:3000/terms",
          "https://user@example.com/", "mailto:support@example.com?subject=Help", "MAILTO:a@b.no",
          "tel:+47-22-33-44-55", "tel:(555)0100"}) {
        EXPECT_TRUE(UrlOpener::IsAllowed(url)) << url;
    }
    // Nothing refused ever reached the opener.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The opener is a separate process, so a wrongly started one needs the pause above to leave
    // its record. The accepted addresses are only checked, not opened, and cannot create the file
    // either.
    EXPECT_FALSE(fs::exists(record));
    fs::remove_all(dir);
}

TEST(UrlOpener, HandsTheAddressToTheOpenerAsOneArgumentAndReapsIt) {
    OpenerGuard guard;
    const fs::path dir = MakeTempDir("opener");
    const fs::path record = dir / "record";
    setenv("BINGO_URL_RECORD", record.c_str(), 1);
    UrlOpener::SetOpener(RECORDER.string());

    // Shell syntax in the address must arrive as plain characters.
    const std::string url =
        "https://pay.example.com/deposit?a=1&b=$(touch%20" + dir.string() + "/pwned);c='x'|d`id`";
    ASSERT_TRUE(UrlOpener::Open(url));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); })) << "the opener never ran";
    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    // The exact comparison fails if the address is split, expanded or trimmed on the way.
    EXPECT_EQ(content.str(), "1\n" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // Reaping may come after the record appears, so this waits for the count to drop to zero.
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; })) << "the opener was not reaped";
    fs::remove_all(dir);
}

TEST(UrlOpener, AnOpenerThatCannotStartIsReported) {
    OpenerGuard guard;
    UrlOpener::SetOpener("/nonexistent/folder/opener");
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
    // A fatal assertion, because the next line indexes the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot start"), std::string::npos);
}
