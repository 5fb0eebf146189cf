#pragma once
// The Engine.IO and Socket.IO packet codec: text frames in, packets out, and back. It holds
// no socket and no state beyond the protocol version, so it is tested on its own and fed
// by the fuzzer. Bad input is reported through the error text, never by a throw.
//
// This header includes the full JSON library: include it from .cpp files only.

#include "net/socketio/Packet.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace socketio {

enum class EnginePacketType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

struct EnginePacket {
    EnginePacketType type = EnginePacketType::Noop;
    // What follows the type character (a view into the frame).
    std::string_view data;
};

// The Engine.IO open packet's payload.
struct OpenInfo {
    std::string sid;
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};
    // 0 when the server sent none (protocol 3 servers).
    std::size_t maxPayload = 0;
};

struct DecodedPacket {
    Packet packet;
    // The parsed payload (null when the packet had none). For events: the arguments, the
    // array without the event name (which is in packet.eventName).
    nlohmann::json payload;
};

class Codec {
public:
    // Deeper JSON than this is refused: the library's writer recurses, and a handler that
    // prints such a value would run out of stack.
    static constexpr int MAX_JSON_DEPTH = 256;

    // engineIoVersion 4 pairs with Socket.IO protocol 5, 3 with protocol 4.
    explicit Codec(int engineIoVersion = 4);

    int EngineIoVersion() const { return engineIoVersion; }
    int SocketIoProtocol() const { return engineIoVersion == 3 ? 4 : 5; }

    static std::optional<EnginePacket> DecodeEngine(std::string_view frame, std::string& error);
    static std::optional<OpenInfo> DecodeOpen(std::string_view data, std::string& error);
    // Decodes the data of an Engine.IO message (the frame without its leading "4").
    std::optional<DecodedPacket> DecodeSocket(std::string_view message, std::string& error) const;
    // Only the head of such a packet (type, namespace, ack id; no text), for a packet whose
    // payload DecodeSocket refused: an answer that came but cannot be read still names the
    // request it ends. Null when even the head is malformed.
    std::optional<Packet> DecodeHead(std::string_view message) const;

    static std::string EncodeEngine(EnginePacketType type, std::string_view data = {});
    // A whole frame: "4" + type + namespace + ack id + JSON text.
    static std::string EncodeSocket(PacketType type, std::string_view nsp,
                                    std::optional<std::uint64_t> ackId, std::string_view json);
    // An event frame from the event name and the arguments' JSON array text ("[...]").
    static std::string EncodeEvent(std::string_view nsp, std::string_view name,
                                   std::string_view argsArrayText,
                                   std::optional<std::uint64_t> ackId);

    // True when the JSON text nests no deeper than MAX_JSON_DEPTH.
    static bool DepthWithinLimit(std::string_view json);

private:
    // Reads type, attachment count, namespace and ack id; offset is where the JSON starts.
    bool ReadHead(std::string_view message, Packet& packet, std::size_t& offset,
                  std::string& error) const;

    int engineIoVersion;
};

} // namespace socketio
