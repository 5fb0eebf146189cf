#pragma once
// The secret store of the desktop: items in the user's keyring (the Secret Service on the
// D-Bus session bus, reached through libsecret), one item per key under a schema of ours.
//
// Every call waits at most the configured time for the keyring (and a short grace after
// cancelling), well under a second in all: the calls run on the main thread, between frames.
// When there is no session bus the store is down at once, without a call. When the keyring
// does not answer, or answers with an error, the store says so once in the log and from then
// on keeps nothing, so a machine without a keyring never hangs or retries.

#include "engine/SecretStore.h"

#include <chrono>
#include <memory>

namespace engine {

class LibsecretStore final : public SecretStore {
public:
    static constexpr const char* DEFAULT_SCHEMA = "org.bingo.client.Credential";
    static constexpr const char* KEY_ATTRIBUTE = "key";
    // A keyring that answers at all answers within milliseconds.
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{400};
    // After a time-out, how long a cancelled call may take to come back.
    static constexpr std::chrono::milliseconds CANCEL_GRACE{100};

    explicit LibsecretStore(std::string schemaName = DEFAULT_SCHEMA,
                            std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
    ~LibsecretStore() override;
    LibsecretStore(const LibsecretStore&) = delete;
    LibsecretStore& operator=(const LibsecretStore&) = delete;

    // Asks the keyring once (a lookup of no real key) when nothing is known yet.
    bool Available() override;
    bool Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    bool Remove(const std::string& key) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
