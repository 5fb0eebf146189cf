/*
 * Holds one Socket.IO connection for the whole process and turns its events into a connected flag,
 * an attempt count and the state of the loader. Awake chooses the server and calls
 * ConnectToSocket, which makes the manager and puts static handlers on its root socket; from then
 * on those handlers drive the state. After a reconnection a logged-in player is bound again
 * through EventManager, and ReconnectPlayerResponse then tells the listeners. Game namespaces can
 * be set only once a manager exists, and must be set again after each ConnectToSocket, which drops
 * both game sockets.
 */
#include "connection/GameSocketManager.h"

#include "account/LoginPanel.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Reachability.h"
#include "engine/WebAddress.h"
#include "lobby/TopBarPanel.h"
#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "net/EventResponse.h"
#include "net/socketio/Manager.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"

#include <chrono>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

GameSocketManager* GameSocketManager::Instance = nullptr;
std::unique_ptr<socketio::Manager> GameSocketManager::socketManager;
EmptyDelegateEvent GameSocketManager::OnSocketReconnected;
EmptyDelegateEvent GameSocketManager::SocketConnectionInitialization;

namespace {

// Both stay null until a namespace is set, and become null again in ConnectToSocket and
// ResetState, so callers must check what the getters return.
std::shared_ptr<socketio::Socket> _socketBingo;
std::shared_ptr<socketio::Socket> _socketPongo;
bool _socketConnected = false;
// Attempts since the last success: OnReConnectAttempt adds one, OnConnect and OnReConnect set it
// back to 0, and a disconnect leaves it alone.
std::int32_t _reconnectAttemptCount = 0;
// Empty means that ConnectToSocket makes the default manager. ResetState does not clear it, so an
// installed factory also serves later instances.
GameSocketManager::ManagerFactory managerFactory;

// Null when there is no UIManager or it holds no data; both callers treat that as nobody being
// logged in.
GameAssetData* SessionData() {
    return UIManager::Instance != nullptr ? UIManager::Instance->gameAssetData : nullptr;
}

bool LoaderVisible() {
    const auto* loader =
        UIManager::Instance != nullptr ? UIManager::Instance->loaderPanel : nullptr;
    return loader != nullptr && loader->GetNode() != nullptr &&
           loader->GetNode()->ActiveInHierarchy();
}

void ShowReconnectLoader() {
    auto* loader = UIManager::Instance != nullptr ? UIManager::Instance->loaderPanel : nullptr;
    if (loader != nullptr) {
        loader->ShowLoader(GameSocketManager::RECONNECT_MESSAGE);
    }
}

} // namespace

// Only a starting value: Awake hands out the address of this field, not a copy of it.
GameSocketManager::GameSocketManager()
    : server(UnityConstants::ServerDetails::ConfiguredServer()) {}

std::shared_ptr<socketio::Socket> GameSocketManager::SocketBingo() {
    return _socketBingo;
}

std::shared_ptr<socketio::Socket> GameSocketManager::SocketPongo() {
    return _socketPongo;
}

// The slash is put in front here, so "abc" becomes "/abc" and a name must come without one. When
// there is no manager, the socket set earlier stays as it was.
void GameSocketManager::SetSocketBingoGameNamespace(const std::string& name) {
    if (!socketManager) {
        engine::Log::Warning("GameSocketManager: no connection for the bingo namespace /" + name);
        return;
    }
    _socketBingo = socketManager->GetSocket("/" + name);
}

void GameSocketManager::SetSocketPongoGameNamespace(const std::string& name) {
    if (!socketManager) {
        engine::Log::Warning("GameSocketManager: no connection for the pongo namespace /" + name);
        return;
    }
    _socketPongo = socketManager->GetSocket("/" + name);
}

std::shared_ptr<socketio::Socket> GameSocketManager::RootSocket() {
    return socketManager ? socketManager->RootSocket() : nullptr;
}

bool GameSocketManager::SocketConnected() {
    return _socketConnected;
}

// Only records the state for others to read; it neither opens nor closes the connection.
void GameSocketManager::SetSocketConnected(bool connected) {
    _socketConnected = connected;
}

std::int32_t GameSocketManager::ReconnectAttemptCount() {
    return _reconnectAttemptCount;
}

// The loader follows the count. In a run of failures the attempts 1, 2 and 3 show nothing new to a
// player without a loader, and the fourth stores 4, passes the test for more than 3 and brings it
// up.
void GameSocketManager::SetReconnectAttemptCount(std::int32_t count) {
    _reconnectAttemptCount = count;
    if (count == 0) {
        // The loader is shared with other users of UIManager, so a count of 0 hides it whoever had
        // shown it.
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->DisplayLoader(false);
        }
    } else if (count > 3) {
        ShowReconnectLoader();
    } else if (LoaderVisible()) {
        // A short outage passes silently unless the loader is up already (a request waits).
        ShowReconnectLoader();
    }
}

socketio::Options GameSocketManager::ConnectionOptions() {
    socketio::Options options;
    options.engineIoVersion = UnityConstants::ServerDetails::EngineIoVersion();
    options.reconnection = true;
    // With the delay capped at 1000 ms, 600 attempts spend at most about ten minutes waiting
    // between them, on top of the time each attempt itself takes.
    options.reconnectionAttempts = 600;
    options.reconnectionDelay = 100ms;
    options.reconnectionDelayMax = 1000ms;
    options.randomizationFactor = 0.5;
    options.timeout = 5000ms;
    options.autoConnect = true;
    return options;
}

// Takes effect at the next ConnectToSocket; a connection already made is kept. An empty function
// brings the default back.
void GameSocketManager::SetManagerFactory(ManagerFactory factory) {
    managerFactory = std::move(factory);
}

// Can be called again to start afresh: the old sockets and connection are given up before the new
// manager is made. The active server must be set by then, because the options and the address are
// both taken from ServerDetails.
void GameSocketManager::ConnectToSocket() {
    const socketio::Options options = ConnectionOptions();
    const std::string baseUrl = UnityConstants::ServerDetails::BaseUrl();
    engine::Log::Info("Base URL: " + baseUrl);
    const std::string address = baseUrl + UnityConstants::ServerDetails::SOCKET_PATH;

    // The reachability check lets a loopback server count as a network.
    if (auto parsed = engine::WebAddress::Parse(baseUrl)) {
        engine::Reachability::SetServerHost(parsed->Host());
    }

    // Released before the manager they came from is closed, so that the getters cannot hand out a
    // socket of the old connection.
    _socketBingo.reset();
    _socketPongo.reset();
    if (socketManager) {
        socketManager->Close();
    }
    if (managerFactory) {
        socketManager = managerFactory(address, options);
    } else {
        socketManager = std::make_unique<socketio::Manager>(address, options);
    }
    // A factory may return null. RootSocket then returns null and the namespace setters log a
    // warning, so the rest of the program can go on without a connection.
    if (!socketManager) {
        engine::Log::Error("GameSocketManager: no connection manager was made");
        return;
    }

    // A new manager brings a new root socket, so the handlers are registered on every call. The
    // manager connects by itself (autoConnect), so they have to be in place before its first event
    // is delivered. Being static, they hold no pointer to the component.
    auto root = socketManager->RootSocket();
    root->On(SOCKET_EVENT_CONNECT, &GameSocketManager::OnConnect);
    root->On(SOCKET_EVENT_RECONNECT, &GameSocketManager::OnReConnect);
    root->On(SOCKET_EVENT_RECONNECTING, &GameSocketManager::OnReConnecting);
    root->On(SOCKET_EVENT_RECONNECT_ATTEMPT, &GameSocketManager::OnReConnectAttempt);
    root->On(SOCKET_EVENT_RECONNECT_FAILED, &GameSocketManager::OnReConnectFailed);
    root->On(SOCKET_EVENT_DISCONNECT, &GameSocketManager::OnDisconnect);
}

// The flag and the count are set before the listeners run, so a listener that asks SocketConnected
// gets true. The offline purchases follow after the listeners have done their set-up.
void GameSocketManager::OnConnect(socketio::Socket& socket, const socketio::Packet&,
                                  const nlohmann::json&) {
    SetSocketConnected(true);
    SetReconnectAttemptCount(0);
    SocketConnectionInitialization.Invoke();
    if (BackgroundManager::Instance != nullptr) {
        BackgroundManager::Instance->CallOfflineIAPEvents();
    }
    engine::Log::Info("OnConnect");
    engine::Log::Info("socket url: " + socket.Address());
}

// OnSocketReconnected is not raised here but when the server has answered the re-binding. With
// nobody logged in, or without an EventManager, no request is sent and the event stays silent.
void GameSocketManager::OnReConnect(socketio::Socket&, const socketio::Packet&,
                                    const nlohmann::json&) {
    SetSocketConnected(true);
    SetReconnectAttemptCount(0);
    engine::Log::Info("OnReConnect");
    const auto* session = SessionData();
    if (session == nullptr || !session->IsLoggedIn) {
        return;
    }
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("GameSocketManager: no EventManager to re-bind the player");
        return;
    }
    EventManager::Instance->ReconnectPlayer(&GameSocketManager::ReconnectPlayerResponse);
}

void GameSocketManager::ReconnectPlayerResponse(socketio::Socket&, const socketio::Packet& packet,
                                                const nlohmann::json&) {
    // The re-binding runs behind whatever the player sees: its answer leaves the loader alone.
    const auto response = OpenAnswer<EventResponse<>>(
        AnswerOpening{.logLine = "ReconnectPlayerResponse:", .hidesLoader = false}, packet);
    if (response.IsLogout()) {
        // The session is over on the server: end it here at once, so that a panel that
        // reloads on OnSocketReconnected and shows its own popup cannot leave the player
        // logged in on a dead session.
        ForceLogoutHandler();
        // Shown after the logout steps, because closing all panels could take the popup away
        // again.
        if (UIManager::Instance != nullptr && UIManager::Instance->messagePopup != nullptr) {
            UIManager::Instance->messagePopup->DisplayMessagePopup("", response.message);
        }
    }
    // Raised whether the player was bound again or logged out, so listeners should look at
    // IsLoggedIn before they ask for player data.
    OnSocketReconnected.Invoke();
}

void GameSocketManager::ForceLogoutHandler() {
    auto* ui = UIManager::Instance;
    if (ui != nullptr) {
        MyExtension::Close(ui->topBarPanel);
        // Has to come before the login panel is opened, or that panel could be closed with the
        // rest.
        ui->CloseAllPanels();
        MyExtension::Open(ui->loginPanel);
    }
    if (Utility::Instance != nullptr) {
        Utility::Instance->ClearPlayerCredentials();
    }
    // With the flag cleared, a later OnReConnect returns early instead of asking to bind a player
    // who is gone. Each step has its own null check, so a missing service does not keep the others
    // from running.
    if (auto* session = SessionData()) {
        session->IsLoggedIn = false;
    }
}

// Reading and writing go through the accessors because the setter also updates the loader.
void GameSocketManager::OnReConnectAttempt(socketio::Socket&, const socketio::Packet&,
                                           const nlohmann::json&) {
    SetSocketConnected(false);
    SetReconnectAttemptCount(ReconnectAttemptCount() + 1);
    engine::Log::Info("OnReConnectAttempt");
}

void GameSocketManager::OnReConnecting(socketio::Socket&, const socketio::Packet&,
                                       const nlohmann::json&) {
    SetSocketConnected(false);
    engine::Log::Info("OnReConnecting");
}

// Arrives when the attempts are used up. The count and the loader are left as they are.
void GameSocketManager::OnReConnectFailed(socketio::Socket&, const socketio::Packet&,
                                          const nlohmann::json&) {
    SetSocketConnected(false);
    engine::Log::Info("OnReConnectFailed");
}

void GameSocketManager::OnDisconnect(socketio::Socket&, const socketio::Packet&,
                                     const nlohmann::json& args) {
    SetSocketConnected(false);
    // Answers of requests sent on the lost connection never come: their purchases may be
    // reported again.
    if (Utility::Instance != nullptr) {
        Utility::Instance->ForgetOfflineIAPReports();
    }
    engine::Log::Info("OnDisconnect");
    // The server ended the root namespace: the connection is made again at once, and requests
    // made meanwhile would go nowhere, so the player waits under the loader.
    if (args.is_array() && !args.empty() && args.front() == socketio::REASON_SERVER_DISCONNECT) {
        ShowReconnectLoader();
    }
}

void GameSocketManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        // Only the copy goes: its node may carry other services.
        engine::Destroy(this);
        return;
    }
    Instance = this;
    // Must precede ConnectToSocket, which reads the base URL and the Engine.IO version from
    // ServerDetails.
    UnityConstants::ServerDetails::SetActiveServer(&server);
    ConnectToSocket();
}

// Closes the connection but keeps the manager object until OnDestroy. The test of Instance keeps a
// duplicate component from closing the connection of the real one.
void GameSocketManager::OnDisable() {
    if (Instance == this && socketManager) {
        socketManager->Close();
    }
}

// A duplicate destroyed by Awake also ends here and must leave the shared state alone.
void GameSocketManager::OnDestroy() {
    if (Instance != this) {
        return;
    }
    ResetState();
    // ServerDetails was given a pointer into this object, which must not outlive it.
    UnityConstants::ServerDetails::SetActiveServer(nullptr);
    Instance = nullptr;
}

void GameSocketManager::ResetState() {
    _socketBingo.reset();
    _socketPongo.reset();
    if (socketManager) {
        socketManager->Close();
        socketManager.reset();
    }
    // Written after Close, so that nothing a handler stores while the connection closes is left
    // for the next instance.
    _socketConnected = false;
    _reconnectAttemptCount = 0;
}
