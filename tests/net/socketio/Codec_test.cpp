/*
 * Checks the text form of Engine.IO and Socket.IO packets in both directions. An incoming frame is
 * first split by DecodeEngine into a type and its data, and the data of a message then goes to
 * DecodeSocket, which is why the socket inputs here lack the leading 4. The codec is built with
 * the Engine.IO version, since versions 3 and 4 differ in details such as the form of connect
 * errors. Decoders return an empty result on bad input and describe the problem in the error
 * string.
 */
#include "net/socketio/Codec.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace socketio {
namespace {

TEST(Codec, EncodesTheWireExamples) {
    EXPECT_EQ(Codec::EncodeEvent("/game1", "event", R"([{"a":1}])", 12),
              R"(42/game1,12["event",{"a":1}])");
    // In 4212 the 4 is an Engine.IO message, the 2 an event and 12 the ack id. The default
    // namespace is not written, so the id follows the type directly. The arguments arrive as an
    // array and are joined to the name in a single array.
    EXPECT_EQ(Codec::EncodeEvent("/", "event", "[1,2]", 12), R"(4212["event",1,2])");
    EXPECT_EQ(Codec::EncodeEvent("/", "ping", "[]", std::nullopt), R"(42["ping"])");
    // A named namespace ends with a comma even when nothing follows it, while "/" writes neither
    // name nor comma.
    EXPECT_EQ(Codec::EncodeSocket(PacketType::Connect, "/ns1", std::nullopt, ""), "40/ns1,");
    EXPECT_EQ(Codec::EncodeSocket(PacketType::Connect, "/", std::nullopt, ""), "40");
    EXPECT_EQ(Codec::EncodeSocket(PacketType::Ack, "/", 7, "[]"), "437[]");
    EXPECT_EQ(Codec::EncodeEngine(EnginePacketType::Pong), "3");
    // Event names are JSON strings: quotes and control characters are escaped.
    EXPECT_EQ(Codec::EncodeEvent("/", "a\"b", "[]", std::nullopt), R"(42["a\"b"])");
}

// The ack id is checked up to 18446744073709551615, the largest 64-bit unsigned value. A namespace
// left out of the message is reported as "/", and a packet without an id has an empty optional,
// not zero.
TEST(Codec, DecodesPacketsOfBothProtocols) {
    struct Case {
        int eio;
        std::string message; // after the Engine.IO "4"
        PacketType type;
        std::string nsp;
        std::optional<std::uint64_t> ackId;
        std::string eventName;
        std::string text;
    };
    const std::vector<Case> cases = {
        {4, R"(2/game1,12["event",{"a":1}])", PacketType::Event, "/game1", 12, "event",
         R"(["event",{"a":1}])"},
        {4, R"(212["event",1])", PacketType::Event, "/", 12, "event", R"(["event",1])"},
        {4, R"(2["news","a",2,null])", PacketType::Event, "/", std::nullopt, "news",
         R"(["news","a",2,null])"},
        {4, R"(0{"sid":"abc"})", PacketType::Connect, "/", std::nullopt, "", R"({"sid":"abc"})"},
        {4, "0/ns1,", PacketType::Connect, "/ns1", std::nullopt, "", ""},
        {4, "3/ns1,18446744073709551615[]", PacketType::Ack, "/ns1", 18446744073709551615ull, "",
         "[]"},
        {4, "1/ns1,", PacketType::Disconnect, "/ns1", std::nullopt, "", ""},
        {4, R"(4/nope,{"message":"Invalid namespace"})", PacketType::ConnectError, "/nope",
         std::nullopt, "", R"({"message":"Invalid namespace"})"},
        {4, R"(51-["bin",{"_placeholder":true,"num":0}])", PacketType::BinaryEvent, "/",
         std::nullopt, "bin", R"(["bin",{"_placeholder":true,"num":0}])"},
        // Protocol 4: the namespace's query is not part of its name; errors are strings.
        {3, "0/ns1?token=abc,", PacketType::Connect, "/ns1", std::nullopt, "", ""},
        {3, R"(4/nope,"Invalid namespace")", PacketType::ConnectError, "/nope", std::nullopt, "",
         R"("Invalid namespace")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        const auto decoded = Codec(c.eio).DecodeSocket(c.message, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->packet.type, c.type);
        EXPECT_EQ(decoded->packet.nsp, c.nsp);
        EXPECT_EQ(decoded->packet.ackId, c.ackId);
        EXPECT_EQ(decoded->packet.eventName, c.eventName);
        // Text() gives the payload as it was sent, with the event name still in the array. The
        // payload member checked in the next test has the name removed.
        EXPECT_EQ(decoded->packet.Text(), c.text);
    }
}

// An event without arguments gives an empty array, not null, so a handler can treat both cases
// alike.
TEST(Codec, HandsOnAnEventsArgumentsWithoutItsName) {
    // With the event's own array around it, this makes 256 levels, the deepest nesting that is
    // accepted.
    const std::string deepest = std::string(255, '[') + std::string(255, ']');
    struct Case {
        std::string message;
        std::string name;
        nlohmann::json args;
    };
    const std::vector<Case> cases{
        {R"(2["tick",1,{"a":["b"]},"c"])", "tick", nlohmann::json::parse(R"([1,{"a":["b"]},"c"])")},
        {R"(2/game1,7["only"])", "only", nlohmann::json::array()},
        // The array itself is one level: 255 more reach the limit exactly.
        {"2[\"deep\"," + deepest + "]", "deep", nlohmann::json::array({nlohmann::json::parse(deepest)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 40));
        std::string error;
        const auto decoded = Codec(4).DecodeSocket(c.message, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->packet.eventName, c.name);
        EXPECT_EQ(decoded->payload, c.args);
    }
    std::string error;
    // One more pair of brackets makes 257 levels, and the message is refused with this error.
    EXPECT_FALSE(Codec(4).DecodeSocket("2[\"deep\",[" + deepest + "]]", error));
    EXPECT_EQ(error, "payload nests too deep");
    // The name must be a string in first place. A string further back or inside another value does
    // not count.
    for (const char* unnamed : {R"(2[["tick"],1])", R"(2[1,"tick"])", R"(2[{"tick":1}])"}) {
        EXPECT_FALSE(Codec(4).DecodeSocket(unnamed, error)) << unnamed;
    }
}

// Each refusal must also fill in the error. The string is new for each row, so its text has to
// come from that call.
TEST(Codec, RefusesMalformedPackets) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::vector<std::string> bad = {
        "",
        "9",
        "x[]",
        R"(2{"not":"an array"})",
        "2[]",
        "2[12]",
        R"(2["unterminated")",
        R"(2["trailing"]x)",
        "2[\"bad utf8 \xff\"]",
        "3[]",              // an ack without an id
        R"(3/ns,5{"a":1})", // an ack that is not an array
        "1/ns,[]",          // a disconnect with a payload
        R"(0[1])",          // a connect whose payload is not an object
        "4/nope,",          // a connect error without data
        "4/nope,12",        // protocol 5: neither object nor string
        "2" + std::string("99999999999999999999999") + "[\"e\"]", // ack id overflow
        "5[\"bin\"]",                                             // binary without attachment count
        "2[\"e\"," + deep + "]",
    };
    for (const std::string& message : bad) {
        SCOPED_TRACE(message);
        std::string error;
        EXPECT_FALSE(Codec(4).DecodeSocket(message, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Codec, DecodesTheOpenPacket) {
    std::string error;
    const auto info = Codec::DecodeOpen(
        R"({"sid":"s1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000,"extra":true})",
        error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sid, "s1");
    EXPECT_EQ(info->pingInterval.count(), 25000);
    EXPECT_EQ(info->pingTimeout.count(), 20000);
    EXPECT_EQ(info->maxPayload, 1000000u);

    // A limit past what a size holds stops at 10^15, or at the largest size where sizes are
    // 32 bits wide.
    const std::uint64_t most =
        std::min<std::uint64_t>(1'000'000'000'000'000, std::numeric_limits<std::size_t>::max());
    // The limit may arrive as a floating-point number. Converting 1e300 straight to an integer
    // type is undefined in C++, so it has to be limited before the conversion.
    const struct {
        const char* limit;
        std::uint64_t expected;
    } huge[] = {{"5000000000", std::min<std::uint64_t>(5'000'000'000, most)},
                {"1e15", most},
                {"1e300", most}};
    for (const auto& c : huge) {
        SCOPED_TRACE(c.limit);
        const auto big = Codec::DecodeOpen(
            std::string(R"({"sid":"s3","pingInterval":1,"pingTimeout":2,"maxPayload":)") + c.limit +
                "}",
            error);
        ASSERT_TRUE(big) << error;
        EXPECT_EQ(big->maxPayload, c.expected);
    }

    // A protocol 3 server sends no maxPayload.
    const auto old = Codec::DecodeOpen(R"({"sid":"s2","pingInterval":1,"pingTimeout":2})", error);
    ASSERT_TRUE(old) << error;
    // Zero therefore means that the server named no limit, not that nothing may be sent.
    EXPECT_EQ(old->maxPayload, 0u);

    // The session id must be present and not empty, and the ping interval must be a number above
    // zero. Other than maxPayload, these keys have no fallback.
    for (const char* bad : {"", "[]", R"({"pingInterval":1,"pingTimeout":2})",
                            R"({"sid":"s","pingInterval":"1","pingTimeout":2})",
                            R"({"sid":"s","pingInterval":0,"pingTimeout":2})",
                            R"({"sid":"","pingInterval":1,"pingTimeout":2})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Codec::DecodeOpen(bad, error));
    }
}

// Only the first character belongs to Engine.IO. The rest is handed on unchanged, so 42["x"] gives
// a message whose data is 2["x"], ready for DecodeSocket. An empty frame has no type and is
// refused, as is the unknown type 7.
TEST(Codec, SplitsEngineFrames) {
    std::string error;
    const auto message = Codec::DecodeEngine("42[\"x\"]", error);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, EnginePacketType::Message);
    EXPECT_EQ(message->data, "2[\"x\"]");
    EXPECT_EQ(Codec::DecodeEngine("2", error)->type, EnginePacketType::Ping);
    EXPECT_FALSE(Codec::DecodeEngine("", error));
    EXPECT_FALSE(Codec::DecodeEngine("7", error));
}

} // namespace
} // namespace socketio
