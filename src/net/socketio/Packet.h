#pragma once
// One Socket.IO packet as it reached (or left) a namespace socket. Handlers and
// acknowledgement callbacks receive it next to the decoded arguments; its text is what the
// protocol layer reads.

#include <cstdint>
#include <optional>
#include <string>

namespace socketio {

enum class PacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct Packet {
    PacketType type = PacketType::Event;
    // The namespace, "/" for the root socket (never empty, never with a query).
    std::string nsp = "/";
    // Present when the sender asked for an acknowledgement (events) or answers one (acks).
    std::optional<std::uint64_t> ackId;
    // For events: the event name (also the first element of the text).
    std::string eventName;
    // The JSON payload as text: for an event the array with the event name first, for an
    // acknowledgement the array of the reply's arguments, for connect and connect error the
    // server's object. Empty when the packet had no payload.
    std::string text;
    // Number of binary attachments announced by a binary packet (which we refuse).
    int attachments = 0;

    // The JSON array of the packet's arguments as text.
    const std::string& Text() const { return text; }
};

const char* ToString(PacketType type);

} // namespace socketio
