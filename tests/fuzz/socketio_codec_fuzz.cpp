// Feeds arbitrary frames to the Engine.IO and Socket.IO decoders of both protocol versions,
// and checks that whatever decodes survives an encode and a second decode unchanged.

#include "net/socketio/Codec.h"
#include "net/socketio/Url.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckRoundTrip(const socketio::Codec& codec, const socketio::DecodedPacket& decoded) {
    const socketio::Packet& packet = decoded.packet;
    if (packet.type == socketio::PacketType::BinaryEvent ||
        packet.type == socketio::PacketType::BinaryAck) {
        return;
    }
    const std::string frame =
        socketio::Codec::EncodeSocket(packet.type, packet.nsp, packet.ackId, packet.text);
    std::string error;
    const auto again = codec.DecodeSocket(std::string_view(frame).substr(1), error);
    if (!again || again->packet.type != packet.type || again->packet.nsp != packet.nsp ||
        again->packet.ackId != packet.ackId || again->packet.text != packet.text ||
        again->packet.eventName != packet.eventName) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    std::string error;
    for (const int version : {4, 3}) {
        const socketio::Codec codec(version);
        const auto engine = socketio::Codec::DecodeEngine(frame, error);
        if (!engine) {
            continue;
        }
        if (engine->type == socketio::EnginePacketType::Open) {
            (void)socketio::Codec::DecodeOpen(engine->data, error);
        }
        if (engine->type == socketio::EnginePacketType::Message) {
            if (const auto decoded = codec.DecodeSocket(engine->data, error)) {
                // What a handler may do with the arguments: print them.
                (void)decoded->payload.dump(-1, ' ', false,
                                            nlohmann::json::error_handler_t::replace);
                CheckRoundTrip(codec, *decoded);
            } else {
                // A refused answer still names its request by its head.
                (void)codec.DecodeHead(engine->data);
            }
        }
    }
    (void)socketio::MakeEndpoint(frame, 4, {}, error);
    return 0;
}
