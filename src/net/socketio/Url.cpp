/*
 * Splits an address by hand into scheme, host, port, path and query, and builds from them the
 * endpoint that a transport opens. MakeEndpoint works from left to right over views of the
 * caller's text and stops at the first part it cannot accept, with error set and no endpoint
 * returned; on success error is left untouched. UrlEncode is applied to the extra parameters
 * alone. Nothing is kept between calls.
 */
#include "net/socketio/Url.h"
#include "engine/AsciiText.h"

#include <algorithm>
#include <cctype>

namespace socketio {
namespace {

// The cast matters: std::isalnum is undefined for a negative char, which bytes above 127 are
// wherever char is signed.
bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

} // namespace

std::string UrlEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Works byte by byte, so one UTF-8 letter becomes several escapes: a space gives %20, the
        // bytes C3 A9 give %C3%A9. The characters let through are the unreserved ones of RFC 3986.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

std::optional<Endpoint> MakeEndpoint(std::string_view address, int engineIoVersion,
                                     const std::vector<std::pair<std::string, std::string>>& query,
                                     std::string& error) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) {
        error = "address without scheme";
        return std::nullopt;
    }
    const std::string scheme = engine::AsciiLower(address.substr(0, schemeEnd));
    Endpoint endpoint;
    if (scheme == "ws" || scheme == "http") {
        endpoint.secure = false;
    } else if (scheme == "wss" || scheme == "https") {
        endpoint.secure = true;
    } else {
        error = "unsupported scheme '" + scheme + "'";
        return std::nullopt;
    }
    std::string_view rest = address.substr(schemeEnd + 3);
    // A fragment is not part of a request. Without a '#', find returns npos and substr keeps
    // everything.
    rest = rest.substr(0, rest.find('#'));
    const std::size_t authorityEnd = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    if (authority.find('@') != std::string_view::npos) {
        error = "addresses with user information are not supported";
        return std::nullopt;
    }
    std::string_view host;
    std::string_view port;
    // Brackets set the colons of an IPv6 address apart from the one before the port: [::1]:8080
    // gives host ::1, without brackets, and port 8080. Unbracketed, ::1 is refused below because
    // its host comes out empty.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "unterminated IPv6 address";
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "bad characters after the IPv6 address";
                return std::nullopt;
            }
            port = after.substr(1);
        }
        if (host.empty() ||
            host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            error = "bad IPv6 address";
            return std::nullopt;
        }
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) {
            error = "bad host name";
            return std::nullopt;
        }
    }
    endpoint.host = engine::AsciiLower(host);
    if (port.empty()) {
        endpoint.port = endpoint.secure ? 443 : 80;
    } else {
        // At most five digits means at most 99999, so std::stoi can neither overflow nor throw.
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = "bad port";
            return std::nullopt;
        }
        const int value = std::stoi(std::string(port));
        if (value < 1 || value > 65535) {
            error = "port out of range";
            return std::nullopt;
        }
        endpoint.port = static_cast<std::uint16_t>(value);
    }

    const std::size_t queryStart = pathAndQuery.find('?');
    std::string path(pathAndQuery.substr(0, queryStart));
    const std::string_view addressQuery = queryStart == std::string_view::npos
                                              ? std::string_view{}
                                              : pathAndQuery.substr(queryStart + 1);
    if (path.empty() || path == "/") {
        path = "/socket.io/";
    }
    if (path.back() != '/') {
        path.push_back('/');
    }
    if (path.find_first_of(" \r\n\t") != std::string::npos) {
        error = "bad characters in the path";
        return std::nullopt;
    }
    endpoint.target =
        path + "?EIO=" + std::to_string(engineIoVersion == 3 ? 3 : 4) + "&transport=websocket";
    if (!addressQuery.empty()) {
        // The address's query is copied as written, not encoded, so whitespace that would break
        // the HTTP request line has to be refused here.
        if (addressQuery.find_first_of(" \r\n\t") != std::string_view::npos) {
            error = "bad characters in the query";
            return std::nullopt;
        }
        endpoint.target += "&";
        endpoint.target += addressQuery;
    }
    for (const auto& [key, value] : query) {
        endpoint.target += "&" + UrlEncode(key) + "=" + UrlEncode(value);
    }
    return endpoint;
}

} // namespace socketio
