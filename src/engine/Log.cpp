/*
 * Sends each log line to the console, to an optional file and to the registered sinks, all from
 * one shared state. Write does the work: it stops early when the log is off, opens the file if one
 * is due, formats the line once for console and file, then calls the sinks. SetFile only records
 * the path and makes the folder; the file itself is opened by the next Write.
 */
#include "engine/Log.h"

#include "engine/Paths.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    std::filesystem::path filePath;
    std::ofstream file;
    // Remembers a failed open, so that later lines do not try again; SetFile clears it.
    bool fileFailed = false;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool writing = false;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // Keeps the part below one second: 1700000000123 ms gives 123, and %03d pads 7 to "007".
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // A sink that logs from inside its own call would recurse without end.
    if (!s.enabled || s.writing) {
        return;
    }
    s.writing = true;
    if (!s.filePath.empty() && !s.file.is_open() && !s.fileFailed) {
        std::error_code ec;
        std::filesystem::create_directories(s.filePath.parent_path(), ec);
        // The log names the player's actions: the file is for its owner only.
        Paths::MakePrivateFile(s.filePath);
        s.file.open(s.filePath, std::ios::app);
        s.fileFailed = !s.file.is_open();
    }
    if (s.console || s.file.is_open()) {
        std::string line = Timestamp();
        line += " [";
        line += ToString(level);
        line += "] ";
        line += text;
        line += '\n';
        if (s.console) {
            // Flushed per line: piped output would otherwise arrive late, out of order with
            // stderr, and be lost in a crash.
            std::FILE* stream = level >= LogLevel::Warning ? stderr : stdout;
            std::fwrite(line.data(), 1, line.size(), stream);
            std::fflush(stream);
        }
        if (s.file.is_open()) {
            s.file << line;
            s.file.flush();
        }
    }
    // Sinks get the bare text without time stamp or line end, in ascending id order, even with
    // console and file both off.
    for (auto& [id, sink] : s.sinks) {
        sink(level, text);
    }
    s.writing = false;
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetConsole(bool on) { State().console = on; }

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    if (s.file.is_open()) {
        s.file.close();
    }
    s.filePath = path;
    s.fileFailed = false;
    if (path.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The error code decides, since create_directories also returns false for a folder that
    // already exists.
    return !ec;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

} // namespace engine
