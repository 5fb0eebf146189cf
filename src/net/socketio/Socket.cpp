/*
 * Keeps one namespace's handlers and turns emits and acknowledgements into encoded frames for the
 * core. The core is held weakly, so each use locks it first and copes with its absence. An emit
 * goes straight out once the namespace is joined, waits in sendBuffer while the join is pending on
 * an open connection, and is dropped otherwise.
 */
#include "net/socketio/Socket.h"

#include "engine/Log.h"
#include "net/socketio/Core.h"

namespace socketio {
namespace {

// An array is taken as the argument list, anything else as a single argument: {"a":1} becomes
// [{"a":1}], while [1,2] stays two arguments. To send one array, pass [[1,2]]. Invalid UTF-8 is
// replaced, where dump would otherwise throw.
template <class Json> std::string ArgsText(const Json& args) {
    constexpr auto replace = Json::error_handler_t::replace;
    if (args.is_array()) {
        return args.dump(-1, ' ', false, replace);
    }
    return "[" + args.dump(-1, ' ', false, replace) + "]";
}

} // namespace

Socket::Socket(std::weak_ptr<detail::Core> core, std::string nsp)
    : core(std::move(core)), nsp(std::move(nsp)) {}

Socket::~Socket() = default;

std::string Socket::Address() const {
    const auto owner = core.lock();
    return owner ? owner->address : std::string();
}

void Socket::On(std::string name, EventHandler handler) {
    if (!handler) {
        return;
    }
    auto entry = std::make_shared<HandlerEntry>();
    entry->fn = std::move(handler);
    handlers[std::move(name)].push_back(std::move(entry));
}

void Socket::Off(std::string_view name) {
    const auto it = handlers.find(name);
    if (it == handlers.end()) {
        return;
    }
    // Entries are shared, so code still holding one can see that it was removed after the map lets
    // go of it.
    for (const auto& entry : it->second) {
        entry->active = false;
    }
    handlers.erase(it);
}

bool Socket::Emit(std::string_view name, const nlohmann::json& args, SocketIOAckCallback ack) {
    return EmitText(name, ArgsText(args), std::move(ack));
}

bool Socket::Emit(std::string_view name, const nlohmann::ordered_json& args,
                  SocketIOAckCallback ack) {
    return EmitText(name, ArgsText(args), std::move(ack));
}

bool Socket::EmitText(std::string_view name, std::string argsText, SocketIOAckCallback ack) {
    const auto owner = core.lock();
    const std::string what = "emit '" + std::string(name) + "' on " + nsp;
    if (detail::Core::IsReservedEventName(name)) {
        engine::Log::Error("socketio: " + what + " refused: reserved event name");
        return false;
    }
    const bool connected = status == Status::Connected;
    const bool pending = status == Status::Connecting && owner && owner->IsOpen();
    if (!owner || !(connected || pending)) {
        engine::Log::Warning("socketio: " + what + " dropped: not connected");
        return false;
    }
    // The id is only borrowed until the size check passes: a refused emit with id 5 leaves 5 for
    // the next one and no callback waiting.
    std::optional<std::uint64_t> ackId;
    if (ack) {
        ackId = nextAckId;
    }
    std::string frame = Codec::EncodeEvent(nsp, name, argsText, ackId);
    if (frame.size() > owner->MaxPayload()) {
        engine::Log::Error("socketio: " + what + " refused: " + std::to_string(frame.size()) +
                           " bytes is above the server's limit of " +
                           std::to_string(owner->MaxPayload()));
        return false;
    }
    if (ackId) {
        ++nextAckId;
        pendingAcks.emplace(*ackId, std::move(ack));
    }
    // True means handed over or buffered, not delivered.
    if (connected) {
        owner->SendFrame(std::move(frame));
    } else {
        sendBuffer.push_back(Outgoing{std::move(frame), std::string(name), ackId});
    }
    return true;
}

bool Socket::SendAck(std::uint64_t ackId, const nlohmann::json& args) {
    const auto owner = core.lock();
    const auto it = serverAckRequests.find(ackId);
    if (!owner || status != Status::Connected || it == serverAckRequests.end()) {
        engine::Log::Warning("socketio: acknowledgement " + std::to_string(ackId) + " on " + nsp +
                             " not sent: no such request on this connection");
        return false;
    }
    // Erased before sending, so each request is answered at most once; a second call returns
    // false.
    serverAckRequests.erase(it);
    owner->SendFrame(Codec::EncodeSocket(PacketType::Ack, nsp, ackId, ArgsText(args)));
    return true;
}

void Socket::Connect() {
    wanted = true;
    if (const auto owner = core.lock()) {
        owner->JoinNamespace(*this);
    }
}

// Without a core there is nothing to leave, so the status is reset here.
void Socket::Disconnect() {
    wanted = false;
    if (const auto owner = core.lock()) {
        owner->LeaveNamespace(*this);
    } else {
        status = Status::Idle;
    }
}

} // namespace socketio
