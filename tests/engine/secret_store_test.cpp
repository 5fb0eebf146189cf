#include "engine/LibsecretStore.h"
#include "support/TempDir.h"
#include "engine/Log.h"
#include "engine/MemorySecretStore.h"
#include "engine/SecretStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::MakeTempDir;
using testsupport::ScopedEnv;

namespace {

struct LogCapture {
    std::vector<std::string> lines;
    int id = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    ~LogCapture() { engine::Log::RemoveSink(id); }
};

// A Unix socket that accepts connections and never says a word: a bus that hangs.
class SilentSocket {
public:
    explicit SilentSocket(const fs::path& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              listen(fd_, 8) == 0;
    }
    ~SilentSocket() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    bool Ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace

TEST(MemorySecretStore, KeepsReplacesAndRemovesSecrets) {
    engine::MemorySecretStore store;
    EXPECT_TRUE(store.Available());
    EXPECT_EQ(store.Lookup("PASSWORD"), std::nullopt);
    ASSERT_TRUE(store.Store("PASSWORD", "first"));
    ASSERT_TRUE(store.Store("PASSWORD", "sec ret\xC3\xA9"));
    ASSERT_TRUE(store.Store("OTHER", "other"));
    EXPECT_EQ(store.Lookup("PASSWORD"), "sec ret\xC3\xA9");
    EXPECT_TRUE(store.Remove("PASSWORD"));
    EXPECT_EQ(store.Lookup("PASSWORD"), std::nullopt);
    EXPECT_TRUE(store.Remove("PASSWORD"));
    EXPECT_EQ(store.Lookup("OTHER"), "other");

    // A store that went away keeps nothing, not even what it had.
    store.SetAvailable(false);
    EXPECT_FALSE(store.Available());
    EXPECT_FALSE(store.Store("PASSWORD", "x"));
    EXPECT_EQ(store.Lookup("OTHER"), std::nullopt);
    EXPECT_FALSE(store.Remove("OTHER"));
    store.SetAvailable(true);
    EXPECT_EQ(store.Lookup("OTHER"), std::nullopt);
}

// Every way of having no keyring: no bus at all, a bus address with nobody behind it, and a
// bus that accepts the connection and then never answers. Each says so once, keeps nothing,
// never logs the secret, and never hangs (the last one waits its short time-out once).
TEST(LibsecretStore, WithoutAKeyringLogsOnceAndKeepsNothing) {
    const fs::path dir = MakeTempDir("secrets");
    SilentSocket silent(dir / "silent-bus");
    ASSERT_TRUE(silent.Ok());
    const std::string secret = "correct horse battery staple";

    struct Case {
        const char* name;
        std::optional<std::string> busAddress;
    };
    const Case cases[] = {
        {"no session bus", std::nullopt},
        {"nobody at the address", "unix:path=" + (dir / "nobody-here").string()},
        {"a bus that never answers", "unix:path=" + (dir / "silent-bus").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.busAddress);
        ScopedEnv runtime("XDG_RUNTIME_DIR", dir.string());
        LogCapture log;
        engine::LibsecretStore store(engine::LibsecretStore::DEFAULT_SCHEMA, 300ms);

        EXPECT_FALSE(store.Store("PASSWORD", secret));
        EXPECT_EQ(store.Lookup("PASSWORD"), std::nullopt);
        EXPECT_FALSE(store.Remove("PASSWORD"));
        EXPECT_FALSE(store.Store("PASSWORD", secret));
        EXPECT_FALSE(store.Available());

        int reports = 0;
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
            reports += line.find("no keyring answered") != std::string::npos;
        }
        EXPECT_EQ(reports, 1);
    }
    fs::remove_all(dir);
}
