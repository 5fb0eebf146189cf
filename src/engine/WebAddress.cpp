/*
 * Turns address text into checked parts and puts those parts back together as text. Parse runs in
 * order: forbidden characters anywhere, scheme, authority, host, port, then target; the first
 * failure ends it with no address, so a returned one has all its fields set. JoinPicturePath
 * checks the path, parses the base, joins the two as text and parses the result again, so the
 * joined address meets the same rules as one given directly. Origin and ToString rebuild the text
 * from the stored parts, not from the input.
 */
#include "engine/WebAddress.h"
#include "engine/AsciiText.h"

#include "engine/Reachability.h"

#include <arpa/inet.h>
#include <charconv>
#include <netinet/in.h>

namespace engine {
namespace {

// Returns false in every case, so a bool parser can refuse and give its reason in one statement; a
// null error drops the reason.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// Bytes outside ASCII in a path or query are sent percent-encoded, as URL parsers do.
std::string EncodeTarget(std::string_view target) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(target.size());
    for (char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte is encoded by itself: "é" in UTF-8 is C3 A9 and becomes "%C3%A9". An existing
        // "%" is ASCII and stays, so encoding twice changes nothing more.
        if (byte >= 0x80) {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

bool ParseHost(std::string_view text, std::string& host, std::string* error) {
    if (text.empty()) {
        return Fail(error, "the address has no host");
    }
    if (text.front() == '[') {
        // Three characters at least, so the text between the brackets is not empty and size - 2
        // cannot wrap for a lone "[".
        if (text.size() < 3 || text.back() != ']') {
            return Fail(error, "the IPv6 host is not closed by \"]\"");
        }
        const std::string inner(text.substr(1, text.size() - 2));
        in6_addr v6{};
        if (inet_pton(AF_INET6, inner.c_str(), &v6) != 1) {
            return Fail(error, "the IPv6 host is not a valid address");
        }
        // Only the case is evened out, so two spellings of one IPv6 address, "::1" and
        // "0:0:0:0:0:0:0:1", count as different hosts in SameOrigin.
        host = engine::AsciiLower(inner);
        return true;
    }
    for (char c : text) {
        if (!IsHostNameChar(c)) {
            return Fail(error, std::string("the host holds the character \"") + c + "\"");
        }
    }
    if (text.front() == '.' || text.find("..") != std::string_view::npos) {
        return Fail(error, "the host has an empty label");
    }
    host = engine::AsciiLower(text);
    return true;
}

bool ParsePort(std::string_view text, std::uint16_t& port, std::string* error) {
    unsigned value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.size() > 5 || ec != std::errc() || ptr != end || value == 0 ||
        value > 65535) {
        return Fail(error, "the port is not a number from 1 to 65535");
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view url, std::string* error) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            Fail(error, "the address holds a control character");
            return std::nullopt;
        }
        if (c == ' ') {
            Fail(error, "the address holds a space");
            return std::nullopt;
        }
        if (c == '\\') {
            Fail(error, "the address holds a backslash");
            return std::nullopt;
        }
    }

    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        Fail(error, "the address does not start with http:// or https://");
        return std::nullopt;
    }
    WebAddress address;
    address.scheme_ = engine::AsciiLower(url.substr(0, schemeEnd));
    if (address.scheme_ != "http" && address.scheme_ != "https") {
        Fail(error, "the scheme \"" + address.scheme_ + "\" is not http or https");
        return std::nullopt;
    }

    const std::string_view rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    // Bytes outside ASCII are refused in the authority; in the target they are percent-encoded
    // instead.
    for (char c : authority) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            Fail(error, "the host holds a character outside ASCII");
            return std::nullopt;
        }
    }
    if (authority.find('@') != std::string_view::npos) {
        Fail(error, "the address holds a user name");
        return std::nullopt;
    }

    // The port separator is the last ":" outside an IPv6 bracket.
    std::string_view hostText = authority;
    std::string_view portText;
    bool hasPort = false;
    const auto bracketEnd = authority.rfind(']');
    const auto colon = authority.rfind(':');
    // In "[::1]:8080" the last ":" is at 5, after the "]" at 4, so 8080 is the port. In "[::1]" it
    // is at 2, inside the brackets, so there is no port.
    if (colon != std::string_view::npos &&
        (bracketEnd == std::string_view::npos || colon > bracketEnd)) {
        hostText = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
        hasPort = true;
    }
    if (!ParseHost(hostText, address.host_, error)) {
        return std::nullopt;
    }
    if (hasPort) {
        if (!ParsePort(portText, address.port_, error)) {
            return std::nullopt;
        }
    } else {
        address.port_ = address.IsHttps() ? 443 : 80;
    }

    std::string_view target =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    address.target_ = EncodeTarget(target);
    if (address.target_.empty() || address.target_.front() != '/') {
        address.target_.insert(0, "/");
    }
    return address;
}

std::optional<WebAddress> WebAddress::JoinPicturePath(std::string_view base, std::string_view path,
                                                      std::string* error) {
    if (path.empty()) {
        Fail(error, "the picture path is empty");
        return std::nullopt;
    }
    if (path.front() != '/') {
        Fail(error, "the picture path does not start with \"/\"");
        return std::nullopt;
    }
    // In a URL reference a leading "//" introduces a host, not a path.
    if (path.size() > 1 && path[1] == '/') {
        Fail(error, "the picture path starts with \"//\"");
        return std::nullopt;
    }
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            Fail(error, "the picture path holds a control character");
            return std::nullopt;
        }
        if (c == ' ' || c == '\\' || c == '@') {
            Fail(error, std::string("the picture path holds \"") + c + "\"");
            return std::nullopt;
        }
    }

    std::string baseError;
    const auto baseAddress = Parse(base, &baseError);
    if (!baseAddress) {
        Fail(error, "the base address is not usable: " + baseError);
        return std::nullopt;
    }
    const std::string_view basePath(baseAddress->target_);
    // Text appended after a query would become part of the query, not of the path.
    if (basePath.find('?') != std::string_view::npos) {
        Fail(error, "the base address holds a query");
        return std::nullopt;
    }
    std::string joined = baseAddress->Origin();
    // Trailing slashes go, since the path brings its own: "/api/" gives "/api". For "/" alone the
    // search returns npos, and npos + 1 is 0, so nothing is added.
    joined += basePath.substr(0, basePath.find_last_not_of('/') + 1);
    joined += path;

    std::string joinError;
    auto result = Parse(joined, &joinError);
    if (!result) {
        Fail(error, "the joined address is not usable: " + joinError);
        return std::nullopt;
    }
    // Compares the parsed parts, so a default port left out by Origin still matches.
    if (!result->SameOrigin(*baseAddress)) {
        Fail(error, "the picture path changes the host of the base address");
        return std::nullopt;
    }
    return result;
}

bool WebAddress::IsLoopback() const {
    return Reachability::IsLoopbackHost(host_);
}

std::string WebAddress::HostForUrl() const {
    // ParseHost lets no ":" into a host name, so a colon here means IPv6.
    return host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_;
}

std::string WebAddress::HostHeader() const {
    const std::uint16_t defaultPort = IsHttps() ? 443 : 80;
    std::string out = HostForUrl();
    // For https, port 443 gives "a.com" and 8443 gives "a.com:8443".
    if (port_ != defaultPort) {
        out += ':';
        out += std::to_string(port_);
    }
    return out;
}

std::string WebAddress::Origin() const {
    return scheme_ + "://" + HostHeader();
}

std::string WebAddress::ToString() const {
    return Origin() + target_;
}

bool WebAddress::SameOrigin(const WebAddress& other) const {
    return scheme_ == other.scheme_ && host_ == other.host_ && port_ == other.port_;
}

} // namespace engine
