// End to end against the local game server on 127.0.0.1 with its fast schedule: the designed
// scene with the real connection and the automatic player, which logs in through the widgets,
// buys on the first game of the plan, enters it and plays the whole game (automatic marking,
// an auto-daub, a claim, the full house); the test follows its lines to the session end and
// back to the lobby. Screenshots of the game screen go to the test output folder.

#include "app/AutoPlayer.h"
#include "app/ChildProcess.h"
#include "connection/BackgroundManager.h"
#include "game/LiveGameFixture.h"
#include "net/ServerDetails.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/Pictures.h"
#include "support/HeadlessFrontEnd.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path SOURCE = BINGO_SOURCE_DIR;
const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

class LiveGameEndToEnd : public screentest::ScreenTest {
protected:
    void SetUp() override {
        std::ifstream in(SOURCE / "tests/e2e/server-config.json");
        config = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(config.is_object());
        // The first game starts 25 s after the server, draws a number every 50 ms and ends
        // its session 2 s after the finish.
        ASSERT_TRUE(server.Start({"node", (SOURCE / "server/main.js").string(), "--port", "0",
                                  "--host", "127.0.0.1", "--config",
                                  (SOURCE / "tests/e2e/server-config.json").string(),
                                  "--first-game", "25", "--game-gap", "600", "--draw-interval",
                                  "0.05", "--session-end", "2"}));
        const auto listening = server.ReadLine(15s);
        ASSERT_TRUE(listening && listening->find("http://") != std::string::npos)
            << "the local game server did not start";
        const std::string url = listening->substr(listening->find("http://"));
        GameSocketManager::SetManagerFactory({});
        UnityConstants::ServerDetails::Reset();
        ASSERT_TRUE(UnityConstants::ServerDetails::SetDevelopmentUrl(url));
        UnityConstants::ServerDetails::SetConfiguredServer(UnityConstants::SERVER::Development);
        setenv(AutoPlayer::EMAIL_VARIABLE, config["demo"]["email"].get<std::string>().c_str(), 1);
        setenv(AutoPlayer::PASSWORD_VARIABLE,
               config["demo"]["password"].get<std::string>().c_str(), 1);
        setenv(AutoPlayer::REMEMBER_VARIABLE, "0", 1);
        BuildDesigned();
        engine.Root()->FindChild("Services")->AddComponent<BackgroundManager>();
        AutoPlayer::Attach(engine.Root(), lines);
    }

    void TearDown() override {
        server.Kill();
        UnityConstants::ServerDetails::Reset();
        unsetenv(AutoPlayer::EMAIL_VARIABLE);
        unsetenv(AutoPlayer::PASSWORD_VARIABLE);
        unsetenv(AutoPlayer::REMEMBER_VARIABLE);
        ScreenTest::TearDown();
    }

    // Frames with the real network until `done` holds, at most `limit` of real time.
    bool Until(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(2ms);
            Frame();
        }
        return true;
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
    ChildProcess server;
    std::ostringstream lines;
};

TEST_F(LiveGameEndToEnd, TheAutomaticPlayerPlaysAWholeGameBackToTheLobby) {
    ASSERT_TRUE(Until([this] { return Said("lobby shown") && Calm(); }, 30s)) << Lines();

    // The automatic player takes the road into the first game: plan, Buy, Play.
    ASSERT_TRUE(Until([&] { return Said("tapped Play on game"); }, 40s)) << Lines();
    BingoGamePlayPanel* play = ui->bingoGamePanel->bingoGamePlayPanel;
    ASSERT_TRUE(Until([&] { return Shown(play) && !play->ticketList.empty() && Calm(); }, 15s))
        << Lines();
    Screenshot("live-game-tickets.png");

    // The automatic player plays from here.
    ASSERT_TRUE(Until([&] { return play->withdrawNumberDataHistoryList.size() >= 20; }, 40s))
        << Lines();
    Screenshot("live-game-running.png");
    ASSERT_TRUE(Until([&] { return Said("final score"); }, 30s)) << Lines();
    Screenshot("live-game-finished.png");
    ASSERT_TRUE(Until([&] { return Said("popup \"SESSION END\"") && !Shown(play); }, 40s))
        << Lines();
    ASSERT_TRUE(Until([&] { return Shown(lobby) && Calm(); }, 10s)) << Lines();

    std::ofstream(OUTPUT / "live-game-autoplay.txt") << Lines();
    EXPECT_TRUE(Said("drawn ")) << Lines();
    EXPECT_TRUE(Said("tapped auto-daub")) << Lines();
    EXPECT_TRUE(Said("claimed ticket ")) << Lines();
    EXPECT_TRUE(Said("claim on ticket ")) << Lines();
    EXPECT_TRUE(Said("pattern won on ticket ")) << Lines();
    // The full house is won on the player's tickets: the game draws until it is.
    EXPECT_NE(Lines().find("Full House"), std::string::npos) << Lines();
    // The game ends with winners: the score card opens and its rows are printed.
    EXPECT_TRUE(Said("screen GameScoreCardPanel opened")) << Lines();
    EXPECT_TRUE(Said("score card: rank 1 | ")) << Lines();
}

} // namespace
