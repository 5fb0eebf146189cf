#pragma once
// The Socket.IO client: Engine.IO (protocol 4, or 3 for older servers) over a WebSocket
// only, Socket.IO packets (protocol 5, or 4), namespaces, acknowledgements and the
// reference client's reconnection. Everything runs on the thread that polls the I/O
// context (the engine's frame loop); nothing is locked.
//
//   Manager   one Engine.IO connection to one address; hands out the sockets
//   Socket    one namespace on that connection: handlers, emits, acknowledgements
//   Packet    what a handler receives besides the decoded arguments
//   Codec     the pure packet codec; Backoff the reconnection delays
//   Transport the WebSocket beneath (BeastTransport in the program)
//   Timers    timers (AsioTimers in the program, a fake clock in the tests)
//
// Connection events. They arrive on every socket of the manager (the root socket
// included), in this order, with these arguments:
//
//   "connect"            []        the socket's namespace is joined: the server's connect
//                                  reply arrived. Fires at the first connection and after
//                                  every reconnection (after "reconnect").
//   "disconnect"         [reason]  a live connection was lost, on each socket that was
//                                  connected: "transport close", "transport error" or
//                                  "ping timeout"; or the server disconnected this
//                                  namespace: "io server disconnect".
//   "reconnect_attempt"  [n]       a reconnection attempt n (from 1) starts now, after its
//                                  delay; followed at once by
//   "reconnecting"       [n]       the same attempt.
//   "reconnect_error"    [message] attempt n failed; the next is scheduled (or, after the
//                                  last, "reconnect_failed" has fired just before this).
//   "reconnect"          [n]       attempt n opened the connection; the namespaces are
//                                  being joined again, each then fires "connect".
//   "reconnect_failed"   []        every attempt is used up; nothing more is tried.
//   "error"              [message] the first connection (not counted as an attempt)
//                                  failed; reconnection attempts follow.
//   "connect_error"      [data]    the server refused this namespace (its CONNECT_ERROR
//                                  data: {"message": ...} with protocol 5). The namespace
//                                  is not joined again until Socket::Connect().
//
// A namespace that the server disconnected stays wanted: it is joined again at the next
// reconnection, as after any loss. When the server disconnects the root namespace "/", its
// "disconnect" fires and then the whole connection is dropped and reconnected as after any
// loss (the other sockets get "disconnect" ["transport close"], then the attempts follow).
// Close() fires no event.
//
// Emits made while not connected: see Socket::Emit.

#include "net/socketio/Options.h"
#include "net/socketio/Socket.h"
#include "net/socketio/Timers.h"
#include "net/socketio/Transport.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace boost::asio {
class io_context;
} // namespace boost::asio

namespace socketio {

inline constexpr const char* EVENT_CONNECT = "connect";
inline constexpr const char* EVENT_DISCONNECT = "disconnect";
inline constexpr const char* EVENT_RECONNECT = "reconnect";
inline constexpr const char* EVENT_RECONNECTING = "reconnecting";
inline constexpr const char* EVENT_RECONNECT_ATTEMPT = "reconnect_attempt";
inline constexpr const char* EVENT_RECONNECT_ERROR = "reconnect_error";
inline constexpr const char* EVENT_RECONNECT_FAILED = "reconnect_failed";
inline constexpr const char* EVENT_CONNECT_ERROR = "connect_error";
inline constexpr const char* EVENT_ERROR = "error";

// The "disconnect" reason when the server ended the namespace.
inline constexpr const char* REASON_SERVER_DISCONNECT = "io server disconnect";

enum class ConnectionState {
    Closed,       // not opened yet, closed by Close(), or lost without reconnection
    Opening,      // an attempt runs (TCP, TLS, upgrade, open packet)
    Open,         // the Engine.IO connection is up
    Reconnecting, // waiting for the next attempt's delay
    Failed,       // every reconnection attempt is used up
};

// What the manager runs on. The program takes the defaults through the io_context
// constructor; tests pass their own transport, timers and random source.
struct ManagerDependencies {
    TransportFactory transportFactory;
    std::shared_ptr<Timers> timers;
    // Values in [0, 1) for the reconnection jitter.
    std::function<double()> random;
};

// The platform's transport and timers for a connection with these options, on the running
// engine: Boost.Beast (ws or wss) and Asio timers on its I/O context on the desktop
// (ManagerBeast.cpp); the browser build brings the browser's WebSocket and timers.
ManagerDependencies DefaultDependencies(const Options& options);

class Manager {
public:
    // Connects with the platform's transport and timers (DefaultDependencies).
    Manager(std::string address, Options options = {});
    // Connects over Boost.Beast (ws or wss) on this I/O context, with Asio timers.
    Manager(boost::asio::io_context& io, std::string address, Options options = {});
    Manager(std::string address, Options options, ManagerDependencies dependencies);
    // Closes the connection.
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The socket of "/".
    std::shared_ptr<Socket> RootSocket();
    // The socket of a namespace ("/game1"; a name without the leading "/" gets one), created
    // and joined on the first request, the same object afterwards.
    std::shared_ptr<Socket> GetSocket(std::string_view nsp);

    const std::string& Address() const;
    const Options& GetOptions() const;
    ConnectionState State() const;
    // The Engine.IO session id of the current connection (empty while not open).
    const std::string& EngineId() const;

    // Starts connecting when the manager was made without autoConnect or was closed.
    void Open();
    // Closes the connection and stops reconnecting. Idempotent; safe from inside any
    // handler or callback of this manager. Sockets stay valid; their emits are dropped.
    void Close();

private:
    std::shared_ptr<detail::Core> core;
};

} // namespace socketio
