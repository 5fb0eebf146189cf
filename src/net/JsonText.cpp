#include "net/JsonText.h"

#include "net/socketio/Codec.h"

#include <nlohmann/json.hpp>

std::shared_ptr<const nlohmann::json> ParseJsonText(std::string_view text) {
    // The packet decoder's limit holds for JSON text inside strings too: printing a deeper
    // value would run out of stack.
    if (!socketio::Codec::DepthWithinLimit(text)) {
        return nullptr;
    }
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(std::move(value));
}
