// The keyring round trip of the libsecret store. It needs a session bus with an unlocked
// keyring, so CTest runs it through scripts/with-keyring, which provides a private one.

#include "engine/LibsecretStore.h"
#include "engine/Log.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What another client of the keyring (the command-line tool) finds under the attribute.
std::string LookupWithTool(const std::string& key) {
    const std::string command = "timeout 10 secret-tool lookup key " + key + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "<popen failed>";
    }
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    pclose(pipe);
    return out;
}

} // namespace

TEST(LibsecretStoreKeyring, SecretsRoundTripThroughTheKeyring) {
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr)
        << "run this program through scripts/with-keyring";
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    const std::string secret = "s3cr\xC3\xA9t pass 'word' $(x)";

    {
        engine::LibsecretStore store;
        ASSERT_TRUE(store.Available());
        EXPECT_EQ(store.Lookup("PASSWORD"), std::nullopt);
        ASSERT_TRUE(store.Store("PASSWORD", "an older one"));
        ASSERT_TRUE(store.Store("PASSWORD", secret));
        ASSERT_TRUE(store.Store("OTHER", "other"));
        EXPECT_EQ(store.Lookup("PASSWORD"), secret);
        EXPECT_EQ(store.Lookup("OTHER"), "other");
    }

    // The item really is in the keyring: another store and another program find it.
    engine::LibsecretStore again;
    EXPECT_EQ(again.Lookup("PASSWORD"), secret);
    EXPECT_EQ(LookupWithTool("PASSWORD"), secret);

    EXPECT_TRUE(again.Remove("PASSWORD"));
    EXPECT_EQ(again.Lookup("PASSWORD"), std::nullopt);
    EXPECT_EQ(LookupWithTool("PASSWORD"), "");
    EXPECT_TRUE(again.Remove("PASSWORD"));
    EXPECT_EQ(again.Lookup("OTHER"), "other");

    // A store of another schema does not see our items.
    engine::LibsecretStore foreign("org.example.Other");
    EXPECT_EQ(foreign.Lookup("OTHER"), std::nullopt);

    engine::Log::RemoveSink(sink);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find("no keyring answered"), std::string::npos) << line;
    }
}
