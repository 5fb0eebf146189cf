#pragma once
// The configuration file: which server and where the servers live, the video service's
// application id, the product name, the log-mode switch, testing devices, store products and
// the fonts. Every key is optional; a value of the wrong kind is reported and the default kept.
// A server address that is refused (not https, and not http to a loopback host) is an error:
// the program would otherwise wait for a server it will never ask.

#include "net/ServerDetails.h"
#include "shell/Utility.h"

#include <filesystem>
#include <string>
#include <vector>

struct AppConfig {
    static constexpr const char* DEFAULT_FILE = "config.json";

    UnityConstants::ServerConfiguration servers;
    std::string videoAppId;
    std::string productName = "Bingo";
    std::string logModeUser;
    std::string logModePasswordSha256;
    std::vector<TestingDeviceData> testingDevices;
    std::vector<double> storeProducts{100, 500, 1000, 2500};
    std::string fontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Reads `text`; problems go to `warnings` (the value keeps its default). False with the
    // reason in `error` when the text is not JSON (with the line and column), not an object,
    // or names a refused server address.
    bool Parse(const std::string& text, std::vector<std::string>& warnings, std::string& error);
    // A missing file is no error (defaults apply); an unreadable or broken one is.
    bool Load(const std::filesystem::path& file, std::vector<std::string>& warnings,
              std::string& error);
};

// "Live", "Staging", "Development", "NGRock" or "Custom" (any case); nothing otherwise.
std::optional<UnityConstants::SERVER> ServerFromName(const std::string& name);
