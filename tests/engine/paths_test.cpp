/*
 * Checks which folder the data goes to, that it gets created, and which permissions the folder and
 * its files carry. Each test works below its own temporary folder and steers the choice through
 * environment variables or SetDataDir. The override is static state shared by the tests, so those
 * that set it pass an empty path again before they end.
 */
#include "engine/Paths.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using engine::Paths;

using testsupport::MakeTempDir;
using testsupport::ScopedEnv;

TEST(Paths, DefaultFollowsXdgDataHomeAndFallsBackToHome) {
    const fs::path dir = MakeTempDir("paths");
    // HOME points into the temporary folder, so the fallback cases create nothing in the real home
    // of whoever runs the tests.
    ScopedEnv home("HOME", (dir / "home").string());
    struct Case {
        // No value means the variable is unset, while "" means it is set but empty; both must fall
        // back to HOME.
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
    // Two levels down, so the missing parent has to be created along with the folder itself.
    const fs::path chosen = dir / "nested" / "data";

    Paths::SetDataDir(chosen);
    EXPECT_EQ(Paths::DataDir(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(Paths::LogFile(), chosen / "bingo.log");

    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), dir / "xdg" / "bingo");
    fs::remove_all(dir);
}

// The folder holds the player's e-mail address and the log: only its owner reads it.
TEST(Paths, TheDataFolderAndItsFilesAreMadeForTheirOwnerOnly) {
    const fs::path dir = MakeTempDir("paths");
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions(); };
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

    Paths::SetDataDir(dir / "made" / "data");
    // The whole mode is compared, so one extra group or other bit fails. A folder needs the
    // execute bit to be entered (0700); the files below do without it (0600).
    EXPECT_EQ(mode(Paths::DataDir()), fs::perms::owner_all);
    // Dropping the override leaves the folder on disk, and the files below are reached by their
    // full paths.
    Paths::SetDataDir({});

    const fs::path fresh = dir / "made" / "data" / "settings.db";
    ASSERT_TRUE(Paths::MakePrivateFile(fresh));
    EXPECT_EQ(mode(fresh), ownerOnly);
    // A file an earlier version left readable by everyone is closed, its content kept.
    const fs::path old = dir / "made" / "data" / "bingo.log";
    { std::ofstream(old) << "earlier lines\n"; }
    // Starts at 0644, which gives MakePrivateFile group and other read bits to take away.
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
    ASSERT_TRUE(Paths::MakePrivateFile(old));
    EXPECT_EQ(mode(old), ownerOnly);
    // The line is 13 characters and a newline, so 14 bytes; a file that had been truncated on the
    // way would show 0.
    EXPECT_EQ(fs::file_size(old), 14u);

    std::error_code error;
    // A regular file stands where the parent folder should be, so creation must fail, and the
    // failure has to arrive in the error code.
    Paths::CreatePrivateDir(fresh / "below-a-file", error);
    EXPECT_TRUE(error);
    fs::remove_all(dir);
}
