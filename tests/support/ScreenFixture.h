#pragma once
// The screens as the program builds them, on a fresh engine with a hand-driven clock: the
// shell's services (utility with in-memory stored settings and secret store, sound, the
// request catalogue, the connection manager talking to the in-memory Socket.IO peer) and the
// designed scene (ShellScene::Build with every screen builder). Behaviour tests run on this
// scene, never on a copy of it. A test expects the request a screen sends and answers it as
// the server would; the fields below name the panels and controls the tests reach most.

#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemorySecretStore.h"
#include "engine/Node.h"
#include "engine/Reachability.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "engine/Widgets.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "lobby/BackgroundPanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/LobbyGameSelection.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "net/socketio/Manager.h"
#include "net/socketio/support/MemoryPeer.h"
#include "notify/NotificationPanel.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "startup/SplashScreenPanel.h"
#include "support/TempDir.h"
#include "wallet/InAppPurchasePanel.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawPanel.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace screentest {

constexpr double FRAME = 1.0 / 60;

// The component `T` of each child of `container`, in order: the rows a list screen made.
template <class T>
std::vector<T*> ChildComponents(const engine::Node* container) {
    std::vector<T*> rows;
    for (int i = 0; i < container->ChildCount(); ++i) {
        rows.push_back(container->GetChild(i)->GetComponent<T>());
    }
    return rows;
}

// The screen builders, then an empty container for each game panel of the registry that no
// builder makes yet, for tests of the registry's close lists and of the managers that close
// the game. Behaviour tests of screens use ScreenPanels::Build alone, as the program does.
inline void BuildScreensAndGameContainers(engine::Node* canvas, UIManager& registry) {
    ScreenPanels::Build(canvas, registry);
    auto container = [canvas]<class T>(T*& field, const char* name) {
        if (field == nullptr) {
            engine::Node* node = canvas->AddChild(name);
            node->SetActive(false);
            field = node->AddComponent<T>();
        }
    };
    container(registry.bingoGamePanel, "BingoGamePanel");
    container(registry.bingoGameWinningList, "BingoGameWinningList");
    container(registry.gameBonusDetailPanel, "GameBonusDetailPanel");
    container(registry.gameScoreCardPanel, "GameScoreCardPanel");
}

using socketio::testing::ClientEvent;
using Json = nlohmann::ordered_json;

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        dataDir = testsupport::MakeTempDir("screens");
        // The device id file lands here, not in the home folder.
        setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
        if (!settings.Open(dataDir / "settings.db")) {
            ADD_FAILURE() << "the settings store did not open in " << dataDir;
        }
        engine::Services::Reset();
        engine::Services::Get().settings = &settings;
        engine::Services::Get().secrets = &secrets;
        engine::Reachability::SetOverride(true);
        engine::Log::SetConsole(false);
        GameSocketManager::SetManagerFactory(
            [this](const std::string&, const socketio::Options& options) {
                return std::make_unique<socketio::Manager>("http://127.0.0.1:4000/socket.io/",
                                                           options, peer.Dependencies());
            });
    }

    ~ScreenTest() override {
        GameSocketManager::SetManagerFactory({});
        engine::Reachability::SetOverride(std::nullopt);
        engine::Services::Reset();
        engine::Log::SetConsole(true);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void TearDown() override { EXPECT_TRUE(peer.Violations().empty()); }

    // Builds the services and the designed scene. With `withSplash` the registry starts the
    // startup screen as the program does; without it the startup screen is closed before its
    // first frame, so every screen starts closed and nothing runs by itself.
    void Build(bool withSplash = false) {
        engine::Node* services = engine.Root()->AddChild("Services");
        utility = services->AddComponent<Utility>();
        sound = services->AddComponent<SoundManager>();
        events = services->AddComponent<EventManager>();
        socketManager = services->AddComponent<GameSocketManager>();
        const auto built = ShellScene::Build(engine.Root(), &session, &ScreenPanels::Build);
        ui = built.uiManager;
        canvas = built.canvas;
        if (!withSplash) {
            MyExtension::Close(ui->splashScreenPanel);
        }

        background = ui->backgroundPanel;
        splash = ui->splashScreenPanel;
        login = ui->loginPanel;
        loginEmail = login->inputEmailUsername;
        loginPassword = login->inputPassword;
        loginRemember = login->toggleIsRemember;
        signup = ui->signupPanel;
        forgot = ui->forgotPasswordPanel;
        topBar = ui->topBarPanel;
        lobby = ui->lobbyPanel;
        gameSelection = lobby->lobbyGameSelection;
        gamePlan = lobby->gamePlanPanel;
        wallet = lobby->walletPanel;
        withdraw = lobby->withdrawPanel;
        notification = ui->notificationPanel;
        profile = ui->profilePanel;
        setting = ui->settingPanel;
        subSetting = ui->subSettingPanel;
        inAppPurchase = ui->inAppPurchasePanel;
        popup = ui->messagePopup;
        popupMessage = popup->txtMessage;
        popupPositive = popup->btnPositiveAction;
        popupNegative = popup->btnNegativeAction;
        popupOk = popup->btnOk;
        loader = ui->loaderPanel;
    }
    // The scene exactly as the program starts it.
    void BuildDesigned() { Build(/*withSplash=*/true); }

    // The connection comes up (the peer answers the handshake). Frames alone deliver nothing
    // from the peer, so a test decides when the server answers.
    void Connect() { peer.Flush(); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(FRAME);
            engine.Tick(FRAME);
        }
    }
    // Runs frames for this many seconds.
    void Run(double seconds) { Frame(static_cast<int>(seconds / FRAME + 0.5)); }

    // The oldest request of this name the client sent.
    std::optional<ClientEvent> Sent(const std::string& name) {
        peer.Flush();
        return peer.TakeEvent(name);
    }
    // Answers a request with one envelope, as the server does, and delivers the answer.
    void Answer(const ClientEvent& event, Json envelope) {
        peer.Ack(event, Json::array({std::move(envelope)}));
        peer.Flush();
    }
    static Json Envelope(const std::string& status, const std::string& message = "",
                         Json result = Json::object()) {
        return Json{{"status", status}, {"result", std::move(result)}, {"message", message}};
    }

    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->GetNode()->ActiveInHierarchy();
    }
    static bool Shown(const engine::Node* node) {
        return node != nullptr && node->ActiveInHierarchy();
    }
    bool PopupShows(const std::string& message) const {
        return Shown(popup) && popupMessage->Text() == message;
    }

    // The popup's buttons as a player taps them.
    void TapPositive() { popupPositive->Click(); }
    void TapNegative() { popupNegative->Click(); }
    void TapOk() { popupOk->Click(); }

    std::filesystem::path dataDir;
    engine::SettingsStore settings;
    engine::MemorySecretStore secrets;
    socketio::testing::MemoryPeer peer{std::make_shared<socketio::testing::FakeClock>()};
    GameAssetData session;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Last: the scene goes before the peer its connection talks to.
    engine::Engine engine{clock};

    Utility* utility = nullptr;
    SoundManager* sound = nullptr;
    EventManager* events = nullptr;
    GameSocketManager* socketManager = nullptr;
    engine::Node* canvas = nullptr;
    UIManager* ui = nullptr;
    BackgroundPanel* background = nullptr;
    SplashScreenPanel* splash = nullptr;
    LoginPanel* login = nullptr;
    engine::InputField* loginEmail = nullptr;
    engine::InputField* loginPassword = nullptr;
    engine::Toggle* loginRemember = nullptr;
    SignupPanel* signup = nullptr;
    ForgotPasswordPanel* forgot = nullptr;
    TopBarPanel* topBar = nullptr;
    LobbyPanel* lobby = nullptr;
    LobbyGameSelection* gameSelection = nullptr;
    GamePlanPanel* gamePlan = nullptr;
    WalletPanel* wallet = nullptr;
    WithdrawPanel* withdraw = nullptr;
    NotificationPanel* notification = nullptr;
    ProfilePanel* profile = nullptr;
    SettingPanel* setting = nullptr;
    SubSettingPanel* subSetting = nullptr;
    InAppPurchasePanel* inAppPurchase = nullptr;
    UtilityMessagePanel* popup = nullptr;
    engine::Label* popupMessage = nullptr;
    engine::Button* popupPositive = nullptr;
    engine::Button* popupNegative = nullptr;
    engine::Button* popupOk = nullptr;
    UtilityLoaderPanel* loader = nullptr;
};

} // namespace screentest
