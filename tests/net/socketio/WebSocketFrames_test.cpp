/*
 * Tests both directions of the WebSocket framing and the upgrade handshake, without a network.
 * ServerFrame builds the bytes a server would send; ReadAll pushes them through a FrameReader in
 * chunks and collects what comes out as Seen values, which the tests compare with a list. Client
 * frames go the other way: the test decodes them by hand, so the writer is not checked against the
 * project's own reader. The handshake tests work on plain strings.
 */
#include "net/socketio/WebSocketFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace socketio {
namespace {

using Kind = FrameReader::Kind;

// A server frame: unmasked, with the length in its shortest form unless forced.
std::string ServerFrame(std::uint8_t opcode, std::string_view payload, bool fin = true) {
    std::string frame;
    // The top bit of the first byte marks the final frame and the low four bits hold the opcode: a
    // whole text message starts with 0x81, an unfinished one with 0x01.
    frame.push_back(static_cast<char>((fin ? 0x80 : 0) | opcode));
    const std::size_t n = payload.size();
    if (n < 126) {
        frame.push_back(static_cast<char>(n));
    } else if (n <= 0xFFFF) {
        frame.push_back(126);
        // High byte first; the cast keeps only the low eight bits. A length of 1000 (0x03E8) is
        // written as 126, 0x03, 0xE8.
        frame.push_back(static_cast<char>(n >> 8));
        frame.push_back(static_cast<char>(n));
    } else {
        frame.push_back(127);
        // Eight bytes, high byte first: 70,000 is 0x11170, so five zero bytes are followed by
        // 0x01, 0x11, 0x70.
        for (int i = 7; i >= 0; --i) {
            frame.push_back(static_cast<char>(static_cast<std::uint64_t>(n) >> (8 * i)));
        }
    }
    frame.append(payload);
    return frame;
}

struct Seen {
    Kind kind;
    std::string data;
    int code;
    bool operator==(const Seen&) const = default;
};

// Prints the size in place of the data, so that a failed comparison of 70,000-byte messages stays
// readable.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << static_cast<int>(seen.kind) << ":" << seen.data.size() << " bytes:" << seen.code;
}

// Feeds the bytes in chunks of the given size, as reads would deliver them.
std::vector<Seen> ReadAll(FrameReader& reader, std::string_view bytes, std::size_t chunk) {
    std::vector<Seen> seen;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const std::size_t n = std::min(chunk, bytes.size() - at);
        // Prepare may give more room than asked for. With less, the memcpy below would write past
        // the end, so the feed stops there with a test failure.
        const auto room = reader.Prepare(n);
        if (room.size() < n) {
            ADD_FAILURE() << "Prepare made room for " << room.size() << " of " << n << " bytes";
            return seen;
        }
        std::memcpy(room.data(), bytes.data() + at, n);
        reader.Commit(n);
        // Drained after every commit, because one chunk can complete many frames or none. The data
        // is copied into a string, so the results do not depend on the reader's buffer.
        while (const auto frame = reader.Next()) {
            seen.push_back({frame->kind, std::string(frame->data), frame->code});
        }
    }
    return seen;
}

std::vector<Seen> ReadAll(std::string_view bytes, std::size_t chunk = 64 * 1024,
                          std::size_t maxMessage = 1 << 20) {
    FrameReader reader(maxMessage);
    return ReadAll(reader, bytes, chunk);
}

TEST(FrameReader, ReadsEachLengthFormWhateverTheChunksAre) {
    // The sizes sit at the edges of the length forms: 125 is the largest 7-bit length, 126 the
    // smallest 16-bit one and 0xFFFF the largest, while 70,000 needs the 64-bit form.
    const std::string small(125, 's');
    const std::string medium(126, 'm');
    const std::string large(70'000, 'l');
    const std::string stream = ServerFrame(0x1, "") + ServerFrame(0x1, small) +
                               ServerFrame(0x1, medium) + ServerFrame(0x2, large) +
                               ServerFrame(0x1, std::string(0xFFFF, 'x'));
    const std::vector<Seen> expected{{Kind::Text, "", 0},
                                     {Kind::Text, small, 0},
                                     {Kind::Text, medium, 0},
                                     {Kind::Binary, large, 0},
                                     {Kind::Text, std::string(0xFFFF, 'x'), 0}};
    // One chunk for all, a byte at a time (every frame split), and an odd size.
    for (const std::size_t chunk : {stream.size(), std::size_t{1}, std::size_t{1000}}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(ReadAll(stream, chunk), expected);
    }
}

TEST(FrameReader, ManySmallFramesInOneChunkComeOutInOrder) {
    std::string stream;
    for (int i = 0; i < 5000; ++i) {
        stream += ServerFrame(0x1, "42[\"tick\"," + std::to_string(i) + "]");
    }
    // The whole stream is committed at once: 5000 frames of 13 bytes plus the digits of their
    // numbers, 83,890 bytes in all.
    const auto seen = ReadAll(stream, stream.size());
    ASSERT_EQ(seen.size(), 5000u);
    EXPECT_EQ(seen.front().data, "42[\"tick\",0]");
    EXPECT_EQ(seen.back().data, "42[\"tick\",4999]");
}

TEST(FrameReader, JoinsFragmentsWithControlFramesBetweenThem) {
    const std::string stream = ServerFrame(0x1, "42[\"a", false) + ServerFrame(0x9, "p1") +
                               ServerFrame(0x0, "b\",", false) + ServerFrame(0xA, "") +
                               ServerFrame(0x0, "1]") + ServerFrame(0x2, "x", false) +
                               ServerFrame(0x0, "yz");
    // Control frames come out as they arrive, so the ping and the pong precede the text message
    // that began before them. A joined message takes its kind from its first fragment, as
    // continuations carry opcode 0.
    const std::vector<Seen> expected{{Kind::Ping, "p1", 0},
                                     {Kind::Pong, "", 0},
                                     {Kind::Text, "42[\"ab\",1]", 0},
                                     {Kind::Binary, "xyz", 0}};
    for (const std::size_t chunk : {stream.size(), std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(ReadAll(stream, chunk), expected);
    }
}

TEST(FrameReader, ACloseEndsTheStream) {
    struct Case {
        std::string payload;
        int code;
        std::string reason;
    };
    // A close with an empty payload carries no status, and the reader reports CLOSE_NO_STATUS for
    // it. The text frame sent after each close must not come out.
    for (const auto& c : std::vector<Case>{{"", CLOSE_NO_STATUS, ""},
                                           {ClosePayload(1000), 1000, ""},
                                           {ClosePayload(4001, "bye"), 4001, "bye"}}) {
        SCOPED_TRACE(c.code);
        const auto seen = ReadAll(ServerFrame(0x8, c.payload) + ServerFrame(0x1, "after"));
        EXPECT_EQ(seen, (std::vector<Seen>{{Kind::Close, c.reason, c.code}}));
    }
}

TEST(FrameReader, RefusesMalformedFramesWithTheStatusToCloseWith) {
    const auto masked = [] {
        std::string frame = ServerFrame(0x1, "ab");
        // Sets the mask bit in the length byte. The four bytes added below bring the frame to the
        // 8 that a masked 2-byte payload takes (2 header, 4 key, 2 data), so it is refused for the
        // mask and not left waiting for more.
        frame[1] = static_cast<char>(frame[1] | 0x80);
        return frame + "\x01\x02\x03\x04";
    };
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    // The raw HTTP row fails on its first byte: H is 0x48, and its 0x40 bit is reserved. The
    // explicit string lengths, 9 (2+2+5) and 15 (2+8+5), keep the zero bytes that would otherwise
    // end the literal. In the last row each fragment of 600 bytes fits the limit of 1024, but
    // their sum of 1200 does not.
    const std::vector<Case> cases{
        {"reserved bits (raw HTTP after the upgrade)", "HTTP/1.1 400 Bad Request\r\n\r\n",
         CLOSE_PROTOCOL_ERROR},
        {"masked by the server", masked(), CLOSE_PROTOCOL_ERROR},
        {"unknown opcode", ServerFrame(0x3, "x"), CLOSE_PROTOCOL_ERROR},
        {"unknown control opcode", ServerFrame(0xB, "x"), CLOSE_PROTOCOL_ERROR},
        {"fragmented ping", ServerFrame(0x9, "x", false), CLOSE_PROTOCOL_ERROR},
        {"long ping", ServerFrame(0x9, std::string(126, 'p')), CLOSE_PROTOCOL_ERROR},
        {"continuation first", ServerFrame(0x0, "x"), CLOSE_PROTOCOL_ERROR},
        {"new message inside one", ServerFrame(0x1, "a", false) + ServerFrame(0x1, "b"),
         CLOSE_PROTOCOL_ERROR},
        {"16-bit length for 5 bytes", std::string("\x81\x7E\x00\x05hello", 9),
         CLOSE_PROTOCOL_ERROR},
        {"64-bit length for 5 bytes", std::string("\x81\x7F\0\0\0\0\0\0\0\x05hello", 15),
         CLOSE_PROTOCOL_ERROR},
        {"close of one byte", ServerFrame(0x8, "x"), CLOSE_PROTOCOL_ERROR},
        {"close with status 1005", ServerFrame(0x8, ClosePayload(1005)), CLOSE_PROTOCOL_ERROR},
        {"message over the limit", ServerFrame(0x1, std::string(2000, 'b')), CLOSE_TOO_BIG},
        {"fragments over the limit",
         ServerFrame(0x1, std::string(600, 'b'), false) + ServerFrame(0x0, std::string(600, 'c')),
         CLOSE_TOO_BIG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A valid frame follows each bad one and must not be read: the error is the last thing the
        // reader gives.
        const auto seen = ReadAll(c.bytes + ServerFrame(0x1, "after"), 64 * 1024, 1024);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, Kind::Error);
        EXPECT_EQ(seen[0].code, c.code);
        EXPECT_FALSE(seen[0].data.empty());
    }
}

TEST(FrameReader, GivesBackTheRoomOfALargeMessageOnceRead) {
    FrameReader reader(8 << 20);
    const std::string large(3 << 20, 'l');
    const auto seen = ReadAll(reader, ServerFrame(0x1, large) + ServerFrame(0x1, "small"), 64 * 1024);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].data, large);
    // The message took 3 MB, so a room below 1 MB shows that the buffer did not stay at its
    // largest size.
    EXPECT_LT(reader.Prepare(64 * 1024).size(), std::size_t{1} << 20);
}

TEST(FrameReader, RefusesAnOversizeFrameFromItsHeaderAlone) {
    // A claimed 1 TB frame: refused before any room is made for it.
    FrameReader reader(1 << 20);
    // The eight length bytes hold 1 in the third place, which is 2 to the power 40. Only these ten
    // header bytes are fed, so the refusal cannot rest on any payload.
    const auto seen = ReadAll(reader, std::string("\x82\x7F\0\0\x01\0\0\0\0\0", 10), 10);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, CLOSE_TOO_BIG);
    EXPECT_LT(reader.Prepare(16).size(), std::size_t{1} << 20);
}

// The client's frames, read back by unmasking them by hand.
TEST(ClientFrame, IsMaskedWithTheKeyInEachLengthForm) {
    // 125 and 126, then 0xFFFF and 0x10000, are the last and first sizes on each side of a change
    // of length form.
    for (const std::size_t size : {0, 5, 125, 126, 0xFFFF, 0x10000}) {
        SCOPED_TRACE(size);
        std::string payload(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // As 7 is odd, the pattern repeats only after 256 bytes, so shifted or swapped bytes
            // show up in the comparison.
            payload[i] = static_cast<char>(i * 7);
        }
        std::string frame;
        AppendClientFrame(frame, WebSocketOpcode::Text, payload, 0x11223344);
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(frame[i]); };
        EXPECT_EQ(byte(0), 0x81);
        ASSERT_TRUE(byte(1) & 0x80);
        std::size_t header = 2;
        std::uint64_t length = byte(1) & 0x7F;
        if (length == 126) {
            length = (byte(2) << 8) | byte(3);
            header = 4;
        } else if (length == 127) {
            length = 0;
            for (int i = 2; i < 10; ++i) {
                length = (length << 8) | byte(static_cast<std::size_t>(i));
            }
            header = 10;
        }
        ASSERT_EQ(length, size);
        // The header is followed by four key bytes and the payload: 126 bytes of payload make 4 +
        // 4 + 126 = 134.
        ASSERT_EQ(frame.size(), header + 4 + size);
        // The key goes out high byte first, and its bytes are used in that same order for masking.
        const std::uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
        EXPECT_EQ(std::memcmp(frame.data() + header, key, 4), 0);
        std::string unmasked(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // Masking is an XOR with the key byte at i % 4, so applying it again restores the
            // payload.
            unmasked[i] = static_cast<char>(byte(header + 4 + i) ^ key[i % 4]);
        }
        EXPECT_EQ(unmasked, payload);
    }
}

TEST(Handshake, AnswersTheKeyAsTheProtocolSays) {
    // The example pair of the WebSocket protocol's own text.
    EXPECT_EQ(WebSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const std::string key = NewWebSocketKey();
    // 16 bytes in base64 take 24 characters, padding included.
    EXPECT_EQ(key.size(), 24u);
    EXPECT_NE(key, NewWebSocketKey());
}

TEST(Handshake, AsksForTheUpgrade) {
    EXPECT_EQ(UpgradeRequest("127.0.0.1:3000", "/socket.io/?EIO=4&transport=websocket", "k=="),
              "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: 127.0.0.1:3000\r\n"
              "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: k==\r\n"
              "Sec-WebSocket-Version: 13\r\nUser-Agent: bingo-client\r\n\r\n");
}

TEST(Handshake, ReadsTheServersAnswer) {
    const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
    // Odd but valid on purpose: a lower-case header name, a mixed-case value, a list in Connection
    // and spaces around the accept value.
    const std::string accepted = "HTTP/1.1 101 Switching Protocols\r\nupgrade: WebSocket\r\n"
                                 "Connection: keep-alive, Upgrade\r\n"
                                 "Sec-WebSocket-Accept:  s3pPLMBiTxaQ9kYGzzhZRbK+xOo= \r\n\r\n";
    // The first frame may arrive in the same read as the answer, so size must count the header
    // alone. The "0" is a separate literal because "\x010" would be read as one escape.
    const auto answer = ReadUpgradeAnswer(accepted + "\x81\x01" + "0", key);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->refusal, "");
    EXPECT_EQ(answer->size, accepted.size());
    // Without the last byte the blank line is incomplete: the result is empty, meaning more is
    // needed, which differs from a refusal.
    EXPECT_FALSE(ReadUpgradeAnswer(accepted.substr(0, accepted.size() - 1), key));

    struct Case {
        std::string bytes;
        std::string refusal;
    };
    const std::string ok = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\n";
    const std::string acceptLine = "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n";
    // The last row has no blank line and is refused all the same, so a server that never ends its
    // header cannot keep the client waiting. The extension row has a matching accept value and
    // fails on the extension alone.
    const std::vector<Case> cases{
        {"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n",
         "the server answered 400 Bad Request"},
        {"SSH-2.0-OpenSSH_9.2\r\n\r\n", "the server's answer is not HTTP"},
        {ok + "Sec-WebSocket-Accept: x\r\n\r\n",
         "the server's Sec-WebSocket-Accept does not match the key"},
        {"HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n" + acceptLine + "\r\n",
         "the server's answer is no WebSocket upgrade"},
        {ok + acceptLine + "Sec-WebSocket-Extensions: permessage-deflate\r\n\r\n",
         "the server chose an extension or subprotocol that was not offered"},
        {ok + "no colon here\r\n\r\n", "the server's answer has a malformed header line"},
        {"HTTP/1.1 101 OK\r\n" + std::string(MAX_UPGRADE_ANSWER, 'x'),
         "the server's answer is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const auto refused = ReadUpgradeAnswer(c.bytes, key);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->refusal, c.refusal);
    }
}

} // namespace
} // namespace socketio
