#include "engine/Paths.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using engine::Paths;

using testsupport::MakeTempDir;
using testsupport::ScopedEnv;

TEST(Paths, DefaultFollowsXdgDataHomeAndFallsBackToHome) {
    const fs::path dir = MakeTempDir("paths");
    ScopedEnv home("HOME", (dir / "home").string());
    struct Case {
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {(dir / "xdg").string(), dir / "xdg" / "bingo"},
        {std::nullopt, dir / "home" / ".local" / "share" / "bingo"},
        {"", dir / "home" / ".local" / "share" / "bingo"},
        // A relative value is not valid under the XDG rules and is ignored.
        {"relative/data", dir / "home" / ".local" / "share" / "bingo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("<unset>"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Paths::DefaultDataDir(), c.expected);
        EXPECT_EQ(Paths::DataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(Paths::LogFile().parent_path(), c.expected);
    }
    fs::remove_all(dir);
}

TEST(Paths, AnOverrideWinsIsCreatedAndCanBeDropped) {
    const fs::path dir = MakeTempDir("paths");
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
    const fs::path chosen = dir / "nested" / "data";

    Paths::SetDataDir(chosen);
    EXPECT_EQ(Paths::DataDir(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(Paths::LogFile(), chosen / "bingo.log");

    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), dir / "xdg" / "bingo");
    fs::remove_all(dir);
}
