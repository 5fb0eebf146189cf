#pragma once
// Opens a web address in the user's browser through the system opener (xdg-open by default).
// Only http and https addresses with a host, and the two contact links (mailto: and tel:), are
// opened; the address goes to the opener as a single argument, never through a shell. The opener
// runs on its own and is reaped when it ends, so the caller never waits for the browser.

#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    static constexpr const char* DEFAULT_OPENER = "xdg-open";

    // False (with a log line) when the address is refused or the opener cannot be started.
    static bool Open(std::string_view url);

    // http:// or https:// (any case) with a non-empty host, or a contact link; no spaces and
    // no control characters.
    static bool IsAllowed(std::string_view url);

    // mailto: with something after it, or tel: with a number (digits and + - . ( )); any case
    // of the scheme.
    static bool IsContactLink(std::string_view url);

    // The program that opens addresses, found through PATH when it has no slash.
    static void SetOpener(std::string program);
    static const std::string& Opener();

private:
    // Hands an allowed address to the platform (UrlOpenerSpawn.cpp on the desktop).
    static bool Launch(const std::string& opener, std::string address);
};

} // namespace engine
