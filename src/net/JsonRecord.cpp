/*
 * Builds the warnings of the lenient record reader and the compact text of JSON values. Both
 * warnings take the JSON kind of the refused value from KindName and leave its content out of the
 * line.
 */
#include "net/JsonRecord.h"

#include "engine/Log.h"

#include <string>

namespace json_record {

std::string_view KindName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "object";
    case nlohmann::json::value_t::array:
        return "array";
    case nlohmann::json::value_t::string:
        return "string";
    case nlohmann::json::value_t::boolean:
        return "boolean";
    // The parser stores 5 as unsigned and -5 as signed; both read as "integer" in a warning.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "integer";
    case nlohmann::json::value_t::number_float:
        return "number";
    case nlohmann::json::value_t::binary:
        return "binary";
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "invalid";
}

void ReportWrongKind(std::string_view record, std::string_view key, const nlohmann::json& value) {
    // Tested first, so a record with many bad fields costs no string building while the log is
    // off.
    if (!engine::Log::Enabled()) {
        return;
    }
    std::string line = "JSON record ";
    line.append(record).append(": key \"").append(key).append("\" holds ");
    line.append(KindName(value)).append(" of the wrong kind or range; default kept");
    engine::Log::Warning(line);
}

void ReportSkippedElement(std::string_view record, std::string_view key, std::size_t index,
                          const nlohmann::json& value) {
    if (!engine::Log::Enabled()) {
        return;
    }
    std::string line = "JSON record ";
    line.append(record).append(": key \"").append(key).append("\" element ");
    line.append(std::to_string(index)).append(" holds ").append(KindName(value));
    line.append(" of the wrong kind or range; element skipped");
    engine::Log::Warning(line);
}

std::string DumpCompact(const nlohmann::ordered_json& value) {
    // Indent -1 puts everything on one line. The library's default error handler is strict and
    // would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace json_record
