#pragma once
// Reading records from JSON text (a packet's last argument, as Utility::GetPacketString gives
// it) without including the whole of nlohmann in feature code.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

// The parsed value, or null when the text is not JSON or nests deeper than the packet
// decoder allows (socketio::Codec::MAX_JSON_DEPTH). Never throws.
std::shared_ptr<const nlohmann::json> ParseJsonText(std::string_view text);

// Reads a record from JSON text with the record's lenient reader. False, with the record left
// as it was, when the text is not JSON or not an object.
template <class T> bool FromJsonText(std::string_view text, T& record) {
    const auto value = ParseJsonText(text);
    return value && FromJson(*value, record);
}
