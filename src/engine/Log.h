#pragma once
// The engine log: one switch for all of it, a console sink and an optional file sink.
// When the log is off nothing reaches any sink, so callers may build their lines freely
// but should test Enabled() first when a line is costly to build.

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Console output is on by default; tests and the headless runner may turn it off.
    static void SetConsole(bool on);
    // Appends every line to this file; an empty path closes it. The file (and its folder) is
    // made with the first line written, so a run with the log off leaves no file behind.
    // Returns false when the folder cannot be made.
    static bool SetFile(const std::filesystem::path& path);

    // Extra sinks (the in-app log viewer, tests). The id removes it again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

std::string_view ToString(LogLevel level);

} // namespace engine
