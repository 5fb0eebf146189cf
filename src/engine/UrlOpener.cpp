/*
 * Checks an address as text and, if it passes, hands it to the configured opener program. Open and
 * IsAllowed share one check, RefusalReason, whose null result means allowed, so both give the same
 * verdict on an address. For mailto and tel links that check defers to IsContactLink, which can
 * also be called alone and so tests for control characters itself. The opener's name is
 * process-wide state, read anew at each Open that gets past the check.
 */
#include "engine/UrlOpener.h"
#include "engine/AsciiText.h"

#include "engine/Log.h"

#include <cstring>

namespace engine {
namespace {

std::string& OpenerStorage() {
    static std::string opener = UrlOpener::DEFAULT_OPENER;
    return opener;
}

// The address for a log line: control characters shown as '?', long ones cut.
std::string Printable(std::string_view url) {
    std::string text;
    for (char c : url.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        text += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    if (url.size() > 200) {
        text += "...";
    }
    return text;
}

// The scheme before the first ':', in lower case; empty without one.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    std::string scheme;
    for (char c : url.substr(0, colon == std::string_view::npos ? 0 : colon)) {
        scheme += AsciiLower(c);
    }
    return scheme;
}

// Refusal reason, or null when the address may be opened.
const char* RefusalReason(std::string_view url) {
    if (url.empty()) {
        return "empty address";
    }
    for (char c : url) {
        // Read as unsigned, so bytes of UTF-8 text, 0x80 and up, do not turn negative where char
        // is signed and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return "space or control character in the address";
        }
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return "no scheme";
    }
    const std::string scheme = SchemeOf(url);
    if (scheme == "mailto" || scheme == "tel") {
        return UrlOpener::IsContactLink(url) ? nullptr : "contact link without an address";
    }
    if (scheme != "http" && scheme != "https") {
        return "scheme other than http, https, mailto or tel";
    }
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return "no host";
    }
    // Stops at the first "/", "?" or "#": "//a.com/x" finds 7 and takes 5 characters, "a.com".
    // With none of them, npos - 2 is still past the end, so substr takes all the rest.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const std::size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') {
        return "no host";
    }
    return nullptr;
}

} // namespace

bool UrlOpener::IsContactLink(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        return false;
    }
    // A non-empty scheme means a colon was found right after it, so this start is in range.
    const std::string_view rest = url.substr(scheme.size() + 1);
    for (char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    if (scheme == "mailto") {
        return !rest.empty();
    }
    if (scheme == "tel") {
        // Needs at least one digit: "tel:+1-23" passes, "tel:+-" does not.
        return rest.find_first_of("0123456789") != std::string_view::npos &&
               rest.find_first_not_of("0123456789+-.()") == std::string_view::npos;
    }
    return false;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    return RefusalReason(url) == nullptr;
}

void UrlOpener::SetOpener(std::string program) {
    OpenerStorage() = std::move(program);
}

const std::string& UrlOpener::Opener() {
    return OpenerStorage();
}

bool UrlOpener::Open(std::string_view url) {
    if (const char* reason = RefusalReason(url)) {
        Log::Warning(std::string("UrlOpener: refused \"") + Printable(url) + "\": " + reason);
        return false;
    }
    const std::string opener = Opener();
    if (opener.empty()) {
        Log::Error("UrlOpener: no opener program is set");
        return false;
    }
    return Launch(opener, std::string(url));
}

} // namespace engine
