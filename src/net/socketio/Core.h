#pragma once
// The manager's state, shared with its sockets (they hold it weakly). Internal to the
// Socket.IO client: Manager.cpp and Socket.cpp only.

#include "net/socketio/Backoff.h"
#include "net/socketio/Codec.h"
#include "net/socketio/Manager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace socketio::detail {

class Core : public std::enable_shared_from_this<Core> {
public:
    Core(std::string address, Options options, ManagerDependencies dependencies);
    ~Core();

    std::shared_ptr<Socket> GetSocket(std::string_view nsp);
    void Open();
    void Close();

    // For the sockets.
    bool IsOpen() const { return state == ConnectionState::Open; }
    std::size_t MaxPayload() const { return maxPayload; }
    void SendFrame(std::string frame);
    void JoinNamespace(Socket& socket);
    void LeaveNamespace(Socket& socket);
    static bool IsReservedEventName(std::string_view name);

    const std::string address;
    const Options options;
    std::string engineSid;
    ConnectionState state = ConnectionState::Closed;

private:
    void StartAttempt();
    void OnTransportMessage(std::uint64_t gen, std::string_view data, bool binary);
    void OnTransportEnd(std::uint64_t gen, std::string message, bool error);
    void OnEngineOpen(const OpenInfo& info);
    void OnSocketMessage(std::string_view message);
    // Runs and removes a pending acknowledgement callback.
    void RunAck(Socket& socket, std::map<std::uint64_t, SocketIOAckCallback>::iterator pending,
                const Packet& packet, const nlohmann::json& args);
    // A refused packet that is the answer to a pending request still ends that request.
    void EndUnreadableAnswer(std::string_view message);
    // Consumes the decoded packet (its payload loses the event name).
    void DeliverEvent(Socket& socket, DecodedPacket& decoded);
    void AttemptFailed(std::uint64_t gen, std::string message);
    void ConnectionLost(std::string reason);
    void ScheduleReconnect();
    void DropTransport();
    void ResetSocket(Socket& socket);
    void ArmWatchdog(std::chrono::milliseconds delay);
    void SchedulePing();
    void CancelTimer(Timers::Id& id);
    Socket* Find(std::string_view nsp);

    // Fires a connection event on every socket; false when a handler closed or reopened
    // the manager meanwhile (the caller then stops).
    bool EmitAll(const char* name, const nlohmann::json& args);
    void Fire(Socket& socket, std::string_view name, const nlohmann::json& args);
    void Invoke(Socket& socket, std::string_view name, const Packet& packet,
                const nlohmann::json& args);

    ManagerDependencies deps;
    Codec codec;
    Backoff backoff;
    std::vector<std::shared_ptr<Socket>> sockets;
    std::unique_ptr<Transport> transport;
    // Closed transports wait here until the current callback has returned.
    std::vector<std::unique_ptr<Transport>> retired;
    // Tags each attempt; callbacks and timers of an older attempt are ignored.
    std::uint64_t generation = 0;
    bool closedByApp = false;
    bool reconnecting = false;
    bool transportOpen = false;
    std::size_t maxPayload;
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};
    Timers::Id connectTimer = 0;
    Timers::Id watchdogTimer = 0;
    Timers::Id pingTimer = 0;
    Timers::Id reconnectTimer = 0;
    Timers::Id retireTimer = 0;
};

} // namespace socketio::detail
