/*
 * Answers the network question from the operating system's interface list. NetworkUp fetches the
 * list, lets AnyInterfaceUp walk it and frees it again; a failed fetch is logged and counts as no
 * network. The IsReachable overload applies the loopback-host rule to a list the caller supplies
 * and keeps.
 */
#include "engine/Reachability.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

// The desktop's answer: the machine's network interfaces, read anew at every check.

namespace engine {

bool Reachability::NetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning(std::string("Reachability: cannot read the network interfaces: ") +
                     std::strerror(errno));
        return false;
    }
    const bool up = AnyInterfaceUp(list);
    freeifaddrs(list);
    return up;
}

bool Reachability::IsReachable(const ifaddrs* interfaces) {
    return IsLoopbackHost(ServerHost()) || AnyInterfaceUp(interfaces);
}

bool Reachability::AnyInterfaceUp(const ifaddrs* list) {
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs may report an interface without an address, so the family can be read only
        // after this test.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) {
            continue;
        }
        const unsigned flags = entry->ifa_flags;
        // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational; both are
        // required.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
