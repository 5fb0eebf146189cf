#pragma once
// A strict http/https address: scheme, host, port and the request target (path and query).
// Parse refuses anything it cannot read exactly (user names, spaces, control characters,
// backslashes, bad ports) instead of guessing, because the result decides which host a
// download goes to.
//
// JoinPicturePath is the one gate for picture paths that come from the server or from other
// players: such a path is appended to the server's base address only when it is a plain
// absolute path, and the joined address must keep the base's scheme, host and port, so a
// path can never send the download to another host.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WebAddress {
public:
    // The address, or nothing with the reason in `error` (when given).
    static std::optional<WebAddress> Parse(std::string_view url, std::string* error = nullptr);

    // `base` ("https://host:port", "http://127.0.0.1:5000", with or without a trailing "/")
    // followed by `path`. The path must start with exactly one "/" and hold no "\", "@",
    // space or control character; the result must keep the base's scheme, host and port.
    static std::optional<WebAddress> JoinPicturePath(std::string_view base, std::string_view path,
                                                     std::string* error = nullptr);

    // "http" or "https", in lower case.
    const std::string& Scheme() const { return scheme_; }
    // Lower case; an IPv6 address without its brackets.
    const std::string& Host() const { return host_; }
    // The given port, or 80 / 443 by scheme.
    std::uint16_t Port() const { return port_; }
    // Path and query as sent in the request line ("/" when the address has no path). A
    // fragment is not part of it.
    const std::string& Target() const { return target_; }

    bool IsHttps() const { return scheme_ == "https"; }
    // 127.0.0.0/8, ::1 or localhost.
    bool IsLoopback() const;

    // Host as written in an address or a Host header: IPv6 in brackets.
    std::string HostForUrl() const;
    // The value of the Host header: the host, and the port when it is not the default one.
    std::string HostHeader() const;
    // scheme://host[:port], the port only when it is not the default one.
    std::string Origin() const;
    // Origin() followed by Target().
    std::string ToString() const;

    // Same scheme, host and port.
    bool SameOrigin(const WebAddress& other) const;

private:
    WebAddress() = default;

    std::string scheme_;
    std::string host_;
    std::uint16_t port_ = 0;
    std::string target_;
};

} // namespace engine
