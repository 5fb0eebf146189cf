#pragma once
// A fresh engine with a hand-driven clock, the shell's services on an in-memory settings
// store and secret store, and a capture of the engine log.

#include "../engine/TestEngine.h"
#include "engine/Log.h"
#include "engine/MemorySecretStore.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "engine/Services.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace shelltest {

struct LogCapture {
    std::vector<std::string> lines;
    int id = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    ~LogCapture() { engine::Log::RemoveSink(id); }

    bool Has(std::string_view text) const {
        for (const auto& line : lines) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }
};

class ShellTest : public enginetest::EngineTest {
protected:
    ShellTest() {
        // The device id file goes to a folder of the tests, never the user's own.
        const char* tmp = std::getenv("BINGO_TEST_TMP");
        engine::Paths::SetDataDir(std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                                  "shell-data");
        engine::Log::SetConsole(false);
        engine::Log::SetEnabled(true);
        EXPECT_TRUE(settings.Open(":memory:"));
        engine::Services::Reset();
        engine::Services::Get().settings = &settings;
        engine::Services::Get().secrets = &secrets;
    }
    ~ShellTest() override {
        engine::Services::Reset();
        engine::Log::SetEnabled(true);
        engine::Log::SetConsole(true);
        engine::Paths::SetDataDir({});
    }

    // Frames of `seconds` each.
    void FrameOf(double seconds, int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            engine.Tick(seconds);
        }
    }

    engine::SettingsStore settings;
    engine::MemorySecretStore secrets;
    LogCapture log;
};

} // namespace shelltest
