#pragma once
// A secret store that keeps its secrets in this process only, for tests and for front ends
// without protected storage. It can be switched to unavailable to stand for a missing keyring.

#include "engine/SecretStore.h"

#include <map>

namespace engine {

class MemorySecretStore final : public SecretStore {
public:
    bool Available() override { return available_; }
    bool Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    bool Remove(const std::string& key) override;

    // Unavailable drops every secret held, as a store that went away would.
    void SetAvailable(bool available);

private:
    bool available_ = true;
    std::map<std::string, std::string> secrets_;
};

} // namespace engine
