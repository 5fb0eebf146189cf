#pragma once
// One namespace of a manager's connection: its event handlers, its emits and their
// acknowledgements. Sockets are handed out by the Manager (see Manager.h for the events a
// socket receives and when).

#include "net/socketio/Packet.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace socketio {

class Socket;

namespace detail {
class Core;
} // namespace detail

// Handlers and acknowledgement callbacks receive the socket, the packet (Packet::Text() is
// the JSON array as text) and the decoded arguments: for an event the arguments after the
// event name, for an acknowledgement the reply's arguments, always a JSON array. An
// acknowledgement that arrived but cannot be read (JSON the decoder refuses) still reaches its
// callback, once, with an empty packet text and no arguments, so its request does not wait
// for ever.
using SocketIOAckCallback =
    std::function<void(Socket& socket, const Packet& packet, const nlohmann::json& args)>;
using EventHandler = SocketIOAckCallback;

class Socket : public std::enable_shared_from_this<Socket> {
public:
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    // "/" for the root socket, otherwise "/name".
    const std::string& Namespace() const { return nsp; }
    // The id the server gave this namespace in its connect reply (empty before it, and
    // with protocol 4 servers, which send none).
    const std::string& Id() const { return sid; }
    // Joined and usable now.
    bool Connected() const { return status == Status::Connected; }
    // The manager's address, as it was given.
    std::string Address() const;

    // Adds a handler for an event name; several handlers of one name run in the order added.
    // Adding or removing handlers from inside a handler is safe.
    void On(std::string name, EventHandler handler);
    // Removes every handler of that name.
    void Off(std::string_view name);

    // Emits an event: args is the array of arguments (any other value is sent as the one
    // argument). With an acknowledgement callback the server's reply reaches it once.
    //
    // While the namespace is connected the event leaves at once. While the connection is up
    // and this namespace's connect reply is pending, it is kept and sent, in order, right
    // after the reply. Otherwise (no live connection, namespace refused or left) it is
    // dropped with a log line and its callback never fires. Callbacks of events that were
    // sent on a connection that was then lost never fire either. Returns whether the
    // event was sent or kept.
    bool Emit(std::string_view name, const nlohmann::json& args, SocketIOAckCallback ack = {});
    bool Emit(std::string_view name, const nlohmann::ordered_json& args,
              SocketIOAckCallback ack = {});

    // Answers a server's event that asked for an acknowledgement (its Packet::ackId).
    // Each request is answered at most once, and only on the connection it came on;
    // returns false otherwise.
    bool SendAck(std::uint64_t ackId, const nlohmann::json& args);

    // Joins the namespace (again, after Disconnect or a refusal); it is joined again after
    // every reconnection from then on.
    void Connect();
    // Leaves the namespace; it is not joined again until Connect(). No event fires.
    void Disconnect();

private:
    friend class detail::Core;
    enum class Status { Idle, Connecting, Connected };

    struct Outgoing {
        std::string frame;
        std::string eventName;
        std::optional<std::uint64_t> ackId;
    };

    Socket(std::weak_ptr<detail::Core> core, std::string nsp);
    bool EmitText(std::string_view name, std::string argsText, SocketIOAckCallback ack);

    std::weak_ptr<detail::Core> core;
    std::string nsp;
    std::string sid;
    Status status = Status::Idle;
    // Whether the namespace is to be joined whenever the connection is up.
    bool wanted = true;
    struct HandlerEntry {
        EventHandler fn;
        // Cleared by Off, so that a handler removed during a dispatch does not run in it.
        bool active = true;
    };
    std::map<std::string, std::vector<std::shared_ptr<HandlerEntry>>, std::less<>> handlers;
    std::uint64_t nextAckId = 0;
    std::map<std::uint64_t, SocketIOAckCallback> pendingAcks;
    std::set<std::uint64_t> serverAckRequests;
    std::vector<Outgoing> sendBuffer;
    // Events that came before the connect reply: the decoded packet's frame text.
    std::deque<std::string> receiveBuffer;
};

} // namespace socketio
