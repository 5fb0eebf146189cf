/*
 * Checks how web addresses are parsed, normalised, joined with picture paths and compared. Most
 * tests are tables: each row goes through Parse or JoinPicturePath, and the result is compared
 * with the expected parts or with a fragment of the error text. Parse gives back a value that is
 * tested before use, and the joining test also parses the base again to confirm that the origin
 * did not change.
 */
#include "engine/WebAddress.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(WebAddressTest, ParsesTheParts) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
        const char* text;
    };
    // The rows cover the normal form: scheme and host in lower case, a default port left out of
    // the text, an absent path turned into "/", the fragment dropped and non-ASCII bytes
    // percent-encoded. An IPv6 host loses its brackets in Host() but keeps them in ToString().
    const Case cases[] = {
        {"https://Game.Example.com", "https", "game.example.com", 443, "/",
         "https://game.example.com/"},
        {"HTTP://127.0.0.1:5000/uploads/a.png?size=2#top", "http", "127.0.0.1", 5000,
         "/uploads/a.png?size=2", "http://127.0.0.1:5000/uploads/a.png?size=2"},
        {"http://host:80/x", "http", "host", 80, "/x", "http://host/x"},
        {"https://[::1]:8443/a", "https", "::1", 8443, "/a", "https://[::1]:8443/a"},
        {"http://h?q=1", "http", "h", 80, "/?q=1", "http://h/?q=1"},
        {"http://h/caf\xc3\xa9.png", "http", "h", 80, "/caf%C3%A9.png", "http://h/caf%C3%A9.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        const auto address = WebAddress::Parse(c.url, &error);
        // Stops the whole test on a refusal, since the checks below dereference the result.
        ASSERT_TRUE(address) << error;
        EXPECT_EQ(address->Scheme(), c.scheme);
        EXPECT_EQ(address->Host(), c.host);
        EXPECT_EQ(address->Port(), c.port);
        EXPECT_EQ(address->Target(), c.target);
        EXPECT_EQ(address->ToString(), c.text);
    }
}

TEST(WebAddressTest, RefusesWhatItCannotReadExactly) {
    struct Case {
        const char* url;
        const char* reason;
    };
    // Each reason is only a fragment that the message must contain, so the wording around it can
    // change. The port rows sit at the edges: 0 and 65536 are just outside the range, and an empty
    // port is refused instead of falling back to the default. An escape in the host is refused,
    // not decoded.
    const Case cases[] = {
        {"", "http:// or https://"},
        {"ftp://host/a", "scheme"},
        {"//host/a", "http:// or https://"},
        {"http://", "no host"},
        {"http:///a", "no host"},
        {"http://user:pw@host/a", "user name"},
        {"http://host:0/", "port"},
        {"http://host:65536/", "port"},
        {"http://host:/", "port"},
        {"http://host:8x/", "port"},
        {"http://ho st/", "space"},
        {"http://host/a b", "space"},
        {"http://host/a\\b", "backslash"},
        {"http://host/a\r\nX: y", "control"},
        {"http://ho%73t/", "character"},
        {"http://a..b/", "empty label"},
        {"http://[::1/", "IPv6"},
        {"http://[zz::1]/", "IPv6"},
        {"http://h\xc3\xa9/", "ASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        EXPECT_FALSE(WebAddress::Parse(c.url, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(WebAddressTest, PicturePathsJoinOnlyWhenTheyKeepTheHost) {
    struct Case {
        const char* base;
        const char* path;
        const char* joined; // nullptr: refused
    };
    // The base's own path is kept and the slashes merge: "/api/" with "/p/1.png" gives
    // "/api/p/1.png". Plain concatenation would let ":6000/x" run into the port and "//" can
    // introduce another host, so a path must start with a single slash. An "@" is refused anywhere
    // in the path, and a base with a query is refused too.
    const Case cases[] = {
        {"http://127.0.0.1:5000", "/uploads/a.png", "http://127.0.0.1:5000/uploads/a.png"},
        {"https://game.example.com:8443/", "/uploads/a.png?v=2",
         "https://game.example.com:8443/uploads/a.png?v=2"},
        {"https://game.example.com/api/", "/p/1.png", "https://game.example.com/api/p/1.png"},
        {"https://game.example.com", "/", "https://game.example.com/"},
        {"http://127.0.0.1:5000", "//evil.com/x", nullptr},
        {"http://127.0.0.1:5000", "http://evil", nullptr},
        {"http://127.0.0.1:5000", "/a\\b", nullptr},
        {"http://127.0.0.1:5000", "/a@b", nullptr},
        {"http://127.0.0.1:5000", "/a@evil.com/x", nullptr},
        {"http://127.0.0.1:5000", "a.png", nullptr},
        {"http://127.0.0.1:5000", "/a\nb", nullptr},
        {"http://127.0.0.1:5000", "/a\tb", nullptr},
        {"http://127.0.0.1:5000", "/a b", nullptr},
        {"http://127.0.0.1:5000", "", nullptr},
        {"http://127.0.0.1:5000", ":6000/x", nullptr},
        {"not an address", "/uploads/a.png", nullptr},
        {"http://127.0.0.1:5000/?q=1", "/uploads/a.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.path);
        std::string error;
        const auto joined = WebAddress::JoinPicturePath(c.base, c.path, &error);
        if (c.joined == nullptr) {
            EXPECT_FALSE(joined);
            // A refusal must also give a reason, whatever its wording.
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(joined) << error;
        EXPECT_EQ(joined->ToString(), c.joined);
        const auto base = WebAddress::Parse(c.base);
        ASSERT_TRUE(base);
        // Comparing origins checks scheme, host and port apart from the expected text above.
        EXPECT_TRUE(joined->SameOrigin(*base));
    }
}

TEST(WebAddressTest, SameOriginComparesEffectivePorts) {
    const auto a = WebAddress::Parse("https://h/x");
    // Differs from the first address in host case, in the written default port and in the path,
    // none of which may count.
    const auto b = WebAddress::Parse("https://H:443/y");
    // Has the same host and port 443 as the first, so only the scheme can tell them apart.
    const auto c = WebAddress::Parse("http://h:443/x");
    const auto d = WebAddress::Parse("https://h:444/x");
    ASSERT_TRUE(a && b && c && d);
    EXPECT_TRUE(a->SameOrigin(*b));
    EXPECT_FALSE(a->SameOrigin(*c));
    EXPECT_FALSE(a->SameOrigin(*d));
}

TEST(WebAddressTest, LoopbackHosts) {
    // Any address starting with 127 counts, not just the usual one, and the name is matched
    // without regard to case.
    for (const char* url :
         {"http://127.0.0.1:5000", "http://127.8.9.1", "http://[::1]:80", "http://LOCALHOST/"}) {
        EXPECT_TRUE(WebAddress::Parse(url)->IsLoopback()) << url;
    }
    // The first is just past the 127 range, and the last shows that the name must match as a
    // whole, not as a prefix.
    for (const char* url : {"http://128.0.0.1", "https://example.com", "http://localhost.evil"}) {
        EXPECT_FALSE(WebAddress::Parse(url)->IsLoopback()) << url;
    }
}

} // namespace
} // namespace engine
