#pragma once
// The options of the `bingo` program, read from the command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
    std::filesystem::path file;
    double atSeconds = 0;
};

struct AppOptions {
    // A checked origin; for this run only.
    std::optional<std::string> server;
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<double> quitAfter;
    bool log = false;
    bool gallery = false;
    bool autoplay = false;
    // The game kind the automatic player plays: "bingo" or "pongo".
    std::string autoplayGame = "bingo";
    bool serverPicker = false;
    bool help = false;
    std::optional<std::filesystem::path> font;
    std::optional<std::filesystem::path> boldFont;
};

struct ParsedOptions {
    AppOptions options;
    // Empty when the command line was fine.
    std::string error;
};

// Exit codes of the program.
struct ExitCode {
    static constexpr int OK = 0;
    static constexpr int FAILURE = 1; // could not start or finish what was asked
    static constexpr int USAGE = 2;   // bad options
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments);
std::string AppUsage(const std::string& program);
