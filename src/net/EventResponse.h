#pragma once
// The acknowledgement envelope every request is answered with: `status`, `result`, `message`,
// `statusCode`, with an untyped (EventResponse<>), record (EventResponse<T>), array
// (EventResponseArray<T>) or list (EventResponseList<T>) result.
//
// An acknowledgement callback reads the last argument of the packet:
//
//     EventResponse<PlayerProfile> response;
//     ReadEventResponse(lastArgument, response);   // or ReadEventResponseText(text, response)
//     if (response.IsSuccess()) { ... response.result ... } else { popup(response.message); }
//
// An answer that is not an object, has no `status` or a `status` that is not text is
// unreadable; a `result` of the wrong kind (an array where a record is expected, say) makes the
// result unreadable while keeping the server's status and message. Either way all three rules
// below take their failure branch, and an empty `message` becomes UNEXPECTED_ANSWER_MESSAGE so
// the player is told something. A last argument that is a string holding JSON text is read
// as that text. An absent or null `result` keeps its default and counts as readable.
// Elements of an array result that have the wrong kind are skipped with a warning.

#include "net/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

inline constexpr std::string_view UNEXPECTED_ANSWER_MESSAGE = "Unexpected answer from the server";

namespace envelope_detail {

// The three status rules; an envelope that was not fully read fails every one.
bool SuccessRule(bool readable, std::string_view status);
bool NotFailRule(bool readable, std::string_view status);
bool LogoutRule(bool readable, std::string_view status);

struct Envelope {
    std::string& status;
    std::string& message;
    std::int32_t& statusCode;
    bool& readable;
    bool& resultReadable;
};

// Reads status, message and statusCode, hands a present result to readResult and records how
// it went in the envelope's flags. Returns readable && resultReadable.
bool Read(const nlohmann::json& value, const Envelope& envelope,
          const std::function<bool(const nlohmann::json&)>& readResult);
// The same outcome for text that is not JSON at all.
bool MarkUnreadable(const Envelope& envelope);

bool ReadResult(const nlohmann::json& value, std::string& out);
template <class T> bool ReadResult(const nlohmann::json& value, T& out) {
    return FromJson(value, out);
}

bool IsArray(const nlohmann::json& value);
std::size_t ArraySize(const nlohmann::json& value);
const nlohmann::json& ArrayElement(const nlohmann::json& value, std::size_t index);
void ReportSkippedElement(std::size_t index, const nlohmann::json& element);

template <class T> bool ReadResultList(const nlohmann::json& value, std::vector<T>& out) {
    if (!IsArray(value)) {
        return false;
    }
    std::vector<T> list;
    const std::size_t size = ArraySize(value);
    list.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        T element{};
        if (ReadResult(ArrayElement(value, i), element)) {
            list.push_back(std::move(element));
        } else {
            ReportSkippedElement(i, ArrayElement(value, i));
        }
    }
    out = std::move(list);
    return true;
}

} // namespace envelope_detail

// With T = void (EventResponse<>) the envelope is untyped: `result` holds the result's text
// when it is a string and its compact JSON text otherwise, so nothing the server sent is lost,
// and it never makes the answer unreadable.
template <class T = void> struct EventResponse {
    static constexpr std::string_view STATUS_SUCCESS = "success";
    static constexpr std::string_view STATUS_FAIL = "fail";

    std::string status;
    std::conditional_t<std::is_void_v<T>, std::string, T> result{};
    std::string message;
    std::int32_t statusCode = 0;

    // Set by ReadEventResponse; not on the wire. A default envelope is unread and fails.
    bool readable = false;
    bool resultReadable = false;

    // `status` is "success".
    bool IsSuccess() const { return envelope_detail::SuccessRule(WasRead(), status); }
    // `status` is anything but "fail".
    bool IsNotFail() const { return envelope_detail::NotFailRule(WasRead(), status); }
    // `status` is "fail" or "logout", or the answer could not be read: back to login.
    bool IsLogout() const { return envelope_detail::LogoutRule(WasRead(), status); }
    bool WasRead() const { return readable && resultReadable; }
};

// `result` is a JSON array of T (it replaces the base's single result).
template <class T> struct EventResponseArray : EventResponse<T> { std::vector<T> result; };

// `result` is a JSON array of T, held as a list (it replaces the base's single result).
template <class T> struct EventResponseList : EventResponse<T> { std::vector<T> result; };

namespace envelope_detail {
template <class E> Envelope Fields(E& e) {
    return Envelope{e.status, e.message, e.statusCode, e.readable, e.resultReadable};
}
} // namespace envelope_detail

// Each reader returns true when both the envelope and its result could be read.
bool ReadEventResponse(const nlohmann::json& value, EventResponse<>& out);

template <class T> bool ReadEventResponse(const nlohmann::json& value, EventResponse<T>& out) {
    return envelope_detail::Read(value, envelope_detail::Fields(out),
                                 [&out](const nlohmann::json& result) {
                                     return envelope_detail::ReadResult(result, out.result);
                                 });
}

template <class T> bool ReadEventResponse(const nlohmann::json& value, EventResponseArray<T>& out) {
    return envelope_detail::Read(value, envelope_detail::Fields(out),
                                 [&out](const nlohmann::json& result) {
                                     return envelope_detail::ReadResultList(result, out.result);
                                 });
}

template <class T> bool ReadEventResponse(const nlohmann::json& value, EventResponseList<T>& out) {
    return envelope_detail::Read(value, envelope_detail::Fields(out),
                                 [&out](const nlohmann::json& result) {
                                     return envelope_detail::ReadResultList(result, out.result);
                                 });
}

// Reads an envelope from the packet's last argument as text (Utility::GetPacketString).
template <class E> bool ReadEventResponseText(std::string_view text, E& out) {
    const auto value = ParseJsonText(text);
    if (!value) {
        return envelope_detail::MarkUnreadable(envelope_detail::Fields(out));
    }
    return ReadEventResponse(*value, out);
}
