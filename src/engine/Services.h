#pragma once
// The platform services the layers above work with, filled by the application at start (and
// by tests with an in-memory setup). A service left null counts as absent: the code that needs
// it logs and falls back instead of failing.

#include <functional>
#include <string>

namespace engine {

class SettingsStore;
class SecretStore;
class HttpFetch;

struct Services {
    SettingsStore* settings = nullptr;
    SecretStore* secrets = nullptr;
    // Picture downloads.
    HttpFetch* http = nullptr;
    // The current server's base address ("https://host:port"), joined with picture paths.
    std::function<std::string()> baseUrl;

    static Services& Get();
    // Back to all empty (tests).
    static void Reset();
};

} // namespace engine
