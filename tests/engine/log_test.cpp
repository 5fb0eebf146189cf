#include "engine/Log.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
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
    EXPECT_FALSE(std::filesystem::exists(file));

    engine::Log::SetEnabled(true);
    engine::Log::Warning("heard");
    engine::Log::RemoveSink(sink);
    engine::Log::Info("after the sink left");

    EXPECT_EQ(seen, std::vector<std::string>{"heard"});
    const std::string written = ReadAll(file);
    EXPECT_NE(written.find("[warning] heard"), std::string::npos);
    EXPECT_NE(written.find("[info] after the sink left"), std::string::npos);
    EXPECT_EQ(written.find("quiet"), std::string::npos);
}

} // namespace
