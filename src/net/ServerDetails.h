#pragma once
// Which game server the client talks to, and where each one lives. The four base addresses,
// the server choice and the Engine.IO version are deployment settings: the application reads
// its configuration file and options and puts the values here before the connection manager
// is created. `Custom` takes the address the server picker stored as "CUSTOM_URL".
//
// Every base address is an origin (scheme, host, optional port; no path). It must be https;
// http is accepted only for a loopback host (the local development server). Anything else is
// logged and treated as no address, so a mistyped setting can never send a password in the
// clear over the network.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace UnityConstants {

enum class SERVER : std::int32_t { Live = 0, Staging = 1, Development = 2, NGRock = 3, Custom = 4 };

// What the configuration gives; empty addresses stay empty.
struct ServerConfiguration {
    SERVER server = SERVER::Custom;
    std::string productionBaseUrl;
    std::string stagingUrl;
    std::string developmentUrl;
    std::string ngRockUrl;
    int eio = 4;
};

class ServerDetails {
public:
    static constexpr const char* CUSTOM_URL = "CUSTOM_URL";
    static constexpr const char* SOCKET_PATH = "/socket.io/";

    static const std::string& ProductionBaseUrl();
    static const std::string& StagingUrl();
    static const std::string& DevelopmentUrl();
    static const std::string& NGRockUrl();

    // Each setter keeps the address when it passes the rule above and returns true; otherwise
    // it logs why, keeps no address and returns false.
    static bool SetProductionBaseUrl(std::string_view url);
    static bool SetStagingUrl(std::string_view url);
    static bool SetDevelopmentUrl(std::string_view url);
    static bool SetNGRockUrl(std::string_view url);

    // An address for this run only (the server option of the program): `Custom` uses it in
    // place of the stored "CUSTOM_URL", which stays as the server picker left it. Empty clears
    // it. The value must already be a checked origin.
    static void SetRunCustomUrl(std::string origin);

    // The server a new GameSocketManager starts with (its `server` field).
    static SERVER ConfiguredServer();
    static void SetConfiguredServer(SERVER server);

    // 4, or 3 for old servers. Other values are logged and refused.
    static int EngineIoVersion();
    static bool SetEngineIoVersion(int version);

    // All of the above at once; false when any value was refused (the others still apply).
    static bool Configure(const ServerConfiguration& configuration);
    // Back to the state before any configuration (no addresses, Custom, version 4).
    static void Reset();

    // The server the connection manager uses: it points this at its own choice while it lives
    // (nullptr: none). The wire layer only reads it.
    static void SetActiveServer(const SERVER* server);

    // The base address of the active server (of ConfiguredServer() while there is none).
    // Unknown values fall to StagingUrl.
    static std::string BaseUrl();
    static std::string BaseUrlFor(SERVER server);

    // The origin of an acceptable base address, or nothing with the reason in error.
    static std::optional<std::string> CheckedBaseUrl(std::string_view url, std::string* error);
};

} // namespace UnityConstants
