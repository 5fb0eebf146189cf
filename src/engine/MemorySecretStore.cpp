/*
 * Keeps secrets in a map guarded by one availability flag: while it is off, storing and removing
 * fail and lookups find nothing.
 */
#include "engine/MemorySecretStore.h"

namespace engine {

bool MemorySecretStore::Store(const std::string& key, const std::string& secret) {
    if (!available_) {
        return false;
    }
    secrets_[key] = secret;
    return true;
}

std::optional<std::string> MemorySecretStore::Lookup(const std::string& key) {
    auto found = secrets_.find(key);
    if (!available_ || found == secrets_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MemorySecretStore::Remove(const std::string& key) {
    if (!available_) {
        return false;
    }
    // Erasing an unknown key does nothing, so Remove still returns true.
    secrets_.erase(key);
    return true;
}

void MemorySecretStore::SetAvailable(bool available) {
    available_ = available;
    if (!available_) {
        secrets_.clear();
    }
}

} // namespace engine
