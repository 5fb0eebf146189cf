#pragma once
// Whether the network can be reached: a non-loopback interface is up with an address, or the
// server we talk to is on this machine (then the loopback interface is enough). The
// interfaces are read anew at every check, so a cable or Wi-Fi change shows at once.

#include <optional>
#include <string>
#include <string_view>

struct ifaddrs;

namespace engine {

class Reachability {
public:
    static bool IsReachable();
    // The same decision against a given interface list (without the override).
    static bool IsReachable(const ifaddrs* interfaces);

    // The host of the current server address ("127.0.0.1", "::1", "localhost", a name).
    static void SetServerHost(std::string host);
    static const std::string& ServerHost();

    // "localhost" (any case, one trailing dot allowed), 127.0.0.0/8, ::1 (with or without
    // brackets) and IPv4-mapped loopback addresses.
    static bool IsLoopbackHost(std::string_view host);

    // True when some interface of the list is up and running, not loopback, with an IPv4 or
    // IPv6 address.
    static bool AnyInterfaceUp(const ifaddrs* list);

    // Forces the answer of IsReachable (tests, a simulated network loss); nullopt goes back
    // to the real check.
    static void SetOverride(std::optional<bool> value);

private:
    // Whether the platform's network is up (ReachabilityInterfaces.cpp on the desktop).
    static bool NetworkUp();
};

} // namespace engine
