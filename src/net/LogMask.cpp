#include "net/LogMask.h"

#include "engine/Log.h"
#include "net/JsonRecord.h"
#include "net/socketio/Codec.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace LogMask {
namespace {

constexpr std::array<std::string_view, 9> SECRET_KEYS{
    "password",   "oldPassword", "newPassword",   "verifyNewPassword", "cardNumber",
    "cardExpiry", "cvv",         "accountNumber", "sortCode",
};

// Shorter strings are shown as they are: ids and tokens are long, but not this long.
constexpr std::size_t MIN_PICTURE_LENGTH = 256;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=' || c == '\n' || c == '\r';
}

bool LooksLikeBase64Picture(const std::string& text) {
    return text.size() >= MIN_PICTURE_LENGTH && std::all_of(text.begin(), text.end(), IsBase64Char);
}

template <class Json> void MaskValue(Json& value);

// JSON text deeper than the packet decoder allows is neither read nor shown.
std::string TooDeep(std::size_t size) {
    return "(JSON nested too deep, " + std::to_string(size) + " characters)";
}

// A string that holds JSON text (a list payload) is masked inside and written back as text.
template <class Json> void MaskString(Json& value) {
    const auto& text = value.template get_ref<const std::string&>();
    if (LooksLikeBase64Picture(text)) {
        value = "(base64, " + std::to_string(text.size()) + " characters)";
        return;
    }
    if (text.empty() || (text.front() != '{' && text.front() != '[')) {
        return;
    }
    if (!socketio::Codec::DepthWithinLimit(text)) {
        // Not read, so not masked either: none of it is shown.
        value = TooDeep(text.size());
        return;
    }
    auto inner = nlohmann::ordered_json::parse(text, nullptr, false);
    if (inner.is_discarded()) {
        return;
    }
    MaskValue(inner);
    value = json_record::DumpCompact(inner);
}

template <class Json> void MaskValue(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsSecretKey(it.key())) {
                *it = std::string(MASK);
            } else {
                MaskValue(*it);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            MaskValue(element);
        }
    } else if (value.is_string()) {
        MaskString(value);
    }
}

} // namespace

bool IsSecretKey(std::string_view key) {
    return std::find(SECRET_KEYS.begin(), SECRET_KEYS.end(), key) != SECRET_KEYS.end();
}

std::string MaskForLog(std::string_view text) {
    if (!socketio::Codec::DepthWithinLimit(text)) {
        return TooDeep(text.size());
    }
    auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return "(not JSON, " + std::to_string(text.size()) + " characters)";
    }
    MaskValue(value);
    return json_record::DumpCompact(value);
}

std::string MaskForLog(const nlohmann::ordered_json& value) {
    nlohmann::ordered_json copy = value;
    MaskValue(copy);
    return json_record::DumpCompact(copy);
}

void LogJson(std::string_view prefix, std::string_view text) {
    if (!engine::Log::Enabled()) {
        return;
    }
    engine::Log::Info(std::string(prefix).append(MaskForLog(text)));
}

} // namespace LogMask
