/*
 * Generates the integer list's reader and writer, and its text through the writer.
 */
#include "net/ListJson.h"

#include "net/JsonRecord.h"

BINGO_JSON_RECORD(ListJsonInt, list)

std::string ToJsonText(const ListJsonInt& record) {
    nlohmann::ordered_json json;
    ToJson(json, record);
    return json_record::DumpCompact(json);
}
