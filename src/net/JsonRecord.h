#pragma once
// The lenient reader and the writer behind every wire record. Include this header only in
// the .cpp files that define records or build payloads: it pulls in the whole of nlohmann.
//
// A record is listed once, in its .cpp file, by one macro:
//
//     BINGO_JSON_RECORD(GameData, gameNumber, gameId, namespaceString, ...)
//     BINGO_JSON_RECORD_DERIVED(GamePlanRoomData, GameData, buyButton, cancelButton, ...)
//
// which defines `bool FromJson(const nlohmann::json&, T&)` and
// `void ToJson(nlohmann::ordered_json&, const T&)` as declared beside the record. A derived
// record reads and writes its base's fields first; the base must be listed in the same file.
// Use the macros at global scope, where the records and their readers live.
//
// Reading is lenient, because the server sends what it sends:
// - a key that is absent or null keeps the field's default;
// - a value of the wrong kind keeps the default and logs a warning naming record and key;
// - keys the record does not list are ignored;
// - a nested object fills a nested record, an array fills a list; a list element of the
//   wrong kind is skipped with a warning;
// - integer fields take JSON integers in range, and numbers with an integral value; float
//   and double fields take any JSON number their type can hold; text takes only strings and
//   flags only true or false;
// - an optional field becomes set only when its value is read.
// FromJson returns false, and leaves the record alone, only when the value is not an object.
//
// Writing puts the keys in the order the macro lists them; an optional that is unset is left
// out (the server treats a missing key as unset). Floats are written with the shortest digits
// that read back as the same float, so 0.1f travels as 0.1.

#include "engine/NumberText.h"
#include "net/ListJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace json_record {

// The JSON kind of a value, for diagnostics.
std::string_view KindName(const nlohmann::json& value);

void ReportWrongKind(std::string_view record, std::string_view key, const nlohmann::json& value);
void ReportSkippedElement(std::string_view record, std::string_view key, std::size_t index,
                          const nlohmann::json& value);

// Compact text of a value; text that is not valid UTF-8 is replaced, never thrown over.
std::string DumpCompact(const nlohmann::ordered_json& value);

inline bool ReadValue(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

inline bool ReadValue(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

template <class T>
requires(std::is_integral_v<T> &&
         !std::is_same_v<T, bool>) bool ReadValue(const nlohmann::json& value, T& out) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<std::int64_t>(Limits::min()) ||
                v > static_cast<std::int64_t>(Limits::max())) {
                return false;
            }
        } else {
            if (v < 0 ||
                static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) {
                return false;
            }
        }
        out = static_cast<T>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bounds are powers of two, exact as doubles; max() + 1 is the first value out.
        const double low = static_cast<double>(Limits::min());
        const double high = std::ldexp(1.0, Limits::digits);
        if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= high) {
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

template <class T>
requires std::is_floating_point_v<T>
bool ReadValue(const nlohmann::json& value, T& out) {
    if (!value.is_number()) {
        return false;
    }
    const double d = value.get<double>();
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
        return false;
    }
    out = static_cast<T>(d);
    return true;
}

// Any record: found by argument-dependent lookup of the record's own FromJson.
template <class T>
requires requires(const nlohmann::json& j, T& r) {
    { FromJson(j, r) } -> std::same_as<bool>;
}
bool ReadValue(const nlohmann::json& value, T& out) {
    return FromJson(value, out);
}

// Reads one present, non-null value into a field; true when the field was set. Wrong kinds
// are reported against record and key.
template <class T>
bool ReadInto(const nlohmann::json& value, T& field, std::string_view record,
              std::string_view key) {
    // A nested record is filled in place, so its own defaults stay where its keys are absent.
    if (!ReadValue(value, field)) {
        ReportWrongKind(record, key, value);
        return false;
    }
    return true;
}

template <class T>
bool ReadInto(const nlohmann::json& value, std::vector<T>& field, std::string_view record,
              std::string_view key) {
    if (!value.is_array()) {
        ReportWrongKind(record, key, value);
        return false;
    }
    std::vector<T> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T element{};
        if (ReadValue(value[i], element)) {
            list.push_back(std::move(element));
        } else {
            ReportSkippedElement(record, key, i, value[i]);
        }
    }
    field = std::move(list);
    return true;
}

// An optional is set once its value is read; an optional list once its value is an array.
template <class T>
bool ReadInto(const nlohmann::json& value, std::optional<T>& field, std::string_view record,
              std::string_view key) {
    T read{};
    if (!ReadInto(value, read, record, key)) {
        return false;
    }
    field = std::move(read);
    return true;
}

template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& field, std::string_view record) {
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null()) {
        ReadInto(*it, field, record, key);
    }
}

inline void WriteValue(nlohmann::ordered_json& out, bool value) {
    out = value;
}
inline void WriteValue(nlohmann::ordered_json& out, const std::string& value) {
    out = value;
}

template <class T>
requires(std::is_integral_v<T> &&
         !std::is_same_v<T, bool>) void WriteValue(nlohmann::ordered_json& out, T value) {
    out = value;
}

inline void WriteValue(nlohmann::ordered_json& out, double value) {
    out = value;
}

inline void WriteValue(nlohmann::ordered_json& out, float value) {
    out = engine::ShortestAsDouble(value);
}

template <class T>
requires requires(nlohmann::ordered_json& j, const T& r) {
    ToJson(j, r);
}
void WriteValue(nlohmann::ordered_json& out, const T& value) {
    ToJson(out, value);
}

template <class T> void WriteValue(nlohmann::ordered_json& out, const std::vector<T>& list) {
    out = nlohmann::ordered_json::array();
    for (const auto& element : list) {
        nlohmann::ordered_json item;
        WriteValue(item, element);
        out.push_back(std::move(item));
    }
}

template <class T>
void WriteField(nlohmann::ordered_json& object, const char* key, const T& field) {
    WriteValue(object[key], field);
}

template <class T>
void WriteField(nlohmann::ordered_json& object, const char* key, const std::optional<T>& field) {
    if (field) {
        WriteValue(object[key], *field);
    }
}

} // namespace json_record

template <class T> void ToJson(nlohmann::ordered_json& json, const ListJsonT<T>& record) {
    json = nlohmann::ordered_json::object();
    json_record::WriteField(json, "list", record.list);
}

// The compact JSON text of any record (or list wrapper), keys in field order.
template <class T> std::string ToJsonText(const T& record) {
    nlohmann::ordered_json j;
    ToJson(j, record);
    return json_record::DumpCompact(j);
}

// Apply a one-argument macro to each of up to 256 arguments.
#define BINGO_JSON_PARENS ()
#define BINGO_JSON_EXPAND(...)                                                                     \
    BINGO_JSON_EXPAND3(BINGO_JSON_EXPAND3(BINGO_JSON_EXPAND3(BINGO_JSON_EXPAND3(__VA_ARGS__))))
#define BINGO_JSON_EXPAND3(...)                                                                    \
    BINGO_JSON_EXPAND2(BINGO_JSON_EXPAND2(BINGO_JSON_EXPAND2(BINGO_JSON_EXPAND2(__VA_ARGS__))))
#define BINGO_JSON_EXPAND2(...)                                                                    \
    BINGO_JSON_EXPAND1(BINGO_JSON_EXPAND1(BINGO_JSON_EXPAND1(BINGO_JSON_EXPAND1(__VA_ARGS__))))
#define BINGO_JSON_EXPAND1(...) __VA_ARGS__
#define BINGO_JSON_FOR_EACH(macro, ...)                                                            \
    __VA_OPT__(BINGO_JSON_EXPAND(BINGO_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BINGO_JSON_FOR_EACH_STEP(macro, first, ...)                                                \
    macro(first) __VA_OPT__(BINGO_JSON_FOR_EACH_AGAIN BINGO_JSON_PARENS(macro, __VA_ARGS__))
#define BINGO_JSON_FOR_EACH_AGAIN() BINGO_JSON_FOR_EACH_STEP

#define BINGO_JSON_READ_FIELD(field) ::json_record::ReadField(j, #field, r.field, recordName);
#define BINGO_JSON_WRITE_FIELD(field) ::json_record::WriteField(j, #field, r.field);

#define BINGO_JSON_RECORD_PUBLIC(Type)                                                             \
    bool FromJson(const nlohmann::json& j, Type& r) {                                              \
        if (!j.is_object()) {                                                                      \
            return false;                                                                          \
        }                                                                                          \
        BingoJsonReadFields(j, r, #Type);                                                          \
        return true;                                                                               \
    }                                                                                              \
    void ToJson(nlohmann::ordered_json& j, const Type& r) {                                        \
        j = nlohmann::ordered_json::object();                                                      \
        BingoJsonWriteFields(j, r);                                                                \
    }

#define BINGO_JSON_RECORD(Type, ...)                                                               \
    namespace {                                                                                    \
    [[maybe_unused]] void BingoJsonReadFields(const nlohmann::json& j, Type& r,                    \
                                              std::string_view recordName) {                       \
        BINGO_JSON_FOR_EACH(BINGO_JSON_READ_FIELD, __VA_ARGS__)                                    \
    }                                                                                              \
    [[maybe_unused]] void BingoJsonWriteFields(nlohmann::ordered_json& j, const Type& r) {         \
        BINGO_JSON_FOR_EACH(BINGO_JSON_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                              \
    }                                                                                              \
    BINGO_JSON_RECORD_PUBLIC(Type)

#define BINGO_JSON_RECORD_DERIVED(Type, Base, ...)                                                 \
    namespace {                                                                                    \
    [[maybe_unused]] void BingoJsonReadFields(const nlohmann::json& j, Type& r,                    \
                                              std::string_view recordName) {                       \
        BingoJsonReadFields(j, static_cast<Base&>(r), recordName);                                 \
        BINGO_JSON_FOR_EACH(BINGO_JSON_READ_FIELD, __VA_ARGS__)                                    \
    }                                                                                              \
    [[maybe_unused]] void BingoJsonWriteFields(nlohmann::ordered_json& j, const Type& r) {         \
        BingoJsonWriteFields(j, static_cast<const Base&>(r));                                      \
        BINGO_JSON_FOR_EACH(BINGO_JSON_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                              \
    }                                                                                              \
    BINGO_JSON_RECORD_PUBLIC(Type)
