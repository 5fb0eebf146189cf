/*
 * Runs one Engine.IO connection and the namespaces that share it, as a state machine driven by
 * transport callbacks and timers. Open starts an attempt, the server's open packet makes the
 * connection usable, and wanted sockets then join; later messages pass through OnTransportMessage
 * and OnSocketMessage to the handlers. A failure before the open packet goes to AttemptFailed and
 * a loss after it to ConnectionLost, and both lead to ScheduleReconnect. Handlers may open or
 * close the manager while they run, so code that goes on after firing them compares generation
 * first. Timers and transport callbacks hold the Core weakly and do nothing once it is gone.
 */
#include "net/socketio/Manager.h"

#include "engine/Log.h"
#include "net/socketio/Core.h"
#include "net/socketio/Url.h"

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <vector>

namespace socketio {
namespace {

void LogWarning(const std::string& text) {
    engine::Log::Warning("socketio: " + text);
}
void LogInfo(const std::string& text) {
    engine::Log::Info("socketio: " + text);
}

// Drops a query and adds a missing slash, so that one namespace has one spelling: chat?x=1 and
// /chat both give /chat, and an empty name gives "/".
std::string NormaliseNamespace(std::string_view nsp) {
    std::string name(nsp.substr(0, nsp.find('?')));
    if (name.empty() || name.front() != '/') {
        name.insert(name.begin(), '/');
    }
    return name;
}

// The generator sits behind a shared_ptr because std::function copies what it holds: copies then
// draw from one sequence instead of repeating the same numbers. Values run from 0 up to but not
// including 1.
std::function<double()> DefaultRandom() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace

// ---- Manager ----

Manager::Manager(std::string address, Options options)
    : Manager(std::move(address), options, DefaultDependencies(options)) {}

Manager::Manager(std::string address, Options options, ManagerDependencies dependencies)
    : core(std::make_shared<detail::Core>(std::move(address), std::move(options),
                                          std::move(dependencies))) {
    // This and Open run here and not in Core's constructor because both use weak_from_this, which
    // is empty until make_shared has returned. The root socket is created first so that it is in
    // the list when a connection opens.
    core->GetSocket("/");
    if (core->options.autoConnect) {
        core->Open();
    }
}

Manager::~Manager() {
    // A running timer or transport callback may hold the Core for a moment longer than the manager
    // does. Closing raises the generation, so that such code stops instead of reconnecting.
    core->Close();
}

std::shared_ptr<Socket> Manager::RootSocket() {
    return core->GetSocket("/");
}
std::shared_ptr<Socket> Manager::GetSocket(std::string_view nsp) {
    return core->GetSocket(nsp);
}
const std::string& Manager::Address() const {
    return core->address;
}
const Options& Manager::GetOptions() const {
    return core->options;
}
ConnectionState Manager::State() const {
    return core->state;
}
const std::string& Manager::EngineId() const {
    return core->engineSid;
}
void Manager::Open() {
    core->Open();
}
void Manager::Close() {
    core->Close();
}

// ---- Core ----

namespace detail {

// The initialisers read this->options because the parameter of that name has been moved from. The
// codec and the backoff depend on options and deps, which the class declares before them and which
// are therefore ready.
Core::Core(std::string address, Options options, ManagerDependencies dependencies)
    : address(std::move(address)), options(std::move(options)), deps(std::move(dependencies)),
      codec(this->options.engineIoVersion),
      backoff(this->options.reconnectionDelay, this->options.reconnectionDelayMax,
              this->options.randomizationFactor, deps.random ? deps.random : DefaultRandom()),
      maxPayload(this->options.maxPayload) {}

// Closes the transports directly and not through DropTransport, which would start a timer for an
// object that is going away. Timers still pending find their weak pointer expired.
Core::~Core() {
    if (transport) {
        transport->Close();
    }
    for (auto& old : retired) {
        old->Close();
    }
}

// These names belong to events fired on this side. DeliverEvent drops a server event that uses
// one, so a handler of connect or disconnect is not run by a message from the server.
bool Core::IsReservedEventName(std::string_view name) {
    static constexpr std::string_view RESERVED[] = {
        "connect",           "connect_error",   "disconnect",       "disconnecting",
        "newListener",       "removeListener",  "reconnect",        "reconnecting",
        "reconnect_attempt", "reconnect_error", "reconnect_failed", "error"};
    return std::find(std::begin(RESERVED), std::end(RESERVED), name) != std::end(RESERVED);
}

// Compares names exactly, so a name from the application must have gone through NormaliseNamespace
// first.
Socket* Core::Find(std::string_view nsp) {
    for (const auto& socket : sockets) {
        if (socket->nsp == nsp) {
            return socket.get();
        }
    }
    return nullptr;
}

std::shared_ptr<Socket> Core::GetSocket(std::string_view nsp) {
    const std::string name = NormaliseNamespace(nsp);
    if (Socket* existing = Find(name)) {
        return existing->shared_from_this();
    }
    std::shared_ptr<Socket> socket(new Socket(weak_from_this(), name));
    sockets.push_back(socket);
    // Asks for the namespace at once when the connection is already open. Otherwise this does
    // nothing and OnEngineOpen joins the socket later.
    JoinNamespace(*socket);
    return socket;
}

void Core::Open() {
    // Leaves Closed and Failed as the states from which a new connection can start. While a
    // reconnect is waiting, a call neither shortens the delay nor resets the attempt count.
    if (state == ConnectionState::Opening || state == ConnectionState::Open ||
        state == ConnectionState::Reconnecting) {
        return;
    }
    closedByApp = false;
    reconnecting = false;
    backoff.Reset();
    StartAttempt();
}

void Core::Close() {
    // Repeated calls end here. The first call on a manager that was never opened goes through, as
    // closedByApp is still false.
    if (closedByApp && state == ConnectionState::Closed) {
        return;
    }
    closedByApp = true;
    // Raised before the transport is closed, so that a callback made from inside its Close already
    // counts as stale. Loops that are firing handlers further up the stack see the change and
    // stop.
    ++generation;
    CancelTimer(reconnectTimer);
    DropTransport();
    reconnecting = false;
    backoff.Reset();
    state = ConnectionState::Closed;
}

// An id of 0 means that no timer is running. The id is cleared after the cancel so that it is not
// cancelled a second time.
void Core::CancelTimer(Timers::Id& id) {
    if (id != 0) {
        deps.timers->Cancel(id);
        id = 0;
    }
}

void Core::SendFrame(std::string frame) {
    // Outside an open connection the frame is dropped, not queued; frames that have to wait for a
    // join are kept in the socket's sendBuffer.
    if (transport && state == ConnectionState::Open) {
        transport->Send(std::move(frame));
    }
}

// Can be called at any time: it acts just for a wanted, idle socket on an open connection, so one
// join does not send two requests.
void Core::JoinNamespace(Socket& socket) {
    if (!socket.wanted || socket.status != Socket::Status::Idle || !IsOpen()) {
        return;
    }
    socket.status = Socket::Status::Connecting;
    // Protocol 4 servers join "/" on their own; asking again breaks the connection.
    if (codec.SocketIoProtocol() == 4 && socket.nsp == "/") {
        // The socket stays Connecting until the CONNECT that the server sends by itself arrives.
        return;
    }
    SendFrame(Codec::EncodeSocket(PacketType::Connect, socket.nsp, std::nullopt, {}));
}

void Core::LeaveNamespace(Socket& socket) {
    // The status must be read before ResetSocket makes it Idle. A join still waiting for its reply
    // is taken back in the same way as a finished one.
    if (socket.status != Socket::Status::Idle && IsOpen()) {
        SendFrame(Codec::EncodeSocket(PacketType::Disconnect, socket.nsp, std::nullopt, {}));
    }
    ResetSocket(socket);
}

// Clears what belongs to one stay in a namespace. Handlers and the wanted flag are kept, so the
// socket can join again on the next connection. Pending acknowledgement callbacks are removed
// without being run.
void Core::ResetSocket(Socket& socket) {
    if (!socket.sendBuffer.empty()) {
        LogWarning(std::to_string(socket.sendBuffer.size()) + " buffered emit(s) on " + socket.nsp +
                   " dropped: the namespace was not joined");
    }
    socket.status = Socket::Status::Idle;
    socket.sid.clear();
    socket.pendingAcks.clear();
    socket.serverAckRequests.clear();
    socket.sendBuffer.clear();
    socket.receiveBuffer.clear();
}

void Core::StartAttempt() {
    // From here on the callbacks and timers of earlier attempts carry an older number and are
    // ignored.
    const std::uint64_t gen = ++generation;
    state = ConnectionState::Opening;
    transportOpen = false;
    // A limit announced by the previous server connection no longer holds, and the open packet
    // itself is measured against the configured one.
    maxPayload = options.maxPayload;

    std::string error;
    const auto endpoint = MakeEndpoint(address, codec.EngineIoVersion(), options.query, error);
    const std::weak_ptr<Core> weak = weak_from_this();
    if (!endpoint) {
        // Reported from a timer so that a failure never fires inside Open() or the
        // manager's constructor, before the caller could register its handlers.
        connectTimer = deps.timers->Start(std::chrono::milliseconds(0), [weak, gen, error] {
            if (const auto self = weak.lock()) {
                self->connectTimer = 0;
                self->AttemptFailed(gen, "bad address: " + error);
            }
        });
        return;
    }
    transport = deps.transportFactory();
    // Started before the transport opens, so that a failure reported from inside Open finds a
    // timer to cancel. It runs until the engine's open packet arrives, so a server that accepts
    // the socket and then stays silent also times out.
    connectTimer = deps.timers->Start(options.timeout, [weak, gen] {
        if (const auto self = weak.lock()) {
            self->connectTimer = 0;
            self->AttemptFailed(gen, "connection timed out");
        }
    });
    TransportHandlers handlers;
    // An open WebSocket is not yet a usable connection: the state stays Opening until the engine's
    // open packet. The flag lets OnTransportEnd tell a refused connection from one that was
    // accepted and then closed.
    handlers.onOpen = [weak, gen] {
        if (const auto self = weak.lock(); self && self->generation == gen) {
            self->transportOpen = true;
        }
    };
    handlers.onMessage = [weak, gen](std::string_view data, bool binary) {
        if (const auto self = weak.lock()) {
            self->OnTransportMessage(gen, data, binary);
        }
    };
    handlers.onClose = [weak, gen](int code, std::string_view reason) {
        if (const auto self = weak.lock()) {
            std::string message = "closed by the server (code " + std::to_string(code);
            if (!reason.empty()) {
                message += ", " + std::string(reason);
            }
            self->OnTransportEnd(gen, message + ")", false);
        }
    };
    handlers.onError = [weak, gen](std::string_view message) {
        if (const auto self = weak.lock()) {
            self->OnTransportEnd(gen, std::string(message), true);
        }
    };
    transport->Open(*endpoint, std::move(handlers));
}

// Ends the transport and its timers and resets the sockets, but changes neither the state nor the
// generation; callers set these. Anyone who needs to know which sockets were connected must look
// before calling.
void Core::DropTransport() {
    CancelTimer(connectTimer);
    CancelTimer(watchdogTimer);
    CancelTimer(pingTimer);
    if (transport) {
        transport->Close();
        // The transport may be the one whose callback is running now, so destroying it here could
        // pull the object from under its own code. It is parked, and a zero-delay timer destroys
        // it later.
        retired.push_back(std::move(transport));
        // One timer serves several parked transports, since it empties the whole list.
        if (retireTimer == 0) {
            const std::weak_ptr<Core> weak = weak_from_this();
            retireTimer = deps.timers->Start(std::chrono::milliseconds(0), [weak] {
                if (const auto self = weak.lock()) {
                    self->retireTimer = 0;
                    self->retired.clear();
                }
            });
        }
    }
    transportOpen = false;
    engineSid.clear();
    for (const auto& socket : sockets) {
        ResetSocket(*socket);
    }
}

// The state picks the path. In any state other than Opening or Open the end is ignored, which
// covers a transport that was already dropped under the same generation.
void Core::OnTransportEnd(std::uint64_t gen, std::string message, bool error) {
    if (gen != generation) {
        return;
    }
    if (state == ConnectionState::Opening) {
        // The socket did open but no open packet was accepted, which is how a server that does not
        // speak the requested protocol can show itself.
        if (transportOpen && codec.EngineIoVersion() == 3) {
            message += " (the server may not accept Engine.IO protocol 3)";
        }
        AttemptFailed(gen, message);
    } else if (state == ConnectionState::Open) {
        LogInfo("connection ended: " + message);
        ConnectionLost(error ? "transport error" : "transport close");
    }
}

void Core::AttemptFailed(std::uint64_t gen, std::string message) {
    // The connect timer, a transport error, a close and a bad open packet can all report the same
    // attempt. The first one moves the state on from Opening, so the later ones return here.
    if (gen != generation || state != ConnectionState::Opening) {
        return;
    }
    LogWarning("connection to " + address + " failed: " + message);
    DropTransport();
    // Set before handlers run, so that one of them may call Open and really start a new attempt.
    // That raises the generation, EmitAll returns false, and no second reconnect is scheduled on
    // top.
    state = ConnectionState::Closed;
    const nlohmann::json args = nlohmann::json::array({message});
    if (!reconnecting) {
        if (!EmitAll(EVENT_ERROR, args)) {
            return;
        }
        ScheduleReconnect();
        return;
    }
    // A failed reconnect is scheduled first and reported afterwards, so handlers find the manager
    // waiting for its next try. When no tries are left, the failed event comes before this error
    // event, and a handler that reopens the manager there suppresses the error.
    reconnecting = false;
    const std::uint64_t before = generation;
    ScheduleReconnect();
    if (generation == before) {
        EmitAll(EVENT_RECONNECT_ERROR, args);
    }
}

void Core::ScheduleReconnect() {
    if (!options.reconnection || closedByApp) {
        state = ConnectionState::Closed;
        reconnecting = false;
        return;
    }
    // Checked before a new delay is taken, so a limit of 0 gives up without a single retry.
    if (backoff.Attempts() >= options.reconnectionAttempts) {
        LogWarning("reconnection failed after " + std::to_string(backoff.Attempts()) +
                   " attempt(s)");
        // The count, the flag and the state are settled before the event fires, so a handler may
        // call Open and begin afresh.
        backoff.Reset();
        reconnecting = false;
        state = ConnectionState::Failed;
        EmitAll(EVENT_RECONNECT_FAILED, nlohmann::json::array());
        return;
    }
    const std::chrono::milliseconds delay = backoff.Duration();
    reconnecting = true;
    state = ConnectionState::Reconnecting;
    // The generation does not change during the wait; StartAttempt raises it later. A Close in
    // between raises it too, and the timer then does nothing.
    const std::uint64_t gen = generation;
    const std::weak_ptr<Core> weak = weak_from_this();
    reconnectTimer = deps.timers->Start(delay, [weak, gen] {
        const auto self = weak.lock();
        if (!self || self->generation != gen || self->closedByApp) {
            return;
        }
        self->reconnectTimer = 0;
        const nlohmann::json attempt = nlohmann::json::array({self->backoff.Attempts()});
        // A handler that closes the manager in either event makes EmitAll return false, and the
        // attempt is not started.
        if (!self->EmitAll(EVENT_RECONNECT_ATTEMPT, attempt) ||
            !self->EmitAll(EVENT_RECONNECTING, attempt)) {
            return;
        }
        self->StartAttempt();
    });
}

void Core::ConnectionLost(std::string reason) {
    LogInfo("connection lost: " + reason);
    // Collected now because DropTransport sets the sockets to Idle. Those that were still joining
    // get no disconnect event, as they never had a connect event.
    std::vector<std::shared_ptr<Socket>> connected;
    for (const auto& socket : sockets) {
        if (socket->status == Socket::Status::Connected) {
            connected.push_back(socket);
        }
    }
    DropTransport();
    backoff.Reset();
    reconnecting = false;
    // Set before the disconnect handlers run. With reconnection on, an Open from a handler changes
    // nothing because a retry is coming; with it off, the same call starts a new connection, and
    // the generation check below then ends this loop.
    state = options.reconnection ? ConnectionState::Reconnecting : ConnectionState::Closed;
    const std::uint64_t gen = generation;
    const nlohmann::json args = nlohmann::json::array({reason});
    for (const auto& socket : connected) {
        Fire(*socket, EVENT_DISCONNECT, args);
        if (generation != gen) {
            return;
        }
    }
    ScheduleReconnect();
}

// Restarts the countdown to a lost connection. With an interval of 25000 ms and a timeout of 20000
// ms, a protocol 4 connection is given up 45 seconds after the last ping.
void Core::ArmWatchdog(std::chrono::milliseconds delay) {
    CancelTimer(watchdogTimer);
    const std::uint64_t gen = generation;
    const std::weak_ptr<Core> weak = weak_from_this();
    watchdogTimer = deps.timers->Start(delay, [weak, gen] {
        const auto self = weak.lock();
        if (!self || self->generation != gen || self->state != ConnectionState::Open) {
            return;
        }
        self->watchdogTimer = 0;
        self->ConnectionLost("ping timeout");
    });
}

// Used for protocol 3, where this side sends the pings. The next ping is scheduled when a pong
// arrives, not when a ping is sent, so an unanswered ping is not followed by another.
void Core::SchedulePing() {
    CancelTimer(pingTimer);
    const std::uint64_t gen = generation;
    const std::weak_ptr<Core> weak = weak_from_this();
    pingTimer = deps.timers->Start(pingInterval, [weak, gen] {
        const auto self = weak.lock();
        if (!self || self->generation != gen || self->state != ConnectionState::Open) {
            return;
        }
        self->pingTimer = 0;
        self->SendFrame(Codec::EncodeEngine(EnginePacketType::Ping));
        // Replaces the longer wait of interval plus timeout: after a ping, something has to arrive
        // within the timeout alone.
        self->ArmWatchdog(self->pingTimeout);
    });
}

void Core::OnTransportMessage(std::uint64_t gen, std::string_view data, bool binary) {
    if (gen != generation) {
        return;
    }
    if (binary) {
        LogWarning("binary frame of " + std::to_string(data.size()) +
                   " bytes dropped: binary packets are not supported");
        return;
    }
    // Checked before decoding, so an oversized frame costs no parsing. A frame of exactly
    // maxPayload bytes is accepted.
    if (data.size() > maxPayload) {
        LogWarning("frame of " + std::to_string(data.size()) + " bytes dropped: above " +
                   std::to_string(maxPayload));
        return;
    }
    std::string error;
    const auto packet = Codec::DecodeEngine(data, error);
    if (!packet) {
        LogWarning("frame dropped: " + error);
        return;
    }
    if (state == ConnectionState::Opening) {
        // A stray frame is dropped without ending the attempt, while an open packet that cannot be
        // read fails it.
        if (packet->type != EnginePacketType::Open) {
            LogWarning("frame before the open packet dropped");
            return;
        }
        const auto info = Codec::DecodeOpen(packet->data, error);
        if (!info) {
            AttemptFailed(gen, "bad open packet: " + error);
            return;
        }
        OnEngineOpen(*info);
        return;
    }
    // Reached by frames that arrive after DropTransport, which leaves the generation unchanged.
    if (state != ConnectionState::Open) {
        return;
    }
    if (codec.EngineIoVersion() == 3) {
        // Protocol 3: whatever the server sends proves the link alive.
        ArmWatchdog(pingInterval + pingTimeout);
    }
    switch (packet->type) {
    case EnginePacketType::Open:
        LogWarning("second open packet dropped");
        break;
    case EnginePacketType::Close:
        ConnectionLost("transport close");
        break;
    case EnginePacketType::Ping:
        if (codec.EngineIoVersion() == 4) {
            // The pong carries back the data of the ping. In protocol 4 this branch alone renews
            // the watchdog, so other traffic does not keep a connection alive when pings have
            // stopped.
            SendFrame(Codec::EncodeEngine(EnginePacketType::Pong, packet->data));
            ArmWatchdog(pingInterval + pingTimeout);
        } else {
            LogWarning("ping from a protocol 3 server dropped");
        }
        break;
    case EnginePacketType::Pong:
        if (codec.EngineIoVersion() == 3) {
            SchedulePing();
        } else {
            LogWarning("pong from a protocol 4 server dropped");
        }
        break;
    case EnginePacketType::Message:
        // Handlers may have closed the manager by the time this returns, so nothing after it
        // relies on the connection.
        OnSocketMessage(packet->data);
        break;
    case EnginePacketType::Upgrade:
    case EnginePacketType::Noop:
        break;
    }
}

void Core::OnEngineOpen(const OpenInfo& info) {
    CancelTimer(connectTimer);
    // Must come before the joins below, because JoinNamespace and SendFrame do nothing in any
    // other state.
    state = ConnectionState::Open;
    engineSid = info.sid;
    pingInterval = info.pingInterval;
    pingTimeout = info.pingTimeout;
    // 0 means that the server gave no limit, so the configured one applies.
    maxPayload = info.maxPayload != 0 ? info.maxPayload : options.maxPayload;
    ArmWatchdog(pingInterval + pingTimeout);
    if (codec.EngineIoVersion() == 3) {
        SchedulePing();
    }
    // Both values are saved before the resets, as the log line and the reconnect event still need
    // them.
    const bool wasReconnecting = reconnecting;
    const int attempts = backoff.Attempts();
    reconnecting = false;
    backoff.Reset();
    LogInfo(
        "connected to " + address +
        (wasReconnecting ? " after " + std::to_string(attempts) + " attempt(s)" : std::string()));
    // Works on a copy, so that a change to the list during a join cannot invalidate the iteration.
    const std::vector<std::shared_ptr<Socket>> snapshot = sockets;
    for (const auto& socket : snapshot) {
        JoinNamespace(*socket);
    }
    if (wasReconnecting) {
        EmitAll(EVENT_RECONNECT, nlohmann::json::array({attempts}));
    }
}

void Core::OnSocketMessage(std::string_view message) {
    std::string error;
    auto decoded = codec.DecodeSocket(message, error);
    if (!decoded) {
        LogWarning("packet dropped: " + error);
        EndUnreadableAnswer(message);
        return;
    }
    Packet& packet = decoded->packet;
    Socket* found = Find(packet.nsp);
    if (!found) {
        LogWarning(std::string(ToString(packet.type)) + " for " + packet.nsp +
                   " dropped: namespace not joined");
        return;
    }
    // Find gives a bare pointer; this reference keeps the socket valid through the handlers that
    // run below.
    const std::shared_ptr<Socket> socket = found->shared_from_this();
    const std::uint64_t gen = generation;

    switch (packet.type) {
    case PacketType::Connect: {
        // A CONNECT counts just once for each join: a repeated one finds the socket Connected and
        // is dropped, so the connect event is not fired twice.
        if (socket->status != Socket::Status::Connecting) {
            LogWarning("CONNECT for " + packet.nsp + " dropped: not asked for");
            return;
        }
        socket->status = Socket::Status::Connected;
        const auto sid =
            decoded->payload.is_object() ? decoded->payload.find("sid") : decoded->payload.end();
        // A CONNECT without an object, or without a text sid, still joins the namespace and leaves
        // sid empty.
        socket->sid =
            decoded->payload.is_object() && sid != decoded->payload.end() && sid->is_string()
                ? sid->get<std::string>()
                : std::string();
        LogInfo("joined " + packet.nsp);
        std::vector<Socket::Outgoing> buffered;
        // Swapping empties the socket's buffer before the sends. Emits made while joining leave
        // here, ahead of those that the handlers below make.
        buffered.swap(socket->sendBuffer);
        for (auto& outgoing : buffered) {
            SendFrame(std::move(outgoing.frame));
        }
        std::deque<std::string> early;
        // Events that came before this reply are delivered in their order of arrival, and before
        // the connect event. They were kept as text and are decoded again here.
        early.swap(socket->receiveBuffer);
        for (const auto& text : early) {
            auto again = codec.DecodeSocket(text, error);
            if (again) {
                DeliverEvent(*socket, *again);
            }
            // An event handler may have closed the manager or left the namespace. The remaining
            // early events and the connect event are then dropped.
            if (generation != gen || socket->status != Socket::Status::Connected) {
                return;
            }
        }
        Fire(*socket, EVENT_CONNECT, nlohmann::json::array());
        return;
    }
    case PacketType::Disconnect: {
        if (socket->status == Socket::Status::Idle) {
            LogWarning("DISCONNECT for " + packet.nsp + " dropped: not joined");
            return;
        }
        const bool wasConnected = socket->status == Socket::Status::Connected;
        // Reset before the event, so a disconnect handler sees an idle socket. The earlier status
        // had to be saved because a join that never finished gets no event.
        ResetSocket(*socket);
        LogInfo("the server disconnected " + packet.nsp);
        if (wasConnected) {
            Fire(*socket, EVENT_DISCONNECT, nlohmann::json::array({REASON_SERVER_DISCONNECT}));
        }
        // The generation check skips this when the handler has already closed or reopened the
        // manager. The root socket is idle by now, so ConnectionLost tells the other namespaces
        // and does not fire its disconnect event twice.
        if (packet.nsp == "/" && generation == gen) {
            // The root namespace carries the session; a connection without it serves nothing,
            // so it is made again as after any loss (protocol 4 cannot even ask for "/" again
            // on the same connection).
            ConnectionLost("transport close");
        }
        return;
    }
    case PacketType::Event:
        if (socket->status == Socket::Status::Connecting) {
            // When the buffer is full the newest event is dropped and the older ones stay.
            if (socket->receiveBuffer.size() >= options.maxBufferedEvents) {
                LogWarning("event '" + packet.eventName + "' on " + packet.nsp +
                           " dropped: too many before the connect reply");
                return;
            }
            // Copies the text, because message is a view into the transport's data and the event
            // must outlast this call.
            socket->receiveBuffer.emplace_back(message);
            return;
        }
        if (socket->status != Socket::Status::Connected) {
            LogWarning("event '" + packet.eventName + "' on " + packet.nsp +
                       " dropped: namespace not joined");
            return;
        }
        DeliverEvent(*socket, *decoded);
        return;
    case PacketType::Ack: {
        // The id can be read without a test because DecodeSocket refuses an ACK that has none.
        const auto it = socket->status == Socket::Status::Connected
                            ? socket->pendingAcks.find(*packet.ackId)
                            : socket->pendingAcks.end();
        if (it == socket->pendingAcks.end()) {
            LogWarning("ACK " + std::to_string(*packet.ackId) + " on " + packet.nsp +
                       " dropped: no such request");
            return;
        }
        RunAck(*socket, it, packet, decoded->payload);
        return;
    }
    case PacketType::ConnectError: {
        if (socket->status != Socket::Status::Connecting) {
            LogWarning("CONNECT_ERROR for " + packet.nsp + " dropped: not asked for");
            return;
        }
        LogWarning("the server refused " + packet.nsp);
        ResetSocket(*socket);
        // Keeps JoinNamespace from asking for a refused namespace again on the next connection.
        socket->wanted = false;
        Fire(*socket, EVENT_CONNECT_ERROR, nlohmann::json::array({decoded->payload}));
        return;
    }
    case PacketType::BinaryEvent:
    case PacketType::BinaryAck:
        LogWarning(std::string(ToString(packet.type)) + " on " + packet.nsp +
                   " dropped: binary packets are not supported");
        return;
    }
}

void Core::RunAck(Socket& socket, std::map<std::uint64_t, SocketIOAckCallback>::iterator pending,
                  const Packet& packet, const nlohmann::json& args) {
    // The callback is taken out and its entry erased before it runs. It therefore runs at most
    // once, and may itself change pendingAcks, for example by closing the manager.
    SocketIOAckCallback callback = std::move(pending->second);
    socket.pendingAcks.erase(pending);
    if (!callback) {
        return;
    }
    const std::shared_ptr<Socket> keep = socket.shared_from_this();
    try {
        // An exception is logged here so that it does not unwind through the message handling into
        // the transport.
        callback(socket, packet, args);
    } catch (const std::exception& e) {
        engine::Log::Error("socketio: acknowledgement callback on " + packet.nsp +
                           " threw: " + e.what());
    }
}

// For example 37[oops has a readable head, ACK with id 7, but no valid payload. Request 7 is then
// ended with an empty argument list; a message of any other type is left alone.
void Core::EndUnreadableAnswer(std::string_view message) {
    const auto head = codec.DecodeHead(message);
    if (!head || head->type != PacketType::Ack || !head->ackId) {
        return;
    }
    Socket* socket = Find(head->nsp);
    if (socket == nullptr || socket->status != Socket::Status::Connected) {
        return;
    }
    const auto it = socket->pendingAcks.find(*head->ackId);
    if (it == socket->pendingAcks.end()) {
        return;
    }
    // The caller's reader sees a packet without text, as any unreadable answer, and takes its
    // failure branch instead of waiting for ever.
    LogWarning("ACK " + std::to_string(*head->ackId) + " on " + head->nsp +
               " cannot be read; its callback gets no arguments");
    RunAck(*socket, it, *head, nlohmann::json::array());
}

void Core::DeliverEvent(Socket& socket, DecodedPacket& decoded) {
    const Packet& packet = decoded.packet;
    if (IsReservedEventName(packet.eventName)) {
        LogWarning("event '" + packet.eventName + "' on " + packet.nsp + " dropped: reserved name");
        return;
    }
    if (packet.ackId) {
        // Recorded before the handlers run, so the request is already known when one of them
        // answers it.
        socket.serverAckRequests.insert(*packet.ackId);
    }
    Invoke(socket, packet.eventName, packet, decoded.payload);
}

bool Core::EmitAll(const char* name, const nlohmann::json& args) {
    const std::uint64_t gen = generation;
    // Copied because a handler may ask for a new namespace, which adds to the list. A socket added
    // that way does not get this event.
    const std::vector<std::shared_ptr<Socket>> snapshot = sockets;
    for (const auto& socket : snapshot) {
        Fire(*socket, name, args);
        if (generation != gen) {
            return false;
        }
    }
    return true;
}

// Gives an event made on this side the same form as one from the server: for a lost connection the
// text is ["disconnect","transport close"], while args holds the reason alone.
void Core::Fire(Socket& socket, std::string_view name, const nlohmann::json& args) {
    const auto it = socket.handlers.find(name);
    // Leaves before any JSON is built when nobody listens.
    if (it == socket.handlers.end() || it->second.empty()) {
        return;
    }
    Packet packet;
    packet.type = PacketType::Event;
    packet.nsp = socket.nsp;
    packet.eventName = std::string(name);
    nlohmann::json text = nlohmann::json::array({packet.eventName});
    text.insert(text.end(), args.begin(), args.end());
    // Messages can contain text that came from the server. Invalid UTF-8 is replaced here, where
    // the default setting would throw.
    packet.text = text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Invoke(socket, name, packet, args);
}

void Core::Invoke(Socket& socket, std::string_view name, const Packet& packet,
                  const nlohmann::json& args) {
    const auto it = socket.handlers.find(name);
    if (it == socket.handlers.end()) {
        return;
    }
    // A copy: handlers may add or remove handlers (themselves included) while they run.
    // Held on the stack for the usual one or few handlers of a name.
    std::array<std::shared_ptr<Socket::HandlerEntry>, 4> few;
    std::vector<std::shared_ptr<Socket::HandlerEntry>> many;
    std::span<const std::shared_ptr<Socket::HandlerEntry>> current;
    // Three handlers are copied into the array without an allocation for the list; five go to the
    // vector.
    if (it->second.size() <= few.size()) {
        std::copy(it->second.begin(), it->second.end(), few.begin());
        current = std::span(few.data(), it->second.size());
    } else {
        many.assign(it->second.begin(), it->second.end());
        current = many;
    }
    // Keeps the socket alive even if a handler gives up the last other reference to it.
    const std::shared_ptr<Socket> keep = socket.shared_from_this();
    for (const auto& handler : current) {
        // A handler removed by an earlier one in this same round is still in the copy; the flag
        // keeps it from being called.
        if (!handler->active) {
            continue;
        }
        // The try is inside the loop, so after one handler throws the remaining ones still run.
        try {
            handler->fn(socket, packet, args);
        } catch (const std::exception& e) {
            engine::Log::Error("socketio: handler of '" + std::string(name) + "' on " + socket.nsp +
                               " threw: " + e.what());
        }
    }
}

} // namespace detail
} // namespace socketio
