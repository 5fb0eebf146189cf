/*
 * Plays the server end of Engine.IO and Socket.IO in memory, with a FakeClock in place of a
 * network. A client transport passes its frames to the peer, which decodes them, checks them
 * against the protocol version and keeps them as events or violations. Frames and callbacks travel
 * through zero-delay timers in both directions, so they arrive in order and never inside the call
 * that caused them; a test has to run the clock to see them. One connection at a time is live, and
 * it is the one the sending methods use.
 */
#include "net/socketio/support/MemoryPeer.h"

#include "net/socketio/Codec.h"

#include <algorithm>

namespace socketio::testing {

// Shared by the client's transport and the peer. Each side has its own flag: clientClosed stops
// deliveries to the client, while ended stops new frames from the peer but still lets the final
// close or error through.
struct MemoryPeer::Connection {
    TransportHandlers handlers;
    bool clientClosed = false;
    bool ended = false;
    std::set<std::string, std::less<>> joined;
    bool awaitingPong = false;
    // Zero means no timer. FakeClock numbers its timers from 1, so cancelling 0 does nothing.
    Timers::Id pingTimer = 0;
    Timers::Id pongTimer = 0;
    int number = 0;
};

// Holds a plain pointer to the peer, which may be destroyed first. The weak token is checked
// before each use of that pointer.
class MemoryTransport final : public Transport {
public:
    MemoryTransport(MemoryPeer* peer, std::weak_ptr<bool> alive) : peer(peer), alive(alive) {}
    ~MemoryTransport() override { Close(); }

    void Open(const Endpoint&, TransportHandlers handlers) override {
        // A transport serves one connection; a second Open is ignored.
        if (connection || alive.expired()) {
            return;
        }
        connection = std::make_shared<MemoryPeer::Connection>();
        connection->handlers = std::move(handlers);
        peer->OnClientOpen(connection);
    }

    void Send(std::string text) override {
        if (!connection || connection->clientClosed || alive.expired()) {
            return;
        }
        // Frames reach the peer in order, after the current call returns.
        const auto keepAlive = alive;
        peer->clock->Start(
            std::chrono::milliseconds(0),
            [peer = peer, keepAlive, connection = connection, text = std::move(text)] {
                // Checked again when the timer fires, since the peer may have gone after the frame
                // was queued. The connection is captured too, so it lives until then even if the
                // transport does not.
                if (!keepAlive.expired()) {
                    peer->OnClientFrame(connection, text);
                }
            });
    }

    void Close() override {
        if (connection) {
            // Only sets the flag: the peer gets no call, drops frames still in the queue and stops
            // its heartbeat when the next timer fires.
            connection->clientClosed = true;
        }
    }

private:
    MemoryPeer* peer;
    std::weak_ptr<bool> alive;
    std::shared_ptr<MemoryPeer::Connection> connection;
};

MemoryPeer::MemoryPeer(std::shared_ptr<FakeClock> clock, PeerOptions options)
    : clock(std::move(clock)), options(options) {}

MemoryPeer::~MemoryPeer() {
    // The clock is shared and can outlive the peer. Expiring the token turns callbacks still
    // queued there, and transports still held by a client, into no-ops.
    alive.reset();
}

TransportFactory MemoryPeer::Factory() {
    // The factory may be called after the peer is gone; the transport it then returns does nothing
    // on Open.
    return [this, token = std::weak_ptr<bool>(alive)]() -> std::unique_ptr<Transport> {
        return std::make_unique<MemoryTransport>(this, token);
    };
}

ManagerDependencies MemoryPeer::Dependencies(std::function<double()> random) {
    return ManagerDependencies{Factory(), clock, std::move(random)};
}

// Looked up when a CONNECT arrives, so it does not affect a namespace already joined. A second
// call for the same name replaces the message.
void MemoryPeer::RefuseNamespace(const std::string& nsp, std::string message) {
    refused[nsp] = std::move(message);
}

bool MemoryPeer::Connected() const {
    // Needs all three tests, because live stays set after the client closes its side.
    return live && !live->ended && !live->clientClosed;
}

bool MemoryPeer::IsJoined(std::string_view nsp) const {
    return Connected() && live->joined.find(nsp) != live->joined.end();
}

std::vector<std::string> MemoryPeer::Joined() const {
    if (!Connected()) {
        return {};
    }
    return {live->joined.begin(), live->joined.end()};
}

// Removes the oldest match and leaves the others in order: from a, b, a, taking "a" leaves b, a.
// An empty name matches the first event whatever it is.
std::optional<ClientEvent> MemoryPeer::TakeEvent(std::string_view name) {
    const auto it = std::find_if(events.begin(), events.end(), [&](const ClientEvent& event) {
        return name.empty() || event.name == name;
    });
    if (it == events.end()) {
        return std::nullopt;
    }
    ClientEvent event = std::move(*it);
    events.erase(it);
    return event;
}

void MemoryPeer::Deliver(const std::shared_ptr<Connection>& connection,
                         std::function<void(Connection&)> fn) {
    clock->Start(std::chrono::milliseconds(0),
                 [token = std::weak_ptr<bool>(alive), connection, fn = std::move(fn)] {
                     // Does not look at ended, because the close that follows End is delivered
                     // through here as well.
                     if (!token.expired() && !connection->clientClosed) {
                         fn(*connection);
                     }
                 });
}

void MemoryPeer::SendOn(const std::shared_ptr<Connection>& connection, std::string frame) {
    // Tested when the frame is queued and not when it arrives, so a frame sent just before a close
    // still reaches the client ahead of it. Without a live connection the frame is dropped
    // silently.
    if (!connection || connection->ended) {
        return;
    }
    Deliver(connection, [frame = std::move(frame)](Connection& c) {
        // Called through a copy, which keeps the function alive whatever the client does to its
        // connection during the call.
        const auto onMessage = c.handlers.onMessage;
        if (onMessage) {
            onMessage(frame, false);
        }
    });
}

void MemoryPeer::OnClientOpen(const std::shared_ptr<Connection>& connection) {
    // Counts refused and held attempts too, whereas connections counts only handshakes.
    ++attempts;
    switch (accepting) {
    case Accepting::Yes:
        Handshake(connection);
        break;
    case Accepting::Refuse:
        connection->ended = true;
        Deliver(connection, [](Connection& c) {
            const auto onError = c.handlers.onError;
            if (onError) {
                onError("connection refused");
            }
        });
        break;
    case Accepting::BlackHole:
        // The client hears nothing, neither open nor error, until ReleaseHeld or its own time-out.
        // The list holds weak references, so an abandoned attempt can go away.
        held.push_back(connection);
        break;
    }
}

void MemoryPeer::ReleaseHeld() {
    // Emptied first, so that attempts held from now on form a new list. If several are waiting,
    // each handshake ends the one before and the last stays live.
    auto waiting = std::move(held);
    held.clear();
    for (const auto& weak : waiting) {
        if (const auto connection = weak.lock(); connection && !connection->clientClosed) {
            Handshake(connection);
        }
    }
}

// Queues onOpen, then the open packet, then for protocol 3 the join of "/". They share one due
// time, so the client sees them in this order.
void MemoryPeer::Handshake(const std::shared_ptr<Connection>& connection) {
    if (live && live != connection) {
        // The replaced connection ends without a callback to its client.
        End(live);
    }
    connection->number = ++connections;
    live = connection;
    Deliver(connection, [](Connection& c) {
        const auto onOpen = c.handlers.onOpen;
        if (onOpen) {
            onOpen();
        }
    });
    const nlohmann::json open = {{"sid", "engine-" + std::to_string(connection->number)},
                                 {"upgrades", nlohmann::json::array()},
                                 {"pingInterval", options.pingInterval.count()},
                                 {"pingTimeout", options.pingTimeout.count()},
                                 {"maxPayload", options.maxPayload}};
    SendOn(connection, "0" + open.dump());
    // In protocol 3 the server joins "/" unasked, so OnClientMessage reports a CONNECT for it as a
    // violation. With protocol 4 the client has to ask.
    if (options.engineIoVersion == 3) {
        connection->joined.insert("/");
        SendOn(connection, "40");
    }
    // In protocol 4 the server sends the pings; in protocol 3 the client does, and OnClientFrame
    // answers them.
    if (options.engineIoVersion == 4) {
        StartPing(connection);
    }
}

// Schedules one ping, and the pong starts the next round. With an interval of 300 ms and a
// time-out of 200 ms, a client that never answers is closed 500 ms after the handshake.
void MemoryPeer::StartPing(const std::shared_ptr<Connection>& connection) {
    const std::weak_ptr<Connection> weak = connection;
    connection->pingTimer =
        clock->Start(options.pingInterval, [this, token = std::weak_ptr<bool>(alive), weak] {
            const auto c = weak.lock();
            if (token.expired() || !c || c->ended || c->clientClosed) {
                return;
            }
            c->pingTimer = 0;
            // Keeps the timer going while the heartbeat is off, so pings resume at the next
            // interval once it is on again.
            if (!heartbeat) {
                StartPing(c);
                return;
            }
            SendOn(c, "2");
            c->awaitingPong = true;
            c->pongTimer = clock->Start(options.pingTimeout, [this, token, weak] {
                const auto c2 = weak.lock();
                if (!token.expired() && c2 && c2->awaitingPong && !c2->ended) {
                    c2->pongTimer = 0;
                    // CloseConnection acts on live, so this makes sure that a newer connection is
                    // not closed for an old one's silence.
                    if (live == c2) {
                        CloseConnection();
                    }
                }
            });
        });
}

// Ends the peer's side without telling the client; callers that want it told queue onClose or
// onError afterwards.
void MemoryPeer::End(const std::shared_ptr<Connection>& connection) {
    connection->ended = true;
    connection->joined.clear();
    clock->Cancel(connection->pingTimer);
    clock->Cancel(connection->pongTimer);
    // Has to come last: Handshake passes live itself by reference, so the reset empties the
    // parameter too.
    if (live == connection) {
        live.reset();
    }
}

// Records the breach and closes the connection, so a test sees both the text and the client's
// reaction. The text is kept even when the connection has already ended.
void MemoryPeer::Violation(const std::shared_ptr<Connection>& connection, std::string what) {
    violations.push_back(std::move(what));
    if (connection && !connection->ended) {
        End(connection);
        Deliver(connection, [](Connection& c) {
            const auto onClose = c.handlers.onClose;
            if (onClose) {
                onClose(1005, "");
            }
        });
    }
}

void MemoryPeer::OnClientFrame(const std::shared_ptr<Connection>& connection,
                               const std::string& frame) {
    if (connection->ended || connection->clientClosed) {
        return;
    }
    // Logged before any check, so a test can also look at frames that were rejected.
    framesFromClient.push_back(frame);
    // The size is in bytes and includes the type digit. A frame of exactly maxPayload passes; one
    // byte more closes the connection with 1009, the WebSocket code for a message that is too big.
    if (frame.size() > options.maxPayload) {
        violations.push_back("frame above maxPayload");
        End(connection);
        Deliver(connection, [](Connection& c) {
            const auto onClose = c.handlers.onClose;
            if (onClose) {
                onClose(1009, "");
            }
        });
        return;
    }
    std::string error;
    const auto packet = Codec::DecodeEngine(frame, error);
    if (!packet) {
        Violation(connection, "bad Engine.IO frame: " + error);
        return;
    }
    switch (packet->type) {
    case EnginePacketType::Ping:
        if (options.engineIoVersion == 4) {
            Violation(connection, "client ping with protocol 4");
        } else if (heartbeat) {
            SendOn(connection, "3");
        }
        return;
    case EnginePacketType::Pong:
        if (options.engineIoVersion == 3) {
            // A pong nobody waits for is ignored with protocol 4, but is a violation with protocol
            // 3, where the client never gets a ping to answer.
            Violation(connection, "client pong with protocol 3");
        } else if (connection->awaitingPong) {
            connection->awaitingPong = false;
            clock->Cancel(connection->pongTimer);
            connection->pongTimer = 0;
            // The next interval counts from the pong and not from the previous ping.
            StartPing(connection);
        }
        return;
    case EnginePacketType::Message:
        OnClientMessage(connection, packet->data);
        return;
    case EnginePacketType::Close:
        // The client asked for this close, so no onClose goes back to it.
        End(connection);
        return;
    default:
        Violation(connection, "unexpected Engine.IO packet: " + frame);
        return;
    }
}

void MemoryPeer::OnClientMessage(const std::shared_ptr<Connection>& connection,
                                 std::string_view message) {
    // The message comes without its leading Engine.IO digit, and its meaning depends on the
    // protocol version given to the codec.
    const Codec codec(options.engineIoVersion);
    std::string error;
    auto decoded = codec.DecodeSocket(message, error);
    if (!decoded) {
        Violation(connection, "bad Socket.IO packet: " + error);
        return;
    }
    const Packet& packet = decoded->packet;
    const bool joined = connection->joined.count(packet.nsp) != 0;
    switch (packet.type) {
    case PacketType::Connect: {
        if (options.engineIoVersion == 3 && packet.nsp == "/") {
            Violation(connection, "CONNECT for / with protocol 3");
            return;
        }
        if (joined) {
            Violation(connection, "second CONNECT for " + packet.nsp);
            return;
        }
        const auto refusal = refused.find(packet.nsp);
        if (refusal != refused.end()) {
            // For the message "no", protocol 4 sends {"message":"no"} and protocol 3 the bare
            // string "no". The namespace is not joined, so a later CONNECT for it is not a second
            // one.
            const std::string data = options.engineIoVersion == 4
                                         ? nlohmann::json{{"message", refusal->second}}.dump()
                                         : nlohmann::json(refusal->second).dump();
            SendOn(connection,
                   Codec::EncodeSocket(PacketType::ConnectError, packet.nsp, std::nullopt, data));
            return;
        }
        connection->joined.insert(packet.nsp);
        // Protocol 4 gives each namespace its own id, such as "socket-/ns1"; the protocol 3 reply
        // has no payload.
        const std::string reply = options.engineIoVersion == 4
                                      ? nlohmann::json{{"sid", "socket-" + packet.nsp}}.dump()
                                      : std::string();
        SendOn(connection,
               Codec::EncodeSocket(PacketType::Connect, packet.nsp, std::nullopt, reply));
        return;
    }
    case PacketType::Disconnect:
        // Gets no answer. An event sent to this namespace afterwards counts as a violation.
        connection->joined.erase(packet.nsp);
        return;
    case PacketType::Event: {
        if (!joined) {
            Violation(connection, "EVENT for " + packet.nsp + ", not joined");
            return;
        }
        // Names Socket.IO keeps for its own events; a client must not send them as its own.
        static const std::set<std::string, std::less<>> RESERVED = {
            "connect",       "connect_error", "disconnect",
            "disconnecting", "newListener",   "removeListener"};
        if (RESERVED.count(packet.eventName) != 0) {
            Violation(connection, "reserved event name " + packet.eventName);
            return;
        }
        ClientEvent event;
        event.nsp = packet.nsp;
        event.name = packet.eventName;
        event.args = decoded->payload;
        event.ackId = packet.ackId;
        // Puts back the digit removed by the Engine.IO decoding, so the test sees the frame as it
        // was sent.
        event.frame = "4" + std::string(message);
        events.push_back(std::move(event));
        return;
    }
    case PacketType::Ack: {
        const auto it = serverAcks.find(*packet.ackId);
        if (it == serverAcks.end()) {
            // Recorded without closing the connection, unlike most other breaches.
            violations.push_back("ACK for an unknown id " + std::to_string(*packet.ackId));
            return;
        }
        // Removed before the call, so the callback may send another request, and a second answer
        // to the same id is reported as unknown.
        auto callback = std::move(it->second);
        serverAcks.erase(it);
        if (callback) {
            callback(decoded->payload);
        }
        return;
    }
    default:
        Violation(connection, std::string("unexpected packet ") + ToString(packet.type));
    }
}

void MemoryPeer::Ack(const ClientEvent& event, nlohmann::ordered_json args) {
    if (!event.ackId) {
        violations.push_back("test error: Ack for an event that asked for none");
        return;
    }
    // A single value becomes a list of one, so 5 is sent as [5]. An array is taken as the argument
    // list itself; to send an array as one argument, wrap it: [[1,2]].
    if (!args.is_array()) {
        args = nlohmann::ordered_json::array({args});
    }
    SendOn(live, Codec::EncodeSocket(PacketType::Ack, event.nsp, event.ackId, args.dump()));
}

void MemoryPeer::Emit(std::string_view nsp, std::string_view name, nlohmann::ordered_json args) {
    if (!args.is_array()) {
        args = nlohmann::ordered_json::array({args});
    }
    SendOn(live, Codec::EncodeEvent(nsp, name, args.dump(), std::nullopt));
}

void MemoryPeer::EmitWithAck(std::string_view nsp, std::string_view name,
                             nlohmann::ordered_json args,
                             std::function<void(const nlohmann::json&)> onReply) {
    if (!args.is_array()) {
        args = nlohmann::ordered_json::array({args});
    }
    // Ids keep counting across connections, so a late answer cannot be taken for the reply to a
    // newer request.
    const std::uint64_t id = nextServerAckId++;
    serverAcks.emplace(id, std::move(onReply));
    SendOn(live, Codec::EncodeEvent(nsp, name, args.dump(), id));
}

// Sends the text unchecked, so a test can also feed the client malformed frames.
void MemoryPeer::SendFrame(std::string frame) {
    SendOn(live, std::move(frame));
}

void MemoryPeer::SendBinary(std::string data) {
    if (!live || live->ended) {
        return;
    }
    // Like SendOn, but with the handler's second argument true, which marks the data as binary.
    Deliver(live, [data = std::move(data)](Connection& c) {
        const auto onMessage = c.handlers.onMessage;
        if (onMessage) {
            onMessage(data, true);
        }
    });
}

void MemoryPeer::DisconnectNamespace(const std::string& nsp) {
    if (!Connected()) {
        return;
    }
    // Leaves only the namespace; the connection and its other namespaces stay up.
    live->joined.erase(nsp);
    SendOn(live, Codec::EncodeSocket(PacketType::Disconnect, nsp, std::nullopt, {}));
}

void MemoryPeer::CloseConnection(int code) {
    // A copy, because End clears live while the connection is still needed to deliver the close.
    const auto connection = live;
    if (!connection || connection->ended) {
        return;
    }
    End(connection);
    Deliver(connection, [code](Connection& c) {
        const auto onClose = c.handlers.onClose;
        if (onClose) {
            onClose(code, "");
        }
    });
}

// Differs from CloseConnection only in what the client sees: an error, as when a network link
// breaks, and no close code.
void MemoryPeer::BreakConnection() {
    const auto connection = live;
    if (!connection || connection->ended) {
        return;
    }
    End(connection);
    Deliver(connection, [](Connection& c) {
        const auto onError = c.handlers.onError;
        if (onError) {
            onError("connection reset by peer");
        }
    });
}

} // namespace socketio::testing
