#pragma once
// Collects the warning lines of the engine log while a test runs.

#include "engine/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class RecordTestLog {
public:
    RecordTestLog() {
        engine::Log::SetEnabled(true);
        engine::Log::SetConsole(false);
        sinkId = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
    }
    ~RecordTestLog() {
        engine::Log::RemoveSink(sinkId);
        engine::Log::SetConsole(true);
    }
    RecordTestLog(const RecordTestLog&) = delete;
    RecordTestLog& operator=(const RecordTestLog&) = delete;

    // True when one warning line holds every one of the parts.
    bool HasWarning(std::initializer_list<std::string_view> parts) const {
        return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
                return line.find(part) != std::string::npos;
            });
        });
    }

    std::vector<std::string> warnings;

private:
    int sinkId = 0;
};
