#pragma once
// The startup, login and lobby screens on a fresh engine with a hand-driven clock: the shell
// (registry, popup, loader, session state, utility service with in-memory stored settings and
// secret store), the protocol layer connected to the in-memory Socket.IO peer, and small node
// trees for each panel, wired as the screen design wires them. A test expects the request a
// screen sends and answers it as the server would.

#include "scene/GameScreens.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "support/TempDir.h"
#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemorySecretStore.h"
#include "engine/Node.h"
#include "engine/Reachability.h"
#include "engine/SettingsStore.h"
#include "engine/Widgets.h"
#include "lobby/BackgroundPanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyGameSelection.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "net/socketio/Manager.h"
#include "net/socketio/support/MemoryPeer.h"
#include "notify/NotificationPanel.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "engine/Services.h"
#include "shell/SoundManager.h"
#include "startup/SplashScreenPanel.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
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

namespace screentest {

constexpr double FRAME = 1.0 / 60;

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

    // Builds the services and the panels. With `withSplash` the registry starts the startup
    // screen as the app does; without it every panel starts closed.
    void Build(bool withSplash = false) {
        engine::Node* services = engine.Root()->AddChild("Services");
        utility = services->AddComponent<Utility>();
        sound = services->AddComponent<SoundManager>();
        events = services->AddComponent<EventManager>();
        socketManager = services->AddComponent<GameSocketManager>();

        canvas = engine.Root()->AddChild("Canvas");
        background = Panel<BackgroundPanel>("Background");
        background->objectTopMenuBackgroundGlow = background->GetNode()->AddChild("Glow");
        if (withSplash) {
            splash = Panel<SplashScreenPanel>("Splash");
            engine::Node* versionBox = splash->GetNode()->AddChild("Version");
            splash->txtVersion = versionBox->AddChild("Text")->AddComponent<engine::Label>();
            versionBox->SetActive(false);
            splash->imgLoader = splash->GetNode()->AddChild("Bar")->AddComponent<engine::Image>();
        }
        BuildLogin();
        signup = Panel<SignupPanel>("Signup");
        forgot = Panel<ForgotPasswordPanel>("Forgot");
        BuildTopBar();
        BuildLobby();
        notification = Panel<NotificationPanel>("Notification");
        profile = Panel<ProfilePanel>("Profile");
        setting = Panel<SettingPanel>("Setting");
        subSetting = Panel<SubSettingPanel>("SubSetting");
        inAppPurchase = Panel<InAppPurchasePanel>("InAppPurchase");
        BuildPopup();
        BuildLoader();

        engine::Node* uiNode = engine.Root()->AddChild("UIManager");
        uiNode->SetActive(false);
        ui = uiNode->AddComponent<UIManager>();
        ui->canvas = canvas;
        ui->gameAssetData = &session;
        ui->backgroundPanel = background;
        ui->splashScreenPanel = splash;
        ui->loginPanel = login;
        ui->signupPanel = signup;
        ui->forgotPasswordPanel = forgot;
        ui->topBarPanel = topBar;
        ui->lobbyPanel = lobby;
        ui->notificationPanel = notification;
        ui->profilePanel = profile;
        ui->settingPanel = setting;
        ui->subSettingPanel = subSetting;
        ui->messagePopup = popup;
        ui->loaderPanel = loader;
        ui->inAppPurchasePanel = inAppPurchase;
        uiNode->SetActive(true);
    }

    // The services and the designed scene, as the application builds them (the registry
    // starts the startup screen).
    void BuildDesigned() {
        engine::Node* services = engine.Root()->AddChild("Services");
        utility = services->AddComponent<Utility>();
        sound = services->AddComponent<SoundManager>();
        events = services->AddComponent<EventManager>();
        socketManager = services->AddComponent<GameSocketManager>();
        const auto built = ShellScene::Build(engine.Root(), &session, &ScreenPanels::Build);
        ui = built.uiManager;
        canvas = built.canvas;
        login = ui->loginPanel;
        topBar = ui->topBarPanel;
        lobby = ui->lobbyPanel;
        popup = ui->messagePopup;
        popupMessage = popup->txtMessage;
    }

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

private:
    template <class T> T* Panel(const std::string& name, engine::Node* parent = nullptr) {
        engine::Node* node = (parent != nullptr ? parent : canvas)->AddChild(name);
        node->SetActive(false);
        return node->AddComponent<T>();
    }

    void BuildLogin() {
        login = Panel<LoginPanel>("Login");
        engine::Node* node = login->GetNode();
        loginEmail = node->AddChild("Email")->AddComponent<engine::InputField>();
        loginPassword = node->AddChild("Password")->AddComponent<engine::InputField>();
        loginPassword->SetContentType(engine::InputField::ContentType::Password);
        loginRemember = node->AddChild("Remember")->AddComponent<engine::Toggle>();
        login->inputEmailUsername = loginEmail;
        login->inputPassword = loginPassword;
        login->toggleIsRemember = loginRemember;
        login->imgPassword = node->AddChild("Eye")->AddComponent<engine::Image>();
        login->ShowImg = std::make_shared<engine::Sprite>();
        login->HideImg = std::make_shared<engine::Sprite>();
    }

    void BuildTopBar() {
        topBar = Panel<TopBarPanel>("TopBar");
        engine::Node* node = topBar->GetNode();
        engine::Node* captionGroup = node->AddChild("Caption Group");
        topBar->txtGameType =
            captionGroup->AddChild("Box")->AddChild("Caption")->AddComponent<engine::Label>();
        engine::Node* balance = node->AddChild("Balance");
        topBar->rectTransformBalancePanel = &balance->Rect();
        topBar->txtChips = balance->AddChild("Chips")->AddComponent<engine::Label>();
        topBar->txtCurrency = balance->AddChild("Currency")->AddComponent<engine::Label>();
        topBar->btnMyWallet = node->AddChild("Wallet")->AddComponent<engine::Button>();
        topBar->btnAddChips = node->AddChild("AddChips")->AddComponent<engine::Button>();
        topBar->btnNotification = node->AddChild("Notification")->AddComponent<engine::Button>();
        // The menu objects are found by their scene names.
        engine::Node* menu = node->AddChild(TopBarPanel::MENU_PANEL_NAME);
        menu->AddChild(TopBarPanel::SOUND_ON_BUTTON_NAME);
        menu->AddChild(TopBarPanel::SOUND_OFF_BUTTON_NAME);
        topBar->imgGameLogo = node->AddChild("Logo")->AddComponent<engine::Image>();
        topBar->imgGlow = node->AddChild("LogoGlow")->AddComponent<engine::Image>();
    }

    void BuildLobby() {
        lobby = Panel<LobbyPanel>("Lobby");
        gameSelection = Panel<LobbyGameSelection>("GameSelection", lobby->GetNode());
        gamePlan = GameScreens::BuildGamePlanPanel(lobby->GetNode());
        wallet = Panel<WalletPanel>("Wallet", lobby->GetNode());
        withdraw = Panel<WithdrawPanel>("Withdraw", lobby->GetNode());
        lobby->lobbyGameSelection = gameSelection;
        lobby->gamePlanPanel = gamePlan;
        lobby->walletPanel = wallet;
        lobby->withdrawPanel = withdraw;
    }

    void BuildPopup() {
        popup = Panel<UtilityMessagePanel>("Popup");
        engine::Node* node = popup->GetNode();
        popupPositive = node->AddChild("Positive")->AddComponent<engine::Button>();
        popupNegative = node->AddChild("Negative")->AddComponent<engine::Button>();
        popupOk = node->AddChild("Ok")->AddComponent<engine::Button>();
        popup->btnPositiveAction = popupPositive;
        popup->btnNegativeAction = popupNegative;
        popup->btnOk = popupOk;
        popup->txtTitle = node->AddChild("Title")->AddComponent<engine::Label>();
        popupMessage = node->AddChild("Message")->AddComponent<engine::Label>();
        popup->txtMessage = popupMessage;
        popup->txtPositiveButton =
            popupPositive->GetNode()->AddChild("T")->AddComponent<engine::Label>();
        popup->txtNegativeButton =
            popupNegative->GetNode()->AddChild("T")->AddComponent<engine::Label>();
        popup->txtOkButton = popupOk->GetNode()->AddChild("T")->AddComponent<engine::Label>();
    }

    void BuildLoader() {
        loader = Panel<UtilityLoaderPanel>("Loader");
        loader->txtLoadingMessage =
            loader->GetNode()->AddChild("Text")->AddComponent<engine::Label>();
        loader->transformRotationIcon = loader->GetNode()->AddChild("Icon");
    }
};

} // namespace screentest
