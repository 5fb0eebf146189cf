#pragma once
// An in-memory Socket.IO server for unit tests. It speaks the real wire format (Engine.IO
// 4 or 3 text frames) to a Manager through an in-memory transport, on a FakeClock, so a
// test can script the server: expect an emitted event, answer its acknowledgement, push a
// broadcast, ask the client for an acknowledgement, drop or refuse connections.
//
// Everything the peer sends reaches the client through zero-delay timers of the clock:
// call Flush() (or advance the clock) to deliver it. It reacts to client frames like the
// real server, and notes protocol violations (it then closes the connection, as the real
// server does); a test should expect Violations() to be empty.
//
//   auto clock = std::make_shared<FakeClock>();
//   MemoryPeer peer(clock);
//   socketio::Manager manager("http://game.test/socket.io/", options, peer.Dependencies());
//   peer.Flush();                                   // connected, "/" joined
//   manager.RootSocket()->Emit("Login", payload, callback);
//   peer.Flush();
//   auto login = peer.TakeEvent("Login");           // name, args, ack id
//   peer.Ack(*login, {{{"status", "success"}}});    // the callback runs at the next Flush
//
// The peer must outlive the managers that use it.

#include "net/socketio/Manager.h"
#include "net/socketio/support/FakeClock.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace socketio::testing {

struct PeerOptions {
    int engineIoVersion = 4;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    std::size_t maxPayload = 1'000'000;
};

// How the peer answers the next connection attempts.
enum class Accepting {
    Yes,       // upgrade, then the open packet (and "40" for "/" with protocol 3)
    Refuse,    // the attempt fails at once (connection refused)
    BlackHole, // the attempt never gets an answer (until ReleaseHeld)
};

struct ClientEvent {
    std::string nsp;
    std::string name;
    // The arguments after the event name (an array).
    nlohmann::json args;
    std::optional<std::uint64_t> ackId;
    // The frame as sent.
    std::string frame;
};

class MemoryPeer {
public:
    explicit MemoryPeer(std::shared_ptr<FakeClock> clock, PeerOptions options = {});
    ~MemoryPeer();
    MemoryPeer(const MemoryPeer&) = delete;
    MemoryPeer& operator=(const MemoryPeer&) = delete;

    // Transports connected to this peer, with the clock and a random source (0 by default:
    // no jitter, so reconnection delays are exactly the doubling sequence).
    TransportFactory Factory();
    ManagerDependencies Dependencies(std::function<double()> random = [] { return 0.0; });
    FakeClock& Clock() { return *clock; }
    const PeerOptions& GetOptions() const { return options; }

    // Delivers everything due now, in both directions.
    void Flush() { clock->RunDue(); }

    // --- behaviour
    void SetAccepting(Accepting mode) { accepting = mode; }
    // Refuses a namespace with CONNECT_ERROR (data: {"message": ...} with protocol 5, the
    // message as a string with protocol 4). Every other namespace is accepted.
    void RefuseNamespace(const std::string& nsp, std::string message = "Invalid namespace");
    void AllowNamespace(const std::string& nsp) { refused.erase(nsp); }
    // Protocol 4: the server stops sending pings. Protocol 3: it stops answering them.
    void SetHeartbeat(bool on) { heartbeat = on; }
    // Completes the handshakes that BlackHole held back (a frozen server waking up); those
    // the client gave up are not answered.
    void ReleaseHeld();

    // --- what the client did
    bool Connected() const;
    // Transports the client opened / connections that got the open packet.
    int Attempts() const { return attempts; }
    int Connections() const { return connections; }
    bool IsJoined(std::string_view nsp) const;
    std::vector<std::string> Joined() const;
    const std::vector<std::string>& FramesFromClient() const { return framesFromClient; }
    const std::vector<std::string>& Violations() const { return violations; }
    // The oldest event the client emitted (with this name, when one is given), removed.
    std::optional<ClientEvent> TakeEvent(std::string_view name = {});
    std::size_t PendingEvents() const { return events.size(); }

    // --- what the server does (on the live connection; ignored when there is none).
    // Payloads are ordered JSON so that keys leave in the order written.
    // Answers the client's request with these arguments (an array).
    void Ack(const ClientEvent& event, nlohmann::ordered_json args);
    // Emits an event to the namespace: args is the argument array (event name excluded).
    void Emit(std::string_view nsp, std::string_view name, nlohmann::ordered_json args);
    // Emits an event asking the client for an acknowledgement; onReply gets its arguments.
    void EmitWithAck(std::string_view nsp, std::string_view name, nlohmann::ordered_json args,
                     std::function<void(const nlohmann::json&)> onReply);
    void SendFrame(std::string frame);
    void SendBinary(std::string data);
    // The server disconnects the namespace ("41").
    void DisconnectNamespace(const std::string& nsp);
    // The server closes the WebSocket (as socket.conn.close() does; code 1005).
    void CloseConnection(int code = 1005);
    // The connection breaks (a crashed server).
    void BreakConnection();

    struct Connection;

private:
    friend class MemoryTransport;
    void OnClientOpen(const std::shared_ptr<Connection>& connection);
    void Handshake(const std::shared_ptr<Connection>& connection);
    void OnClientFrame(const std::shared_ptr<Connection>& connection, const std::string& frame);
    void OnClientMessage(const std::shared_ptr<Connection>& connection, std::string_view message);
    void Violation(const std::shared_ptr<Connection>& connection, std::string what);
    void Deliver(const std::shared_ptr<Connection>& connection,
                 std::function<void(Connection&)> fn);
    void SendOn(const std::shared_ptr<Connection>& connection, std::string frame);
    void StartPing(const std::shared_ptr<Connection>& connection);
    void End(const std::shared_ptr<Connection>& connection);

    std::shared_ptr<FakeClock> clock;
    PeerOptions options;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Accepting accepting = Accepting::Yes;
    bool heartbeat = true;
    std::map<std::string, std::string> refused;
    std::shared_ptr<Connection> live;
    std::vector<std::weak_ptr<Connection>> held;
    int attempts = 0;
    int connections = 0;
    std::uint64_t nextServerAckId = 1000;
    std::map<std::uint64_t, std::function<void(const nlohmann::json&)>> serverAcks;
    std::vector<std::string> framesFromClient;
    std::vector<std::string> violations;
    std::deque<ClientEvent> events;
};

} // namespace socketio::testing
