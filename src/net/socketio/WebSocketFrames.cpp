/*
 * Turns server bytes into messages and control frames, encodes the client's frames, and builds and
 * checks the HTTP upgrade that comes before them. Bytes enter FrameReader through Prepare and
 * Commit, or through Append, and Next cuts frames from the front until it needs more. The
 * upgrade's answer can be read from the same buffer: ReadUpgradeAnswer looks at the held bytes,
 * and its size tells Skip where the frames begin. The key sent in UpgradeRequest must also be
 * given to ReadUpgradeAnswer, which checks the server's proof against it.
 */
#include "net/socketio/WebSocketFrames.h"

#include <algorithm>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <random>

namespace socketio {
namespace {

std::uint8_t Byte(const char* at) {
    return static_cast<std::uint8_t>(*at);
}

// Statuses a peer may put in a close frame; 1005, 1006 and 1015 only ever describe one.
bool SendableCloseCode(int code) {
    // Refuses 1004, 1016 to 2999 and anything outside 1000 to 4999 as well.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) ||
           (code >= 3000 && code <= 4999);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text that is all blanks must leave here, since the length computed below needs a first and a
    // last character.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a comma-separated header value holds the token.
bool HasToken(std::string_view list, std::string_view token) {
    // For "keep-alive, Upgrade" the first round compares "keep-alive" and the second "Upgrade",
    // trimmed and without regard to case. After the last item the list becomes empty and ends the
    // loop.
    while (!list.empty()) {
        const auto comma = list.find(',');
        if (SameLetters(Trim(list.substr(0, comma)), token)) {
            return true;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

// Every three bytes, or part of three, become four characters: 16 bytes give 24 and 20 give 28.
// EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
std::string Base64(const unsigned char* data, int size) {
    std::string out(static_cast<std::size_t>(4 * ((size + 2) / 3)), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, size);
    return out;
}

} // namespace

FrameReader::FrameReader(std::size_t maxMessage) : maxMessage_(maxMessage) {}

// Moves the held bytes to the front and grows the buffer if needed. The span covers all free room,
// so it may be longer than minimum. Both the move and a resize invalidate views into the buffer,
// including those that Next returned.
std::span<char> FrameReader::Prepare(std::size_t minimum) {
    // Room made for one large message is given back once it is read.
    constexpr std::size_t KEEP = 1024 * 1024;
    // The storage can be dropped only when no bytes are held and no announced frame is awaited;
    // otherwise it would be lost or allocated again at once.
    if (begin_ == end_ && needed_ == 0 && buffer_.size() > KEEP && minimum <= KEEP) {
        std::vector<char>().swap(buffer_);
        begin_ = end_ = 0;
    }
    if (begin_ > 0) {
        // What is left is at most one partial frame: cheap to move to the front.
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // needed_ counts from the start of the waiting frame, which is now at offset 0, so it compares
    // directly with a buffer size.
    const std::size_t size = std::max(end_ + minimum, needed_);
    if (buffer_.size() < size) {
        buffer_.resize(size);
    }
    return {buffer_.data() + end_, buffer_.size() - end_};
}

// The clamp keeps end_ inside the buffer even if count exceeds the room that Prepare gave.
void FrameReader::Commit(std::size_t count) {
    end_ = std::min(end_ + count, buffer_.size());
}

void FrameReader::Skip(std::size_t count) {
    begin_ += std::min(count, end_ - begin_);
}

void FrameReader::Append(std::string_view bytes) {
    const auto room = Prepare(bytes.size());
    std::memcpy(room.data(), bytes.data(), bytes.size());
    Commit(bytes.size());
}

// Ends the stream: with over_ set, later calls of Next return nothing. The frame keeps only a view
// of what, so callers pass string literals, which outlive it.
std::optional<FrameReader::Frame> FrameReader::Fail(int code, std::string_view what) {
    over_ = true;
    return Frame{Kind::Error, what, code};
}

// Reads the front frame's header afresh on each call and moves begin_ only once the whole frame is
// held, so returning early for lack of bytes loses nothing. A fragment that does not finish its
// message is stored and the loop goes on to the next frame.
std::optional<FrameReader::Frame> FrameReader::Next() {
    while (!over_) {
        const std::size_t held = end_ - begin_;
        if (held < 2) {
            return std::nullopt;
        }
        const char* p = buffer_.data() + begin_;
        const std::uint8_t b0 = Byte(p);
        const std::uint8_t b1 = Byte(p + 1);
        const bool fin = (b0 & 0x80) != 0;
        const auto opcode = static_cast<WebSocketOpcode>(b0 & 0x0F);
        if ((b0 & 0x70) != 0) {
            return Fail(CLOSE_PROTOCOL_ERROR, "frame with reserved bits set");
        }
        if ((b1 & 0x80) != 0) {
            return Fail(CLOSE_PROTOCOL_ERROR, "masked frame from the server");
        }
        std::size_t header = 2;
        std::uint64_t length = b1 & 0x7F;
        if (length == 126) {
            if (held < 4) {
                return std::nullopt;
            }
            // The length is in network byte order: bytes 01 2C mean 300. Values below 126 belong
            // in the second header byte and are refused here.
            length = (std::uint64_t{Byte(p + 2)} << 8) | Byte(p + 3);
            header = 4;
            if (length < 126) {
                return Fail(CLOSE_PROTOCOL_ERROR, "frame length not in its shortest form");
            }
        } else if (length == 127) {
            if (held < 10) {
                return std::nullopt;
            }
            length = 0;
            for (int i = 2; i < 10; ++i) {
                length = (length << 8) | Byte(p + i);
            }
            header = 10;
            // The 64-bit form is valid only above 65535, and the protocol requires its top bit to
            // be zero.
            if (length <= 0xFFFF || (length >> 63) != 0) {
                return Fail(CLOSE_PROTOCOL_ERROR, "frame length not in its shortest form");
            }
        }

        // Opcodes with bit 8 set are control frames. They may arrive between the fragments of a
        // message, so they leave inMessage_ and message_ alone.
        const bool control = (b0 & 0x08) != 0;
        if (control) {
            if (opcode != WebSocketOpcode::Close && opcode != WebSocketOpcode::Ping &&
                opcode != WebSocketOpcode::Pong) {
                return Fail(CLOSE_PROTOCOL_ERROR, "unknown control frame");
            }
            if (!fin) {
                return Fail(CLOSE_PROTOCOL_ERROR, "fragmented control frame");
            }
            if (length > 125) {
                return Fail(CLOSE_PROTOCOL_ERROR, "control frame longer than 125 bytes");
            }
        } else {
            if (opcode != WebSocketOpcode::Continuation && opcode != WebSocketOpcode::Text &&
                opcode != WebSocketOpcode::Binary) {
                return Fail(CLOSE_PROTOCOL_ERROR, "unknown data frame");
            }
            if (opcode == WebSocketOpcode::Continuation && !inMessage_) {
                return Fail(CLOSE_PROTOCOL_ERROR, "continuation frame without a message");
            }
            if (opcode != WebSocketOpcode::Continuation && inMessage_) {
                return Fail(CLOSE_PROTOCOL_ERROR, "new message inside a fragmented one");
            }
            // Checked from the header alone, before the payload arrives, so needed_ never makes
            // Prepare allocate for an oversized message. Fragments count together: with a limit of
            // 100, 60 bytes followed by 50 are refused.
            const std::uint64_t joined = inMessage_ ? message_.size() : 0;
            if (length > maxMessage_ || joined + length > maxMessage_) {
                return Fail(CLOSE_TOO_BIG, "message too big");
            }
        }

        // The length checks above ensure held is at least header, so the subtraction cannot wrap.
        // A 70000-byte payload sets needed_ to 70010, and the next Prepare makes room for the
        // whole frame.
        if (held - header < length) {
            needed_ = header + static_cast<std::size_t>(length);
            return std::nullopt;
        }
        needed_ = 0;
        const std::string_view payload(p + header, static_cast<std::size_t>(length));
        begin_ += header + static_cast<std::size_t>(length);
        // Only the offsets are reset. The bytes stay in place, so payload remains readable, and
        // the next Prepare has nothing to move.
        if (begin_ == end_) {
            begin_ = end_ = 0;
        }

        switch (opcode) {
        case WebSocketOpcode::Ping:
            return Frame{Kind::Ping, payload, 0};
        case WebSocketOpcode::Pong:
            return Frame{Kind::Pong, payload, 0};
        case WebSocketOpcode::Close: {
            if (payload.size() == 1) {
                return Fail(CLOSE_PROTOCOL_ERROR, "close frame of one byte");
            }
            int code = CLOSE_NO_STATUS;
            // The first two bytes are the status, high byte first: 03 E8 is 1000. The rest is the
            // reason. An empty payload is allowed and reports CLOSE_NO_STATUS.
            if (payload.size() >= 2) {
                code = (Byte(payload.data()) << 8) | Byte(payload.data() + 1);
                if (!SendableCloseCode(code)) {
                    return Fail(CLOSE_PROTOCOL_ERROR, "close frame with an invalid status");
                }
            }
            over_ = true;
            return Frame{Kind::Close, payload.size() >= 2 ? payload.substr(2) : payload, code};
        }
        default:
            break;
        }
        if (!inMessage_) {
            const Kind kind = opcode == WebSocketOpcode::Binary ? Kind::Binary : Kind::Text;
            // An unfragmented message is handed out as a view into the buffer, without a copy.
            if (fin) {
                return Frame{kind, payload, 0};
            }
            inMessage_ = true;
            messageBinary_ = kind == Kind::Binary;
            // A fragment must be copied, because its bytes in the buffer may be moved or
            // overwritten before the last one arrives.
            message_.assign(payload);
            continue;
        }
        message_.append(payload);
        if (fin) {
            inMessage_ = false;
            return Frame{messageBinary_ ? Kind::Binary : Kind::Text, message_, 0};
        }
    }
    return std::nullopt;
}

// Grows out once and writes header, mask and masked payload behind what it already holds, so
// several frames can be gathered for one write. The payload must not be a view into out, since the
// resize may move its storage.
void AppendClientFrame(std::string& out, WebSocketOpcode opcode, std::string_view payload,
                       std::uint32_t maskKey) {
    const std::size_t length = payload.size();
    const std::size_t start = out.size();
    // Picks the shortest length form, as the protocol demands. A payload of 300 bytes takes a
    // 4-byte header, 4 mask bytes and the payload, 308 bytes in all.
    const std::size_t header = length < 126 ? 2 : length <= 0xFFFF ? 4 : 10;
    out.resize(start + header + 4 + length);
    auto* at = reinterpret_cast<unsigned char*>(out.data() + start);
    at[0] = static_cast<unsigned char>(0x80 | static_cast<std::uint8_t>(opcode));
    if (header == 2) {
        at[1] = static_cast<unsigned char>(0x80 | length);
    } else if (header == 4) {
        at[1] = 0x80 | 126;
        at[2] = static_cast<unsigned char>(length >> 8);
        at[3] = static_cast<unsigned char>(length);
    } else {
        at[1] = 0x80 | 127;
        for (int i = 0; i < 8; ++i) {
            at[2 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(length) >> (56 - 8 * i));
        }
    }
    unsigned char mask[4];
    for (int i = 0; i < 4; ++i) {
        // The key goes out high byte first, and the same four bytes mask the payload in turn. XOR
        // is its own inverse, so the server unmasks with the mask it reads from the frame.
        mask[i] = static_cast<unsigned char>(maskKey >> (24 - 8 * i));
    }
    std::memcpy(at + header, mask, 4);
    unsigned char* body = at + header + 4;
    for (std::size_t i = 0; i < length; ++i) {
        body[i] = static_cast<unsigned char>(payload[i]) ^ mask[i & 3];
    }
}

std::string ClosePayload(int code, std::string_view reason) {
    std::string payload;
    payload.push_back(static_cast<char>((code >> 8) & 0xFF));
    payload.push_back(static_cast<char>(code & 0xFF));
    // A control frame holds at most 125 bytes, and the status takes two of them, so a longer
    // reason is cut.
    payload.append(reason.substr(0, 123));
    return payload;
}

std::string WebSocketAccept(std::string_view key) {
    std::string text(key);
    // This constant is fixed by the WebSocket standard. The server hashes the same text, so
    // changing it would make every upgrade fail the comparison.
    text += "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Base64(digest, SHA_DIGEST_LENGTH);
}

std::string NewWebSocketKey() {
    unsigned char nonce[16];
    if (RAND_bytes(nonce, sizeof nonce) != 1) {
        std::random_device device;
        for (auto& b : nonce) {
            b = static_cast<unsigned char>(device());
        }
    }
    return Base64(nonce, sizeof nonce);
}

// Each key is used once, and the pool is refilled after 256. used_ starts at 256, so the first
// call fills the pool before reading it. The pool and its index are not locked, so calls on one
// object must not overlap.
std::uint32_t MaskKeys::Next() {
    constexpr std::size_t count = sizeof pool_ / sizeof pool_[0];
    if (used_ == count) {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(pool_), sizeof pool_) != 1) {
            std::random_device device;
            for (auto& key : pool_) {
                key = device();
            }
        }
        used_ = 0;
    }
    return pool_[used_++];
}

// The arguments are inserted as they are, so they must hold no line breaks. The empty line at the
// end completes the request, which has no body.
std::string UpgradeRequest(std::string_view host, std::string_view target, std::string_view key) {
    std::string request;
    request.reserve(200 + host.size() + target.size());
    request.append("GET ").append(target).append(" HTTP/1.1\r\nHost: ").append(host);
    request.append("\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ");
    request.append(key);
    request.append("\r\nSec-WebSocket-Version: 13\r\nUser-Agent: bingo-client\r\n\r\n");
    return request;
}

std::optional<UpgradeAnswer> ReadUpgradeAnswer(std::string_view bytes, std::string_view key) {
    const auto end = bytes.find("\r\n\r\n");
    // Covers both a missing blank line and one that lies beyond the limit. In the second case
    // bytes is itself longer than the limit, so the answer is refused rather than waited for.
    if (end == std::string_view::npos || end + 4 > MAX_UPGRADE_ANSWER) {
        if (bytes.size() < MAX_UPGRADE_ANSWER) {
            return std::nullopt;
        }
        return UpgradeAnswer{bytes.size(), "the server's answer is too long"};
    }
    UpgradeAnswer answer{end + 4, {}};
    // Keeps the line break of the last header and drops the blank line. Every line in head
    // therefore ends in a line break, and the searches for one below always succeed.
    std::string_view head = bytes.substr(0, end + 2);
    const auto lineEnd = head.find("\r\n");
    const std::string_view status = head.substr(0, lineEnd);
    head.remove_prefix(lineEnd + 2);
    // "HTTP/1.1 101 Switching Protocols"
    if (status.size() < 12 || !status.starts_with("HTTP/1.") || status[8] != ' ' ||
        status.substr(9, 3).find_first_not_of("0123456789") != std::string_view::npos) {
        answer.refusal = "the server's answer is not HTTP";
        return answer;
    }
    // Any other status is reported with its text, for example "the server answered 404 Not Found".
    // Its size covers the header only, not a body.
    if (status.substr(9, 3) != "101") {
        answer.refusal = "the server answered " + std::string(Trim(status.substr(9)));
        return answer;
    }
    std::string_view upgrade;
    std::string_view connection;
    std::string_view accept;
    bool chose = false;
    while (!head.empty()) {
        const auto next = head.find("\r\n");
        const std::string_view line = head.substr(0, next);
        head.remove_prefix(next + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            answer.refusal = "the server's answer has a malformed header line";
            return answer;
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (SameLetters(name, "upgrade")) {
            upgrade = value;
        } else if (SameLetters(name, "connection")) {
            connection = value;
        } else if (SameLetters(name, "sec-websocket-accept")) {
            accept = value;
        } else if (SameLetters(name, "sec-websocket-extensions") ||
                   SameLetters(name, "sec-websocket-protocol")) {
            chose = true;
        }
    }
    // The Connection header may list several tokens, while Upgrade must be exactly websocket, in
    // any case. A missing header leaves its view empty and fails here or at the accept check,
    // which compares case-sensitively because base64 is.
    if (!SameLetters(upgrade, "websocket") || !HasToken(connection, "upgrade")) {
        answer.refusal = "the server's answer is no WebSocket upgrade";
    } else if (accept != WebSocketAccept(key)) {
        answer.refusal = "the server's Sec-WebSocket-Accept does not match the key";
    } else if (chose) {
        // Nothing was offered, so nothing may be chosen: a compressed frame would be misread.
        answer.refusal = "the server chose an extension or subprotocol that was not offered";
    }
    return answer;
}

} // namespace socketio
