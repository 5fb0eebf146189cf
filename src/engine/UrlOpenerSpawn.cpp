#include "engine/UrlOpener.h"

#include "engine/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// Starting the system opener as its own process (the desktop's way of opening an address).

extern char** environ;

namespace engine {

bool UrlOpener::Launch(const std::string& opener, std::string address) {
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
