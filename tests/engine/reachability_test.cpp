/*
 * Checks how the engine decides that its server can be reached: first which hosts count as
 * loopback and which interface lists count as up, then the combined answer. Interface lists are
 * built by hand, so those checks do not depend on the network of the machine. Server host and
 * override are static state, so the tests that set them hold a guard that resets both on leaving.
 */
#include "engine/Reachability.h"

#include <arpa/inet.h>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>

using engine::Reachability;

namespace {

// A hand-made interface list in the shape getifaddrs gives.
class InterfaceList {
public:
    // Appends one entry and returns the list for chaining. The name is kept as a pointer, not
    // copied, so it must outlive the list, as string literals do. With AF_UNSPEC no branch sets
    // ifa_addr, which stays null as it does for a real interface without an address.
    InterfaceList& Add(const char* name, unsigned flags, int family, const char* address) {
        ifaddrs& entry = entries_.emplace_back();
        // Zeroing also makes ifa_next null, which is what ends the chain at the newest entry.
        std::memset(&entry, 0, sizeof entry);
        entry.ifa_name = const_cast<char*>(name);
        entry.ifa_flags = flags;
        if (family == AF_INET) {
            sockaddr_in& in = v4_.emplace_back();
            in.sin_family = AF_INET;
            inet_pton(AF_INET, address, &in.sin_addr);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&in);
        } else if (family == AF_INET6) {
            sockaddr_in6& in = v6_.emplace_back();
            in.sin6_family = AF_INET6;
            inet_pton(AF_INET6, address, &in.sin6_addr);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&in);
        } else if (family != AF_UNSPEC) {
            sockaddr& other = other_.emplace_back();
            other.sa_family = static_cast<sa_family_t>(family);
            entry.ifa_addr = &other;
        }
        // With three entries this links 0 to 1 and 1 to 2, and leaves the last one's null in
        // place.
        for (std::size_t i = 0; i + 1 < entries_.size(); ++i) {
            entries_[i].ifa_next = &entries_[i + 1];
        }
        return *this;
    }
    const ifaddrs* Head() const { return entries_.empty() ? nullptr : &entries_.front(); }

private:
    // The entries point at each other and into the address containers. A deque does not move its
    // elements when it grows at the end; a vector would, and the pointers would dangle.
    std::deque<ifaddrs> entries_;
    std::deque<sockaddr_in> v4_;
    std::deque<sockaddr_in6> v6_;
    std::deque<sockaddr> other_;
};

// Both flags together mean usable; an entry with IFF_UP alone plays the interface without a
// carrier.
constexpr unsigned UP = IFF_UP | IFF_RUNNING;

struct ServerHostGuard {
    ~ServerHostGuard() {
        Reachability::SetServerHost("");
        Reachability::SetOverride(std::nullopt);
    }
};

} // namespace

TEST(Reachability, LoopbackHosts) {
    const std::pair<const char*, bool> cases[] = {
        {"localhost", true},
        {"LocalHost", true},
        {"localhost.", true},
        {"127.0.0.1", true},
        {"127.255.3.4", true},
        {"::1", true},
        {"[::1]", true},
        {"::ffff:127.0.0.1", true},
        {"0:0:0:0:0:0:0:1", true},
        {"", false},
        {"128.0.0.1", false},
        {"10.0.0.1", false},
        {"localhost.evil.com", false},
        {"mylocalhost", false},
        {"127.0.0.1.nip.io", false},
        {"::2", false},
        {"::ffff:10.0.0.1", false},
        {"[::1", false},
        {"example.com", false},
        {"0.0.0.0", false},
    };
    for (const auto& [host, loopback] : cases) {
        EXPECT_EQ(Reachability::IsLoopbackHost(host), loopback) << host;
    }
}

TEST(Reachability, OnlyARunningNonLoopbackInterfaceWithAnAddressCounts) {
    InterfaceList none;
    EXPECT_FALSE(Reachability::AnyInterfaceUp(none.Head()));

    InterfaceList offline;
    offline.Add("lo", UP | IFF_LOOPBACK, AF_INET, "127.0.0.1")
        .Add("lo", UP | IFF_LOOPBACK, AF_INET6, "::1")
        .Add("eth0", IFF_UP, AF_INET, "192.168.1.20") // no carrier
        .Add("wlan0", 0, AF_INET6, "2001:db8::5")     // down
        .Add("eth1", UP, AF_PACKET, nullptr)          // link layer only
        .Add("eth2", UP, AF_UNSPEC, nullptr);         // no address at all
    EXPECT_FALSE(Reachability::AnyInterfaceUp(offline.Head()));

    // Each list adds one running interface to a loopback entry, so the true result must come from
    // that interface, once for each address family.
    for (const auto& [family, address] :
         {std::pair{AF_INET, "192.168.1.20"}, std::pair{AF_INET6, "2001:db8::5"}}) {
        InterfaceList online;
        online.Add("lo", UP | IFF_LOOPBACK, AF_INET, "127.0.0.1").Add("eth0", UP, family, address);
        EXPECT_TRUE(Reachability::AnyInterfaceUp(online.Head())) << address;
    }
}

TEST(Reachability, ALoopbackServerIsReachableWithoutAnyNetwork) {
    ServerHostGuard guard;
    InterfaceList offline;
    offline.Add("lo", UP | IFF_LOOPBACK, AF_INET, "127.0.0.1");
    InterfaceList online;
    online.Add("eth0", UP, AF_INET, "192.168.1.20");

    Reachability::SetServerHost("bingo.example.com");
    EXPECT_FALSE(Reachability::IsReachable(offline.Head()));
    EXPECT_TRUE(Reachability::IsReachable(online.Head()));
    for (const char* host : {"127.0.0.1", "localhost", "::1"}) {
        Reachability::SetServerHost(host);
        EXPECT_EQ(Reachability::ServerHost(), host);
        EXPECT_TRUE(Reachability::IsReachable(offline.Head())) << host;
        // This overload is given no list, so a loopback host is what makes the result the same on
        // a machine with or without a network.
        EXPECT_TRUE(Reachability::IsReachable()) << host;
    }
}

TEST(Reachability, TheOverrideWinsUntilCleared) {
    ServerHostGuard guard;
    Reachability::SetServerHost("127.0.0.1");

    // The host is loopback, which alone would give true, so false can come only from the override.
    Reachability::SetOverride(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetServerHost("example.com");
    Reachability::SetOverride(true);
    EXPECT_TRUE(Reachability::IsReachable());
    // The host returns to loopback before the override is cleared; with example.com the last check
    // would hang on the machine's own network.
    Reachability::SetServerHost("127.0.0.1");
    Reachability::SetOverride(std::nullopt);
    EXPECT_TRUE(Reachability::IsReachable());
}
