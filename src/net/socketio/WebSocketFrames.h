#pragma once
// WebSocket frames as a client meets them: the server's frames cut out of a byte stream
// that is read in large chunks (one chunk may hold many frames, or part of one), and the
// client's own frames, masked. It holds no socket: the transport reads bytes into the
// reader and writes what the encoder makes, so the framing is tested without a network.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace socketio {

enum class WebSocketOpcode : std::uint8_t {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

// Close statuses the client sends.
inline constexpr int CLOSE_NORMAL = 1000;
inline constexpr int CLOSE_PROTOCOL_ERROR = 1002;
inline constexpr int CLOSE_TOO_BIG = 1009;
// Reported (never sent) when a close frame carries no status.
inline constexpr int CLOSE_NO_STATUS = 1005;

class FrameReader {
public:
    enum class Kind { Text, Binary, Ping, Pong, Close, Error };

    struct Frame {
        Kind kind = Kind::Error;
        // The whole message (fragments joined), the ping or pong payload, the close reason,
        // or what is wrong for Error.
        std::string_view data;
        // Close: the peer's status (CLOSE_NO_STATUS without one). Error: the status to
        // close with.
        int code = 0;
    };

    // A message (all its fragments together) longer than maxMessage is an Error.
    explicit FrameReader(std::size_t maxMessage);

    // Room for at least minimum more bytes after those held; read into it, then Commit
    // how many arrived. A frame longer than minimum gets room for all of it.
    std::span<char> Prepare(std::size_t minimum);
    void Commit(std::size_t count);
    // Copies bytes in (what was read past the upgrade's response).
    void Append(std::string_view bytes);

    // The next complete frame, or nothing until more bytes arrive. After a Close or an
    // Error the stream is over and nothing more comes. The views stay valid until the next
    // call of Next, Prepare or Append.
    std::optional<Frame> Next();

    // The bytes held that no returned frame has used yet, and dropping the first of them
    // (the upgrade's answer is read through the same buffer).
    std::string_view Held() const { return {buffer_.data() + begin_, end_ - begin_}; }
    void Skip(std::size_t count);

private:
    std::optional<Frame> Fail(int code, std::string_view what);

    std::size_t maxMessage_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    // Header and payload of the frame in front, once its header was read and it is longer
    // than what is held.
    std::size_t needed_ = 0;
    // A fragmented message being joined.
    bool inMessage_ = false;
    bool messageBinary_ = false;
    std::string message_;
    bool over_ = false;
};

// Appends one client frame (final, masked with maskKey, as every client frame must be).
void AppendClientFrame(std::string& out, WebSocketOpcode opcode, std::string_view payload,
                       std::uint32_t maskKey);
// The payload of a close frame with a status.
std::string ClosePayload(int code, std::string_view reason = {});

// The upgrade's Sec-WebSocket-Accept value that answers a Sec-WebSocket-Key.
std::string WebSocketAccept(std::string_view key);
// A fresh Sec-WebSocket-Key: 16 random bytes in base64.
std::string NewWebSocketKey();

// The HTTP request that asks for the upgrade; host is the Host header's value.
std::string UpgradeRequest(std::string_view host, std::string_view target, std::string_view key);

// The server's answer to the upgrade, once its header is complete.
struct UpgradeAnswer {
    // Bytes of the header, the blank line included; frames may follow them.
    std::size_t size = 0;
    // What is wrong with it; empty when the server accepted the upgrade.
    std::string refusal;
};
inline constexpr std::size_t MAX_UPGRADE_ANSWER = 16 * 1024;
// Nothing while the header is incomplete (and shorter than MAX_UPGRADE_ANSWER).
std::optional<UpgradeAnswer> ReadUpgradeAnswer(std::string_view bytes, std::string_view key);

// Masking keys from the system's random source, drawn in batches.
class MaskKeys {
public:
    std::uint32_t Next();

private:
    std::uint32_t pool_[256] = {};
    std::size_t used_ = 256;
};

} // namespace socketio
