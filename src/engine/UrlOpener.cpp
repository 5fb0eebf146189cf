#include "engine/UrlOpener.h"
#include "engine/AsciiText.h"

#include "engine/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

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
    std::string address(url);
    char* argv[] = {const_cast<char*>(opener.c_str()), address.data(), nullptr};

    // The opener reads nothing from us and starts with default signal handling, whatever
    // this process has blocked or ignored.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("UrlOpener: cannot start " + opener + ": " + std::strerror(rc));
        return false;
    }
    // Some openers stay until the browser closes; a small thread waits for ours so that it
    // never lingers as a zombie and the caller is not held up.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& error) {
        Log::Warning(std::string("UrlOpener: cannot wait for the opener: ") + error.what());
    }
    Log::Info("UrlOpener: opened an address with " + opener);
    return true;
}

} // namespace engine
