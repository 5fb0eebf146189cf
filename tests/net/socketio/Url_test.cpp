/*
 * Checks MakeEndpoint from tables: accepted addresses are compared field by field with the
 * endpoint they should give, while refused ones must give no endpoint and leave a text in error.
 */
#include "net/socketio/Url.h"

#include <gtest/gtest.h>

namespace socketio {
namespace {

TEST(Url, MakesTheUpgradeEndpoint) {
    struct Case {
        std::string address;
        int eio;
        bool secure;
        std::string host;
        int port;
        std::string target;
    };
    // The rows cover a missing port (https gives 443), a host put in lower case, a missing path
    // that becomes /socket.io/, a slash added after /custom, the address's own query kept after
    // transport, and brackets taken off an IPv6 host.
    const std::vector<Case> cases = {
        {"https://Game.Example.com/socket.io/", 4, true, "game.example.com", 443,
         "/socket.io/?EIO=4&transport=websocket"},
        {"http://127.0.0.1:3000", 3, false, "127.0.0.1", 3000,
         "/socket.io/?EIO=3&transport=websocket"},
        {"ws://localhost:8080/custom?room=1", 4, false, "localhost", 8080,
         "/custom/?EIO=4&transport=websocket&room=1"},
        {"wss://[::1]:9443/socket.io/", 4, true, "::1", 9443,
         "/socket.io/?EIO=4&transport=websocket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string error;
        const auto endpoint = MakeEndpoint(c.address, c.eio, {}, error);
        ASSERT_TRUE(endpoint) << error;
        EXPECT_EQ(endpoint->secure, c.secure);
        EXPECT_EQ(endpoint->host, c.host);
        EXPECT_EQ(endpoint->port, c.port);
        EXPECT_EQ(endpoint->target, c.target);
    }
}

TEST(Url, EncodesExtraQueryParameters) {
    std::string error;
    const auto endpoint =
        MakeEndpoint("http://h/socket.io/", 4, {{"token", "a b&c"}, {"v", "1"}}, error);
    ASSERT_TRUE(endpoint);
    // The space becomes %20 and the & becomes %26, so that a value cannot start another parameter.
    EXPECT_EQ(endpoint->target, "/socket.io/?EIO=4&transport=websocket&token=a%20b%26c&v=1");
}

TEST(Url, RefusesUnusableAddresses) {
    // Ports 0 and 70000 lie on either side of the valid range, 1 to 65535.
    for (const char* bad :
         {"/socket.io/", "", "ftp://h/", "http:///socket.io/", "http://h:0/", "http://h:70000/",
          "http://user:pw@h/", "http://h h/", "http://h/a b", "http://[::1/"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(MakeEndpoint(bad, 4, {}, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace socketio
