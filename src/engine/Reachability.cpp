/*
 * Decides whether the network counts as reachable. The answer comes from three sources in turn: a
 * forced value, then whether the stored server host names this machine, then the platform check
 * behind NetworkUp. The forced value and the host live in one function-local static that the
 * setters write and each check reads again.
 */
#include "engine/Reachability.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace engine {
namespace {

struct ReachabilityState {
    std::string serverHost;
    std::optional<bool> forced;
};

ReachabilityState& State() {
    static ReachabilityState state;
    return state;
}

// Only `a` is lowered, and only its ASCII letters, so `b` must be passed in lower case already.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool Reachability::IsReachable() {
    const ReachabilityState& state = State();
    if (state.forced) {
        return *state.forced;
    }
    if (IsLoopbackHost(state.serverHost)) {
        return true;
    }
    return NetworkUp();
}

void Reachability::SetServerHost(std::string host) {
    State().serverHost = std::move(host);
}

const std::string& Reachability::ServerHost() {
    return State().serverHost;
}

bool Reachability::IsLoopbackHost(std::string_view host) {
    // Brackets go before the trailing dot, so "[::1]" becomes "::1" and "localhost." becomes
    // "localhost".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (!host.empty() && host.back() == '.') {
        host.remove_suffix(1);
    }
    if (host.empty() || host.size() > 64) {
        return false;
    }
    if (EqualsIgnoringCase(host, "localhost")) {
        return true;
    }
    // inet_pton needs a null-terminated string, which a string_view does not promise.
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) {
            return true;
        }
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

void Reachability::SetOverride(std::optional<bool> value) {
    State().forced = value;
}

} // namespace engine
