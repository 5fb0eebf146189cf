#include "net/JsonText.h"

#include <nlohmann/json.hpp>

std::shared_ptr<const nlohmann::json> ParseJsonText(std::string_view text) {
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(std::move(value));
}
