#pragma once
// The protocol layer in the designed scene: the shell with its registry, popup, loader and
// tray, the screens the connection layer opens and closes (the startup screen closed, since
// the startup flow is not under test here), the three managers, and a connection to the
// in-memory Socket.IO peer. Frame() moves the engine's clock and the peer's clock together.

#include "account/LoginPanel.h"
#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/AppInfo.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MemorySecretStore.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Reachability.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "game/bingo/BingoGamePanel.h"
#include "lobby/TopBarPanel.h"
#include "net/ServerDetails.h"
#include "net/socketio/Manager.h"
#include "net/socketio/support/MemoryPeer.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "startup/SplashScreenPanel.h"
#include "support/ScreenFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace protocoltest {

inline constexpr double FRAME = 0.1;
inline constexpr const char* FIXED_DEVICE_ID = "0a0b0c0d-0e0f-4a0b-8c0d-0e0f0a0b0c0d";

// The JSON argument of an event exactly as it left the client (keys in sent order).
inline std::string SentPayload(const socketio::testing::ClientEvent& event) {
    const auto start = event.frame.find('[');
    auto array = nlohmann::ordered_json::parse(event.frame.substr(start));
    return array.at(1).dump();
}

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        const char* tmp = std::getenv("BINGO_TEST_TMP");
        dataDir = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                  ("protocol-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Paths::SetDataDir(dataDir);
        // A fixed device id: a random one may hold a value a test looks for in the log.
        std::ofstream(dataDir / engine::AppInfo::DEVICE_ID_FILE) << FIXED_DEVICE_ID;
        ASSERT_TRUE(settings.Open(dataDir / "settings.db"));
        engine::Services::Get().settings = &settings;
        engine::Services::Get().secrets = &secrets;

        UnityConstants::ServerDetails::Reset();
        ASSERT_TRUE(UnityConstants::ServerDetails::SetDevelopmentUrl("http://127.0.0.1:3000"));
        UnityConstants::ServerDetails::SetConfiguredServer(UnityConstants::SERVER::Development);
        engine::Reachability::SetOverride(true);

        GameSocketManager::SetManagerFactory(
            [this](const std::string& address, const socketio::Options& options) {
                addresses.push_back(address);
                return std::make_unique<socketio::Manager>(address, options, peer.Dependencies());
            });
        logSink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
        engine::Log::SetEnabled(true);
    }

    void TearDown() override {
        EXPECT_TRUE(peer.Violations().empty());
        engine::Log::RemoveSink(logSink);
        engine::Log::SetEnabled(false);
        engine::Log::SetConsole(true);
        engine::Reachability::SetOverride(std::nullopt);
        GameSocketManager::SetManagerFactory({});
        UnityConstants::ServerDetails::Reset();
    }

    // The shell, the panels and the managers; the connection is made at once.
    void BuildScene(bool withManagers = true) {
        utility = engine.Root()->AddChild("Utility")->AddComponent<Utility>();
        const auto built =
            ShellScene::Build(engine.Root(), &session, &screentest::BuildScreensAndGameContainers);
        ui = built.uiManager;
        canvas = built.canvas;
        MyExtension::Close(ui->splashScreenPanel);
        // Utility turns the log off outside log mode; these tests read it.
        engine::Log::SetEnabled(true);
        if (withManagers) {
            AddManagers();
        }
    }

    void AddManagers() {
        events = engine.Root()->AddChild("EventManager")->AddComponent<EventManager>();
        background =
            engine.Root()->AddChild("BackgroundManager")->AddComponent<BackgroundManager>();
        sockets = engine.Root()->AddChild("GameSocketManager")->AddComponent<GameSocketManager>();
        Flush();
    }

    void LogIn(const std::string& playerId = "player-1") {
        session.SetPlayerId(playerId);
        session.IsLoggedIn = true;
    }

    void Flush() {
        peer.Flush();
        peer.Flush();
    }
    // Frames of FRAME seconds on both clocks.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(FRAME);
            peer.Clock().Advance(std::chrono::milliseconds(100));
            engine.Tick(FRAME);
        }
    }
    // A network blip: the server closes the connection and the client comes back.
    void Blip() {
        peer.CloseConnection();
        for (int i = 0; i < 50 && !peer.IsJoined("/"); ++i) {
            peer.Clock().Advance(std::chrono::milliseconds(100));
        }
        Flush();
    }

    bool PopupOpen() const { return ui->messagePopup->GetNode()->ActiveSelf(); }
    std::string PopupMessage() const { return ui->messagePopup->txtMessage->Text(); }
    bool LoaderOpen() const { return ui->loaderPanel->GetNode()->ActiveSelf(); }
    std::string LoaderText() const { return ui->loaderPanel->txtLoadingMessage->Text(); }
    bool Open(engine::Component* panel) const { return panel->GetNode()->ActiveSelf(); }

    std::vector<std::string> logLines;
    std::vector<std::string> addresses;
    std::filesystem::path dataDir;
    engine::SettingsStore settings;
    engine::MemorySecretStore secrets;
    GameAssetData session;
    std::shared_ptr<socketio::testing::FakeClock> peerClock =
        std::make_shared<socketio::testing::FakeClock>();
    socketio::testing::MemoryPeer peer{peerClock};
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
    engine::Node* canvas = nullptr;
    UIManager* ui = nullptr;
    Utility* utility = nullptr;
    EventManager* events = nullptr;
    BackgroundManager* background = nullptr;
    GameSocketManager* sockets = nullptr;
    int logSink = 0;
};

} // namespace protocoltest
