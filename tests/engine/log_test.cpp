/*
 * Drives the process-wide logger through its static calls and reads the lines back from a
 * callback, a file and the two console streams. The fixture keeps the console quiet during a test
 * and afterwards puts file, log switch and console back, since these settings outlive the test
 * that changed them. The console test does its logging in a forked child, so the streams of the
 * test run itself stay as they are.
 */
#include "engine/Log.h"
#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    void TearDown() override {
        engine::Log::SetFile({});
        engine::Log::SetEnabled(true);
        engine::Log::SetConsole(true);
    }
};

TEST_F(LogTest, NothingReachesAnySinkWhileTheLogIsOff) {
    const auto file = testsupport::MakeTempDir("log") / "logs" / "bingo.log";
    ASSERT_TRUE(engine::Log::SetFile(file));
    std::vector<std::string> seen;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
        seen.emplace_back(text);
    });

    engine::Log::SetEnabled(false);
    engine::Log::Info("quiet");
    EXPECT_TRUE(seen.empty());
    // SetFile has already succeeded, yet nothing is on disk: the file must not appear while
    // logging is off.
    EXPECT_FALSE(std::filesystem::exists(file));

    engine::Log::SetEnabled(true);
    engine::Log::Warning("heard");
    // The callback writes into a local vector by reference, so it has to be gone before that
    // vector is; the next line shows the file still gets text without it.
    engine::Log::RemoveSink(sink);
    engine::Log::Info("after the sink left");

    EXPECT_EQ(seen, std::vector<std::string>{"heard"});
    const std::string written = ReadAll(file);
    EXPECT_NE(written.find("[warning] heard"), std::string::npos);
    EXPECT_NE(written.find("[info] after the sink left"), std::string::npos);
    EXPECT_EQ(written.find("quiet"), std::string::npos);
}

// A child writes console lines into a pipe, fully buffered as piped output is, and dies
// without flushing (as a crash does): what it wrote must already be in the pipe.
TEST_F(LogTest, ConsoleLinesReachAPipeAsTheyAreWritten) {
    int out[2];
    int err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    // Text still buffered at the fork would be copied into the child, whose next flush would put
    // it into the pipe.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
        engine::Log::SetConsole(true);
        engine::Log::Info("first to stdout");
        engine::Log::Error("then to stderr");
        ::_exit(0);
    }
    ::close(out[1]);
    ::close(err[1]);
    int status = 0;
    // Waiting before reading works because two short lines fit into a pipe's buffer; a child that
    // filled it would block and not exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The loop ends at end of file, which needs all write ends closed: the parent closed its
    // copies above, and the child's went with its exit.
    const auto drain = [](int fd) {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return text;
    };
    EXPECT_NE(drain(out[0]).find("[info] first to stdout\n"), std::string::npos);
    EXPECT_NE(drain(err[0]).find("[error] then to stderr\n"), std::string::npos);
}

} // namespace
