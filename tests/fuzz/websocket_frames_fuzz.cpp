// Feeds an arbitrary byte stream to the WebSocket frame reader in chunks whose sizes the
// input chooses, as the transport does with its reads, and checks what the reader promises:
// no message over the limit, a close status only on Close or Error, nothing after either.

#include "net/socketio/WebSocketFrames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t MAX_MESSAGE = 4096;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes pick the chunk size (1 to 512) and the room asked for each read.
    const std::size_t chunk = 1 + (data[0] | (data[1] & 0x01) << 8);
    const std::size_t minimum = 1 + (data[1] >> 1) * 16;
    data += 2;
    size -= 2;

    socketio::FrameReader reader(MAX_MESSAGE);
    bool over = false;
    std::size_t offset = 0;
    while (offset < size && !over) {
        const auto room = reader.Prepare(minimum);
        if (room.size() < minimum) {
            __builtin_trap();
        }
        const std::size_t count = std::min({chunk, room.size(), size - offset});
        std::memcpy(room.data(), data + offset, count);
        reader.Commit(count);
        offset += count;
        while (const auto frame = reader.Next()) {
            using Kind = socketio::FrameReader::Kind;
            if ((frame->kind == Kind::Text || frame->kind == Kind::Binary) &&
                frame->data.size() > MAX_MESSAGE) {
                __builtin_trap();
            }
            if (frame->kind == Kind::Close || frame->kind == Kind::Error) {
                if (frame->code == 0) {
                    __builtin_trap();
                }
                over = true;
                break;
            }
        }
    }
    if (over && reader.Next()) {
        __builtin_trap();
    }
    return 0;
}
