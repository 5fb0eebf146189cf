#pragma once
// The platform services the shell works with, filled by the application at start (and by
// tests with an in-memory setup). A service left null counts as absent: the code that needs
// it logs and falls back instead of failing.

#include <functional>
#include <string>

namespace engine {
class SettingsStore;
class SecretStore;
class HttpFetch;
} // namespace engine

struct Services {
    engine::SettingsStore* settings = nullptr;
    engine::SecretStore* secrets = nullptr;
    // Picture downloads.
    engine::HttpFetch* http = nullptr;
    // The current server's base address ("https://host:port"), joined with picture paths.
    std::function<std::string()> baseUrl;

    static Services& Get();
    // Back to all empty (tests).
    static void Reset();
};
