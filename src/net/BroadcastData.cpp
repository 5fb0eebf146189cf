/*
 * Selects a broadcast's last argument and parses it first when it is text.
 */
#include "net/BroadcastData.h"

#include "net/JsonText.h"

#include <nlohmann/json.hpp>

BroadcastData::BroadcastData(const nlohmann::json& args) {
    if (!args.is_array() || args.empty()) {
        return;
    }
    const nlohmann::json& last = args.back();
    if (!last.is_string()) {
        // Points into args, which must therefore outlive this object.
        value_ = &last;
        return;
    }
    parsed_ = ParseJsonText(last.get_ref<const std::string&>());
    value_ = parsed_.get();
}
