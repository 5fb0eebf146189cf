#pragma once
// The connection managers: the one Socket.IO connection to the game server and everything
// that speaks over it. The wire records, constants and addresses they use are in net/.
//
//   GameSocketManager  the connection: address, options, life (connect, loss, reconnection
//                      attempts, final failure), the loader while it is lost, the re-binding
//                      of a logged-in player after a reconnection, the game namespaces
//   EventManager       one method per request, the reachability check, the payloads
//   BackgroundManager  the app-wide broadcasts, the balance poll, the offline purchase replay
//
// GameSocketManager exists once; its connection state is static (the whole process shares
// it). It connects in Awake, on the engine's I/O context, unless a test installed a manager
// factory (the in-memory peer and its fake clock).

#include "engine/Behaviour.h"
#include "net/ServerDetails.h"
#include "net/socketio/Options.h"
#include "shell/Delegates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace socketio {
class Manager;
class Socket;
struct Packet;
} // namespace socketio

class GameSocketManager : public engine::Behaviour {
public:
    static GameSocketManager* Instance;

    static constexpr const char* SOCKET_EVENT_CONNECT = "connect";
    static constexpr const char* SOCKET_EVENT_RECONNECT = "reconnect";
    static constexpr const char* SOCKET_EVENT_RECONNECTING = "reconnecting";
    static constexpr const char* SOCKET_EVENT_RECONNECT_ATTEMPT = "reconnect_attempt";
    static constexpr const char* SOCKET_EVENT_RECONNECT_FAILED = "reconnect_failed";
    static constexpr const char* SOCKET_EVENT_DISCONNECT = "disconnect";

    static constexpr const char* RECONNECT_MESSAGE =
        "Internet issue.\nTrying to reconnect with server";

    // The one connection; null before ConnectToSocket and after the instance is destroyed.
    static std::unique_ptr<socketio::Manager> socketManager;
    // Raised after each reconnection, once the server has answered ReconnectPlayer.
    static EmptyDelegateEvent OnSocketReconnected;
    // Raised at every connect of the root socket.
    static EmptyDelegateEvent SocketConnectionInitialization;

    // Which server to use; starts as ServerDetails::ConfiguredServer().
    UnityConstants::SERVER server;

    GameSocketManager();

    static std::shared_ptr<socketio::Socket> SocketBingo();
    static std::shared_ptr<socketio::Socket> SocketPongo();
    // The socket of "/" + name becomes the bingo (pongo) game socket.
    static void SetSocketBingoGameNamespace(const std::string& name);
    static void SetSocketPongoGameNamespace(const std::string& name);
    // The root socket, or null while there is no connection manager.
    static std::shared_ptr<socketio::Socket> RootSocket();

    static bool SocketConnected();
    static void SetSocketConnected(bool connected);
    // Writing shows or hides the reconnect loader (0 hides it, above 3 shows it, 1 to 3
    // only refresh its text when it is already visible).
    static std::int32_t ReconnectAttemptCount();
    static void SetReconnectAttemptCount(std::int32_t count);

    // The options of the connection: WebSocket, 600 attempts, 100 ms to 1 s, factor 0.5,
    // 5 s time-out, connecting at once, the configured Engine.IO version.
    static socketio::Options ConnectionOptions();
    // Builds the options and the connection and registers the connection handlers.
    static void ConnectToSocket();
    // The steps of a forced return to the login panel: top bar closed, all panels closed,
    // login panel opened, stored credentials cleared, logged out.
    static void ForceLogoutHandler();

    // How the connection manager is made; the default uses the engine's I/O context.
    using ManagerFactory = std::function<std::unique_ptr<socketio::Manager>(
        const std::string& address, const socketio::Options& options)>;
    static void SetManagerFactory(ManagerFactory factory);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void OnConnect(socketio::Socket&, const socketio::Packet&, const nlohmann::json&);
    static void OnReConnect(socketio::Socket&, const socketio::Packet&, const nlohmann::json&);
    static void OnReConnecting(socketio::Socket&, const socketio::Packet&, const nlohmann::json&);
    static void OnReConnectAttempt(socketio::Socket&, const socketio::Packet&,
                                   const nlohmann::json&);
    static void OnReConnectFailed(socketio::Socket&, const socketio::Packet&,
                                  const nlohmann::json&);
    static void OnDisconnect(socketio::Socket&, const socketio::Packet&, const nlohmann::json&);
    static void ReconnectPlayerResponse(socketio::Socket&, const socketio::Packet&,
                                        const nlohmann::json&);
    // Forgets the connection and its sockets (the instance is gone).
    static void ResetState();
};
