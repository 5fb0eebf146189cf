#pragma once
// The designed scene on a real connection to the local game server on 127.0.0.1, started with
// its fast schedule, and the automatic player logging in with the demo account: what the
// end-to-end games of the automatic player share. A test follows the player's lines and
// takes pictures of the screen.

#include "app/AutoPlayer.h"
#include "connection/BackgroundManager.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/Pictures.h"
#include "support/HeadlessFrontEnd.h"
#include "support/LocalServerTest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace e2etest {

using namespace std::chrono_literals;

const std::filesystem::path SOURCE = BINGO_SOURCE_DIR;
const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

class LiveServerTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        std::ifstream in(SOURCE / "tests/e2e/server-config.json");
        config = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(config.is_object());
        // The first game starts 25 s after the server, draws a number every 50 ms and ends
        // its session 2 s after the finish.
        ASSERT_NO_FATAL_FAILURE(StartServer(
            "node", (SOURCE / "tests/e2e/server-config.json").string(),
            {"--host", "127.0.0.1", "--first-game", "25", "--game-gap", "600", "--draw-interval",
             "0.05", "--session-end", "2"}));
        setenv(AutoPlayer::EMAIL_VARIABLE, config["demo"]["email"].get<std::string>().c_str(), 1);
        setenv(AutoPlayer::PASSWORD_VARIABLE,
               config["demo"]["password"].get<std::string>().c_str(), 1);
        setenv(AutoPlayer::REMEMBER_VARIABLE, "0", 1);
        BuildDesigned();
        engine.Root()->FindChild("Services")->AddComponent<BackgroundManager>();
        player = AutoPlayer::Attach(engine.Root(), lines);
    }

    void TearDown() override {
        unsetenv(AutoPlayer::EMAIL_VARIABLE);
        unsetenv(AutoPlayer::PASSWORD_VARIABLE);
        unsetenv(AutoPlayer::REMEMBER_VARIABLE);
        LocalServerTest::TearDown();
    }

    bool Said(const std::string& text) const {
        return lines.str().find("autoplay: " + text) != std::string::npos;
    }
    bool Calm() const { return !Shown(ui->loaderPanel) && !Shown(popup); }
    std::string Lines() const { return lines.str(); }

    void Screenshot(const std::string& name) {
        const std::string error = testsupport::SaveScreenshot(canvas, OUTPUT / name);
        ASSERT_TRUE(error.empty()) << error;
    }

    nlohmann::json config;
    std::ostringstream lines;
    AutoPlayer* player = nullptr;
};

} // namespace e2etest
