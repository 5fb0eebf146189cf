#pragma once
// Protected storage for credentials (the remembered password). The desktop build keeps them
// in the user's keyring; tests use the in-memory store. No implementation ever writes a
// secret to a plain or merely obfuscated file, and none writes one to the log.

#include <optional>
#include <string>

namespace engine {

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // Whether secrets can be kept at all. When false, Store and Remove return false and
    // Lookup finds nothing.
    virtual bool Available() = 0;

    // Keeps `secret` under `key`, replacing what was there. False when it was not kept.
    virtual bool Store(const std::string& key, const std::string& secret) = 0;

    // The secret under `key`, or nothing when there is none or the store cannot be reached.
    virtual std::optional<std::string> Lookup(const std::string& key) = 0;

    // True when nothing is kept under `key` afterwards (removed, or there was nothing);
    // false when the store could not be reached.
    virtual bool Remove(const std::string& key) = 0;
};

} // namespace engine
