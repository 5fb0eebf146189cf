/*
 * Turns Engine.IO and Socket.IO text frames into packets and builds frames from packets. An
 * incoming frame is peeled in layers: DecodeEngine takes off the engine type, then DecodeOpen
 * reads the handshake, or DecodeSocket reads the head and hands the rest to a SAX builder. That
 * builder checks the nesting and lifts out an event's name while it parses, so the value is walked
 * once. DecodeHead reuses the head reader for a message whose payload was refused. Encoding joins
 * the same fields in the order in which the head reader expects them.
 */
#include "net/socketio/Codec.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace socketio {
namespace {

// A plain range check, because std::isdigit is undefined for negative char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a non-negative integer of milliseconds from an open packet field.
std::optional<std::chrono::milliseconds> ReadMillis(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    // A missing key and a value of another type are treated alike, so a number sent as a string
    // such as "25000" is refused too.
    if (it == object.end() || !it->is_number()) {
        return std::nullopt;
    }
    // Reading as double accepts whole and fractional numbers alike; the cast at the end cuts the
    // fraction, so 25000.9 gives 25000 ms.
    const double value = it->get<double>();
    // A day is far beyond any real heartbeat; larger values would overflow the timers.
    if (!(value > 0) || value > 86'400'000.0) {
        // The negated comparison also catches NaN, along with zero and negatives. Exactly
        // 86,400,000 still passes.
        return std::nullopt;
    }
    return std::chrono::milliseconds(static_cast<std::int64_t>(value));
}

// Builds the value as the library's own parser does, in the same single pass refusing
// nesting deeper than the limit; for an event it takes the array's leading name out, so the
// arguments need no shifting afterwards.
class PayloadBuilder {
public:
    using Json = nlohmann::json;

    // The false turns exceptions off in the library's builder, so a syntax error ends the parse
    // with false instead of a throw. A null eventName means that nothing is taken out of the
    // array.
    PayloadBuilder(Json& result, std::string* eventName)
        : dom_(result, false), eventName_(eventName) {}

    // Tells a refusal for depth from a syntax error; sax_parse returns false for both.
    bool TooDeep() const { return tooDeep_; }
    // For an event: whether the array began with a string (now in eventName).
    bool HasName() const { return hasName_; }

    bool null() { return Element() && dom_.null(); }
    bool boolean(bool value) { return Element() && dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return Element() && dom_.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Element() && dom_.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Element() && dom_.number_float(value, text);
    }
    bool string(Json::string_t& value) {
        // The first element of the root array goes to eventName and never reaches the value:
        // ["chat",1,2] gives the name chat and the payload [1,2]. With [1,"chat"] the number has
        // already raised elements_, so the later string stays an argument and hasName_ stays
        // false.
        if (eventName_ && depth_ == 1 && rootIsArray_ && elements_ == 0) {
            ++elements_;
            *eventName_ = std::move(value);
            hasName_ = true;
            return true;
        }
        return Element() && dom_.string(value);
    }
    bool binary(Json::binary_t& value) { return Element() && dom_.binary(value); }
    // Element must run before Enter, while depth_ is still that of the parent. Otherwise the
    // object in [{},"x"] would go uncounted and "x" would be taken for the event's name.
    bool start_object(std::size_t size) { return Element() && Enter() && dom_.start_object(size); }
    bool key(Json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) {
        // Set for the outermost array alone. Under a root object it stays false, so the strings in
        // {"a":"b"}, also at depth 1, are left in place.
        if (depth_ == 0) {
            rootIsArray_ = true;
        }
        return Element() && Enter() && dom_.start_array(size);
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return dom_.parse_error(position, token, error);
    }

private:
    // Counts the elements of the root array (the first one is the event's name).
    bool Element() {
        // Returns true in every case so that it can lead the && chains above; values nested deeper
        // than the root array are not counted.
        if (depth_ == 1 && rootIsArray_) {
            ++elements_;
        }
        return true;
    }
    bool Enter() {
        // 256 open containers pass and the 257th is refused. Returning false makes the parser stop
        // there, so the rest of a deeply nested text is never built.
        if (++depth_ > Codec::MAX_JSON_DEPTH) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::string* eventName_;
    // How many arrays and objects are open at this point of the parse; 0 means the root value has
    // not begun or has ended.
    int depth_ = 0;
    bool rootIsArray_ = false;
    std::size_t elements_ = 0;
    bool hasName_ = false;
    bool tooDeep_ = false;
};

enum class Parsed { Ok, Invalid, TooDeep };

// The whole text must be one JSON value: empty text or anything after the value is Invalid. When
// the parse fails late, eventName may already have been written, so callers must not use it unless
// the result is Ok.
Parsed ParsePayload(std::string_view text, nlohmann::json& result, std::string* eventName,
                    bool* hasName) {
    PayloadBuilder builder(result, eventName);
    const bool ok = nlohmann::json::sax_parse(text, &builder);
    if (hasName) {
        *hasName = builder.HasName();
    }
    if (ok) {
        return Parsed::Ok;
    }
    // Throws away the half-built value, so a failed parse leaves null behind.
    result = nlohmann::json();
    return builder.TooDeep() ? Parsed::TooDeep : Parsed::Invalid;
}

} // namespace

const char* ToString(PacketType type) {
    switch (type) {
    case PacketType::Connect:
        return "CONNECT";
    case PacketType::Disconnect:
        return "DISCONNECT";
    case PacketType::Event:
        return "EVENT";
    case PacketType::Ack:
        return "ACK";
    case PacketType::ConnectError:
        return "CONNECT_ERROR";
    case PacketType::BinaryEvent:
        return "BINARY_EVENT";
    case PacketType::BinaryAck:
        return "BINARY_ACK";
    }
    return "UNKNOWN";
}

// Anything other than 3 becomes 4, so the two version getters cannot disagree. In the initialiser
// the inner name is the parameter, not the member.
Codec::Codec(int engineIoVersion) : engineIoVersion(engineIoVersion == 3 ? 3 : 4) {}

std::optional<EnginePacket> Codec::DecodeEngine(std::string_view frame, std::string& error) {
    if (frame.empty()) {
        error = "empty frame";
        return std::nullopt;
    }
    const char c = frame.front();
    // The enumerators are the characters '0' to '6' themselves, so this range check is what makes
    // the cast below yield a named type.
    if (c < '0' || c > '6') {
        error = "unknown Engine.IO packet type";
        return std::nullopt;
    }
    return EnginePacket{static_cast<EnginePacketType>(c), frame.substr(1)};
}

std::optional<OpenInfo> Codec::DecodeOpen(std::string_view data, std::string& error) {
    nlohmann::json object;
    const Parsed parsed = ParsePayload(data, object, nullptr, nullptr);
    if (parsed == Parsed::TooDeep) {
        error = "open packet nests too deep";
        return std::nullopt;
    }
    if (parsed != Parsed::Ok || !object.is_object()) {
        error = "open packet is not a JSON object";
        return std::nullopt;
    }
    OpenInfo info;
    const auto sid = object.find("sid");
    // is_string has to come before get_ref, which throws when the value is of another type.
    if (sid == object.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        error = "open packet without sid";
        return std::nullopt;
    }
    info.sid = sid->get<std::string>();
    const auto interval = ReadMillis(object, "pingInterval");
    const auto timeout = ReadMillis(object, "pingTimeout");
    if (!interval || !timeout) {
        error = "open packet without valid pingInterval and pingTimeout";
        return std::nullopt;
    }
    info.pingInterval = *interval;
    info.pingTimeout = *timeout;
    const auto maxPayload = object.find("maxPayload");
    // This field is optional: when it is missing, not a number or below 1, maxPayload stays 0 and
    // the open packet is still accepted.
    if (maxPayload != object.end() && maxPayload->is_number() && maxPayload->get<double>() >= 1) {
        // Huge limits stop at 10^15 bytes, or at what a size can hold where it is 32 bits wide:
        // either is no limit in practice.
        constexpr std::uint64_t MOST = std::min<std::uint64_t>(
            1'000'000'000'000'000, std::numeric_limits<std::size_t>::max());
        // The comparison is made in double before the cast, because converting a double that does
        // not fit the integer type is undefined. With a 64-bit size, 1e20 becomes 10^15 and
        // 1000000 stays as it is.
        const double value = maxPayload->get<double>();
        info.maxPayload = value >= static_cast<double>(MOST) ? static_cast<std::size_t>(MOST)
                                                             : static_cast<std::size_t>(value);
    }
    return info;
}

// The fields are optional and known by their first character, so they must be read in this order.
// For 2/chat,7["a"] the type is 2, the namespace /chat, the id 7 and the offset 8. On failure the
// packet may be partly filled.
bool Codec::ReadHead(std::string_view message, Packet& packet, std::size_t& offset,
                     std::string& error) const {
    if (message.empty()) {
        error = "empty Socket.IO packet";
        return false;
    }
    const char typeChar = message.front();
    if (typeChar < '0' || typeChar > '6') {
        error = "unknown Socket.IO packet type";
        return false;
    }
    packet.type = static_cast<PacketType>(typeChar - '0');
    std::size_t i = 1;

    if (packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck) {
        const std::size_t start = i;
        while (i < message.size() && IsDigit(message[i])) {
            ++i;
        }
        // At least one digit and a dash are required. The limit of six digits keeps std::stoi from
        // throwing for range, as 999999 fits an int.
        if (i == start || i >= message.size() || message[i] != '-' || i - start > 6) {
            error = "binary packet without attachment count";
            return false;
        }
        packet.attachments = std::stoi(std::string(message.substr(start, i - start)));
        ++i;
    }

    if (i < message.size() && message[i] == '/') {
        // Without a comma the name runs to the end of the message: 0/chat gives /chat and leaves
        // no payload.
        const std::size_t comma = message.find(',', i);
        const std::size_t end = comma == std::string_view::npos ? message.size() : comma;
        std::string_view nsp = message.substr(i, end - i);
        // Protocol 4 carries the namespace's query inside the name; it is not part of it.
        if (SocketIoProtocol() == 4) {
            // With no '?' find returns npos and the whole name is kept; /chat?a=1 becomes /chat.
            nsp = nsp.substr(0, nsp.find('?'));
        }
        packet.nsp = std::string(nsp);
        i = comma == std::string_view::npos ? message.size() : comma + 1;
    }

    if (i < message.size() && IsDigit(message[i])) {
        std::uint64_t id = 0;
        while (i < message.size() && IsDigit(message[i])) {
            const std::uint64_t digit = static_cast<std::uint64_t>(message[i] - '0');
            // Tests for overflow before multiplying. The largest id is 18446744073709551615: with
            // 1844674407370955161 read so far, a next digit of 5 passes and a 6 is refused.
            if (id > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                error = "acknowledgement id out of range";
                return false;
            }
            id = id * 10 + digit;
            ++i;
        }
        packet.ackId = id;
    }
    offset = i;
    return true;
}

// The reason for a failure is dropped here, since the caller has already reported why the full
// decode was refused.
std::optional<Packet> Codec::DecodeHead(std::string_view message) const {
    Packet packet;
    std::size_t offset = 0;
    std::string error;
    if (!ReadHead(message, packet, offset, error)) {
        return std::nullopt;
    }
    return packet;
}

std::optional<DecodedPacket> Codec::DecodeSocket(std::string_view message,
                                                 std::string& error) const {
    DecodedPacket result;
    Packet& packet = result.packet;
    std::size_t i = 0;
    if (!ReadHead(message, packet, i, error)) {
        return std::nullopt;
    }

    const std::string_view json = message.substr(i);
    const bool event = packet.type == PacketType::Event || packet.type == PacketType::BinaryEvent;
    bool hasName = false;
    if (!json.empty()) {
        const Parsed parsed = ParsePayload(json, result.payload,
                                           event ? &packet.eventName : nullptr, &hasName);
        if (parsed == Parsed::TooDeep) {
            error = "payload nests too deep";
            return std::nullopt;
        }
        if (parsed != Parsed::Ok) {
            error = "payload is not valid JSON";
            return std::nullopt;
        }
        // Keeps the JSON as it was received, so for an event it still includes the name that was
        // taken out of the payload.
        packet.text = std::string(json);
    }
    const nlohmann::json& payload = result.payload;
    const bool hasPayload = !json.empty();

    switch (packet.type) {
    case PacketType::Connect:
        if (hasPayload && !payload.is_object()) {
            error = "CONNECT payload is not an object";
            return std::nullopt;
        }
        break;
    case PacketType::Disconnect:
        if (hasPayload) {
            error = "DISCONNECT with a payload";
            return std::nullopt;
        }
        break;
    case PacketType::Event:
    case PacketType::BinaryEvent:
        // An event without any payload ends here as well, because its payload is still null.
        if (!payload.is_array() || !hasName) {
            error = "EVENT payload is not an array starting with the event name";
            return std::nullopt;
        }
        break;
    case PacketType::Ack:
    case PacketType::BinaryAck:
        // An answer without arguments must still carry []; a missing payload is null and is
        // refused.
        if (!payload.is_array()) {
            error = "ACK payload is not an array";
            return std::nullopt;
        }
        if (!packet.ackId) {
            error = "ACK without an id";
            return std::nullopt;
        }
        break;
    case PacketType::ConnectError:
        // Protocol 5 takes an object or a string here, while protocol 4 takes any JSON value as
        // long as there is one.
        if (!hasPayload ||
            (SocketIoProtocol() == 5 && !payload.is_object() && !payload.is_string())) {
            error = "CONNECT_ERROR payload is neither an object nor a string";
            return std::nullopt;
        }
        break;
    }
    return result;
}

std::string Codec::EncodeEngine(EnginePacketType type, std::string_view data) {
    std::string frame;
    frame.reserve(1 + data.size());
    frame.push_back(static_cast<char>(type));
    frame.append(data);
    return frame;
}

// For an Event on /chat with id 7 and the text ["a"] this gives 42/chat,7["a"]. The JSON text is
// appended without a check.
std::string Codec::EncodeSocket(PacketType type, std::string_view nsp,
                                std::optional<std::uint64_t> ackId, std::string_view json) {
    std::string frame;
    // The spare 25 bytes cover the two type characters, the comma and the 20 digits of the largest
    // id, so the appends do not reallocate.
    frame.reserve(4 + nsp.size() + 21 + json.size());
    frame.push_back('4');
    frame.push_back(static_cast<char>('0' + static_cast<int>(type)));
    if (!nsp.empty() && nsp != "/") {
        frame.append(nsp);
        frame.push_back(',');
    }
    // Tests whether there is an id, not its value, so id 0 is written too.
    if (ackId) {
        frame.append(std::to_string(*ackId));
    }
    frame.append(json);
    return frame;
}

std::string Codec::EncodeEvent(std::string_view nsp, std::string_view name,
                               std::string_view argsArrayText, std::optional<std::uint64_t> ackId) {
    std::string payload = "[";
    // The library quotes and escapes the name. Bytes that are not valid UTF-8 are replaced, where
    // the default setting would throw.
    payload += nlohmann::json(std::string(name))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The arguments are spliced in as text, not parsed, so they must already be valid JSON: move
    // with [1,{"a":2}] becomes ["move",1,{"a":2}]. Text without the outer brackets adds no
    // arguments.
    if (argsArrayText.size() >= 2 && argsArrayText.front() == '[' && argsArrayText.back() == ']') {
        const std::string_view inner = argsArrayText.substr(1, argsArrayText.size() - 2);
        // For an array such as [ ] a comma with nothing after it would make the frame invalid
        // JSON.
        if (inner.find_first_not_of(" \t\r\n") != std::string_view::npos) {
            payload.push_back(',');
            payload.append(inner);
        }
    }
    payload.push_back(']');
    return EncodeSocket(PacketType::Event, nsp, ackId, payload);
}

// Counts brackets without building a value, and skips those inside strings. It measures depth
// alone: true does not mean that the text is valid JSON or that its brackets match.
bool Codec::DepthWithinLimit(std::string_view json) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and a bracket after it is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace socketio
