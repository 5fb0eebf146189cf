/*
 * Reads the acknowledgement envelope for every result type. The templates in the header pass
 * references to the response's fields and a callback that decodes the result, so the code here
 * never needs to know T. Read unwraps an envelope sent as text, ReadObject fills the fields and
 * both flags, and Finish supplies a message when either flag is false. The status rules later
 * judge the response from those flags and the status text.
 */
#include "net/EventResponse.h"

#include "engine/Log.h"
#include "net/JsonRecord.h"
#include "net/UnityConstants.h"

#include <nlohmann/json.hpp>
#include <string>

namespace envelope_detail {

bool SuccessRule(bool readable, std::string_view status) {
    return readable && status == UnityConstants::EventStatus::SUCCESS;
}

bool NotFailRule(bool readable, std::string_view status) {
    return readable && status != UnityConstants::EventStatus::FAIL;
}

// Not the opposite of SuccessRule: a readable answer with some other status, say "pending",
// satisfies neither of the two.
bool LogoutRule(bool readable, std::string_view status) {
    return !readable || status == UnityConstants::EventStatus::FAIL ||
           status == UnityConstants::EventStatus::LOGOUT;
}

namespace {

// The envelope is const but its members are references, so this writes into the caller's response.
// A message from the server is kept.
void Finish(const Envelope& envelope) {
    if (!(envelope.readable && envelope.resultReadable) && envelope.message.empty()) {
        envelope.message = UNEXPECTED_ANSWER_MESSAGE;
    }
}

bool ReadObject(const nlohmann::json& value, const Envelope& envelope,
                const std::function<bool(const nlohmann::json&)>& readResult) {
    if (!value.is_object()) {
        engine::Log::Warning(std::string("EventResponse: the answer is ")
                                 .append(json_record::KindName(value))
                                 .append(", not an object; unreadable"));
        return MarkUnreadable(envelope);
    }
    json_record::ReadField(value, "message", envelope.message, "EventResponse");
    json_record::ReadField(value, "statusCode", envelope.statusCode, "EventResponse");
    const auto status = value.find("status");
    // A status of another type, such as the number 1, counts as missing and leaves envelope.status
    // as it was.
    envelope.readable = status != value.end() && status->is_string();
    if (envelope.readable) {
        envelope.status = status->get<std::string>();
    } else {
        engine::Log::Warning("EventResponse: the answer has no status text; unreadable");
    }
    const auto result = value.find("result");
    // The order matters: the end test guards the dereference, and the null test keeps readResult
    // from seeing null, so the result keeps its default.
    envelope.resultReadable = result == value.end() || result->is_null() || readResult(*result);
    if (!envelope.resultReadable) {
        // Dereferencing result is valid here, since the flag is false only after readResult was
        // given an existing value.
        engine::Log::Warning(std::string("EventResponse: the result is ")
                                 .append(json_record::KindName(*result))
                                 .append(" of the wrong kind; result unreadable"));
    }
    // Must follow the setting of both flags, which decide whether the fallback message is needed.
    Finish(envelope);
    return envelope.readable && envelope.resultReadable;
}

} // namespace

bool MarkUnreadable(const Envelope& envelope) {
    envelope.readable = false;
    envelope.resultReadable = false;
    Finish(envelope);
    return false;
}

bool Read(const nlohmann::json& value, const Envelope& envelope,
          const std::function<bool(const nlohmann::json&)>& readResult) {
    // Only one level of text is unwrapped; a string inside the parsed text reaches ReadObject and
    // is unreadable.
    if (value.is_string()) {
        // Some peers send the envelope as JSON text inside a string.
        const auto inner = ParseJsonText(value.get_ref<const std::string&>());
        if (!inner) {
            engine::Log::Warning("EventResponse: the answer is text that is not JSON; unreadable");
            return MarkUnreadable(envelope);
        }
        return ReadObject(*inner, envelope, readResult);
    }
    return ReadObject(value, envelope, readResult);
}

// Overload resolution prefers this to the template when T is std::string, as for the elements of a
// string array.
bool ReadResult(const nlohmann::json& value, std::string& out) {
    return json_record::ReadValue(value, out);
}

bool IsArray(const nlohmann::json& value) {
    return value.is_array();
}

std::size_t ArraySize(const nlohmann::json& value) {
    return value.size();
}

const nlohmann::json& ArrayElement(const nlohmann::json& value, std::size_t index) {
    return value.at(index);
}

void ReportSkippedElement(std::size_t index, const nlohmann::json& element) {
    json_record::ReportSkippedElement("EventResponse", "result", index, element);
}

} // namespace envelope_detail

bool ReadEventResponse(const nlohmann::json& value, EventResponse<>& out) {
    return envelope_detail::Read(
        value, envelope_detail::Fields(out), [&out](const nlohmann::json& result) {
            if (result.is_string()) {
                out.result = result.get<std::string>();
            } else {
                // Indent -1 gives compact text, so the number 5 becomes "5". The replace handler
                // substitutes invalid UTF-8, where the default handler would throw.
                out.result = result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
            return true;
        });
}
