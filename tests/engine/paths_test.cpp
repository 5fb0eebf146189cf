#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using engine::Paths;

namespace {

fs::path MakeTempDir() {
    const char* base = std::getenv("BINGO_TEST_TMP");
    const fs::path root = base != nullptr ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    std::string pattern = (root / "paths-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return {};
    }
    return pattern;
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(Paths, DefaultFollowsXdgDataHomeAndFallsBackToHome) {
    const fs::path dir = MakeTempDir();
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
    const fs::path dir = MakeTempDir();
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
