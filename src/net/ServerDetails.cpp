/*
 * Keeps the server addresses, the server choice and the Engine.IO version in one process-wide
 * state, and resolves them to a base address on request. Configured addresses pass CheckedBaseUrl
 * on the way in, while the stored custom address is checked each time it is read. BaseUrl picks
 * the active server, or the configured one when none is active, and BaseUrlFor maps that to an
 * address. An empty string means there is no usable address, whether it was unset or refused.
 */
#include "net/ServerDetails.h"

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/WebAddress.h"
#include "engine/Services.h"

#include <string>

namespace UnityConstants {
namespace {

struct State {
    std::string production;
    std::string staging;
    std::string development;
    std::string ngRock;
    std::string runCustom;
    SERVER server = SERVER::Custom;
    int eio = 4;
    // Borrowed from the caller of SetActiveServer and read again on each BaseUrl call, so a change
    // of the pointed-to value takes effect without another call. It must be set to null before
    // that variable dies.
    const SERVER* active = nullptr;
};

// Built on first use, so it is ready even for a call made during static initialization.
State& Current() {
    static State state;
    return state;
}

// Sets one address slot. Empty input clears it and counts as success; a refused address also
// clears it, so the previous address does not survive a failed change.
bool Store(std::string_view url, std::string& slot, std::string_view what) {
    if (url.empty()) {
        slot.clear();
        return true;
    }
    std::string error;
    auto checked = ServerDetails::CheckedBaseUrl(url, &error);
    if (!checked) {
        engine::Log::Warning(std::string("ServerDetails: the ")
                                 .append(what)
                                 .append(" address is not used: ")
                                 .append(error));
        slot.clear();
        return false;
    }
    slot = std::move(*checked);
    return true;
}

std::string StoredCustomUrl() {
    // Without a settings service the custom server simply has no address.
    const auto* settings = engine::Services::Get().settings;
    if (settings == nullptr) {
        return {};
    }
    const std::string stored = settings->GetString(ServerDetails::CUSTOM_URL);
    if (stored.empty()) {
        return {};
    }
    std::string error;
    auto checked = ServerDetails::CheckedBaseUrl(stored, &error);
    if (!checked) {
        engine::Log::Warning("ServerDetails: the stored custom address is not used: " + error);
        return {};
    }
    return *checked;
}

} // namespace

// The reference is to the live slot: a later setter or Reset changes the text a caller sees
// through it. Copy it to keep the old value.
const std::string& ServerDetails::ProductionBaseUrl() {
    return Current().production;
}
const std::string& ServerDetails::StagingUrl() {
    return Current().staging;
}
const std::string& ServerDetails::DevelopmentUrl() {
    return Current().development;
}
const std::string& ServerDetails::NGRockUrl() {
    return Current().ngRock;
}

bool ServerDetails::SetProductionBaseUrl(std::string_view url) {
    return Store(url, Current().production, "production");
}
bool ServerDetails::SetStagingUrl(std::string_view url) {
    return Store(url, Current().staging, "staging");
}
bool ServerDetails::SetDevelopmentUrl(std::string_view url) {
    return Store(url, Current().development, "development");
}
bool ServerDetails::SetNGRockUrl(std::string_view url) {
    return Store(url, Current().ngRock, "tunnel");
}

// Stored unchecked, unlike the other addresses, so the caller has to run CheckedBaseUrl first.
void ServerDetails::SetRunCustomUrl(std::string origin) {
    Current().runCustom = std::move(origin);
}

SERVER ServerDetails::ConfiguredServer() {
    return Current().server;
}
void ServerDetails::SetConfiguredServer(SERVER server) {
    Current().server = server;
}

int ServerDetails::EngineIoVersion() {
    return Current().eio;
}
bool ServerDetails::SetEngineIoVersion(int version) {
    // Version 5, for example, returns false and leaves a current 4 in place, whereas a refused
    // address clears its slot.
    if (version != 3 && version != 4) {
        engine::Log::Warning("ServerDetails: Engine.IO version " + std::to_string(version) +
                             " is not supported (3 or 4); keeping " +
                             std::to_string(Current().eio));
        return false;
    }
    Current().eio = version;
    return true;
}

bool ServerDetails::Configure(const ServerConfiguration& configuration) {
    bool ok = SetProductionBaseUrl(configuration.productionBaseUrl);
    // The setter stands left of && so that it runs even after an earlier failure; the other way
    // round, one bad address would leave the later settings unapplied.
    ok = SetStagingUrl(configuration.stagingUrl) && ok;
    ok = SetDevelopmentUrl(configuration.developmentUrl) && ok;
    ok = SetNGRockUrl(configuration.ngRockUrl) && ok;
    ok = SetEngineIoVersion(configuration.eio) && ok;
    SetConfiguredServer(configuration.server);
    return ok;
}

void ServerDetails::Reset() {
    // The active pointer is carried over the reset because it belongs to whoever set it, not to
    // the configuration. BaseUrl therefore still follows that server afterwards, though its
    // configured address is now empty.
    const SERVER* active = Current().active;
    Current() = State{};
    Current().active = active;
}

void ServerDetails::SetActiveServer(const SERVER* server) {
    Current().active = server;
}

std::string ServerDetails::BaseUrl() {
    const SERVER* active = Current().active;
    return BaseUrlFor(active != nullptr ? *active : ConfiguredServer());
}

std::string ServerDetails::BaseUrlFor(SERVER server) {
    switch (server) {
    case SERVER::Live:
        return ProductionBaseUrl();
    case SERVER::Staging:
        return StagingUrl();
    case SERVER::Development:
        return DevelopmentUrl();
    case SERVER::NGRock:
        return NGRockUrl();
    case SERVER::Custom:
        // The run address wins over the stored one. The stored one is read anew on each call, so a
        // newly stored address counts from the next request for it.
        return Current().runCustom.empty() ? StoredCustomUrl() : Current().runCustom;
    }
    // Reached only by a number cast to SERVER that names no server, such as 7.
    return StagingUrl();
}

std::optional<std::string> ServerDetails::CheckedBaseUrl(std::string_view url, std::string* error) {
    std::string reason;
    auto address = engine::WebAddress::Parse(url, &reason);
    if (!address) {
        if (error != nullptr) {
            *error = "\"" + std::string(url) + "\" is not an address (" + reason + ")";
        }
        return std::nullopt;
    }
    // The target covers path and query together, so one comparison refuses both.
    if (address->Target() != "/") {
        if (error != nullptr) {
            *error = "\"" + std::string(url) + "\" is not an origin (it has a path or query)";
        }
        return std::nullopt;
    }
    if (!address->IsHttps() && !address->IsLoopback()) {
        if (error != nullptr) {
            *error = "\"" + std::string(url) + "\" is not https (http only for a loopback host)";
        }
        return std::nullopt;
    }
    // Returns the origin rebuilt from the parsed address, not the caller's text.
    return address->Origin();
}

} // namespace UnityConstants
