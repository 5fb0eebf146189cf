#pragma once
// What the log may show of the JSON the client sends and receives. Secret values (passwords,
// card and bank data) are replaced by asterisks and base64 pictures by their length, at any
// depth, also inside JSON text carried in a string (the list payloads). Every diagnostic line
// that holds a request, an acknowledgement or a broadcast goes through MaskForLog, so these
// values never reach a log sink.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace LogMask {

inline constexpr std::string_view MASK = "********";

// True for a key whose value never goes to the log.
bool IsSecretKey(std::string_view key);

// The compact JSON text of `text` with the rules above applied. Text that is not JSON is not
// shown at all (it could hold anything): it becomes "(not JSON, N characters)", and JSON text
// nested deeper than the packet decoder allows, here or inside a string, becomes
// "(JSON nested too deep, N characters)".
std::string MaskForLog(std::string_view text);
std::string MaskForLog(const nlohmann::ordered_json& value);

// Logs prefix followed by the masked text (an Info line); builds nothing while the log is off.
void LogJson(std::string_view prefix, std::string_view text);

} // namespace LogMask
