// The stored settings of the browser build: the same SettingsStore over the page's local
// storage, which keeps every write when the call returns and survives a reload. Each key
// lives under "<path>/<key>" (the path given to Open names the store) as "<kind>:<value>",
// so a key holds one kind at a time as on the desktop. Compiled only into the web build.

#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

// The page's storage; each answers 0 (nothing, or a refused write) when storage is
// unavailable, as in a private window with storage turned off.
EM_JS(char*, bingo_storage_get, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        // Counts UTF-8 bytes and the closing NUL, as the script's own length counts UTF-16 units:
        // "é" has length 1 but needs 3 bytes here.
        const size = lengthBytesUTF8(value) + 1;
        // The buffer passes to the C++ caller, and Read frees it after copying the text.
        const text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bingo_storage_set, (const char* key, const char* value), {
    try {
        // setItem throws when the storage is full or blocked; the catch turns that into 0 for
        // Write to report.
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// With whole set, every key that begins with the prefix goes; otherwise only the key equal to it.
// The answer is 1 even when nothing matched.
EM_JS(int, bingo_storage_remove_prefix, (const char* prefix, int whole), {
    try {
        const p = UTF8ToString(prefix);
        const storage = window.localStorage;
        // Removing a key can change the order of the remaining ones, so the matches are collected
        // first and removed after the walk.
        const doomed = [];
        for (let i = 0; i < storage.length; i++) {
            const k = storage.key(i);
            if (whole ? k.startsWith(p) : k === p) doomed.push(k);
        }
        doomed.forEach((k) => storage.removeItem(k));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bingo_storage_usable, (), {
    try {
        // Storage can be present and still refuse writes, so the test is a real write, removed
        // again at once.
        const probe = "bingo.storage-probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace engine {

// Holds the store's key prefix. Its existence is what marks the store as open.
struct SettingsStore::Statements {
    std::string prefix;
};

namespace {

constexpr char KIND_INT = 'i';
constexpr char KIND_FLOAT = 'f';
constexpr char KIND_STRING = 's';

std::optional<std::string> Read(const std::string& key) {
    char* text = bingo_storage_get(key.c_str());
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string value(text);
    // The text came from the page function's _malloc and is already copied into value.
    std::free(text);
    return value;
}

// The value text of a stored "<kind>:<value>" of that kind.
std::optional<std::string> ReadKind(const std::string& key, char kind) {
    auto stored = Read(key);
    // "i:42" read as an integer gives "42", and read as a float gives nothing. "s:" is just long
    // enough to pass and gives an empty text.
    if (!stored || stored->size() < 2 || (*stored)[0] != kind || (*stored)[1] != ':') {
        return std::nullopt;
    }
    return stored->substr(2);
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Close();
}

// The source loses its prefix and so reads as closed afterwards. db_ has no part in this storage
// and starts null.
SettingsStore::SettingsStore(SettingsStore&& other) noexcept
    : db_(nullptr), statements_(std::move(other.statements_)), path_(std::move(other.path_)) {}

SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
    if (this != &other) {
        statements_ = std::move(other.statements_);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool SettingsStore::IsOpen() const {
    return statements_ != nullptr;
}

SettingsStore::OpenResult SettingsStore::Open(const std::filesystem::path& path) {
    // Closing first means that a failed Open leaves the store closed, not still writing under the
    // earlier path.
    Close();
    if (bingo_storage_usable() == 0) {
        return {false, "the browser's local storage is not available"};
    }
    path_ = path;
    statements_ = std::make_unique<Statements>();
    // The slash ends the store's name, so clearing the store "a" leaves the keys of a store "ab"
    // alone.
    statements_->prefix = path.string() + "/";
    return {true, {}};
}

// Drops only the prefix; the values stay in the page's storage and are found again when the same
// path is opened.
void SettingsStore::Close() {
    statements_.reset();
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    const auto text = ReadKind(statements_->prefix + std::string(key), KIND_INT);
    std::int32_t value = 0;
    // A number outside 32 bits, such as "3000000000", fails in from_chars and gives the default,
    // as text that does not start with a number does.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec !=
                     std::errc()) {
        return defaultValue;
    }
    return value;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    const auto text = ReadKind(statements_->prefix + std::string(key), KIND_FLOAT);
    // Without the empty check strtof would read nothing, leave end at the end of the text and pass
    // the result off as a stored 0.
    if (!text || text->empty()) {
        return defaultValue;
    }
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    // The whole text has to be a number: "1.5x" stops before the x and gives the default.
    return end == text->c_str() + text->size() ? value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!IsOpen()) {
        return std::string(defaultValue);
    }
    const auto text = ReadKind(statements_->prefix + std::string(key), KIND_STRING);
    // A stored empty text is returned as it is; the default is for a key that is absent or of
    // another kind.
    return text ? *text : std::string(defaultValue);
}

namespace {

// One write replaces the key's whole entry with its kind, so a text stored over an integer makes
// GetInt fall back to its default.
bool Write(const std::string& key, char kind, const std::string& value) {
    const std::string stored = std::string(1, kind) + ":" + value;
    if (bingo_storage_set(key.c_str(), stored.c_str()) == 0) {
        Log::Error("SettingsStore: the browser refused to store \"" + key + "\"");
        return false;
    }
    return true;
}

} // namespace

bool SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    if (!IsOpen()) {
        Log::Error("SettingsStore: write of \"" + std::string(key) + "\" before the store is open");
        return false;
    }
    return Write(statements_->prefix + std::string(key), KIND_INT, std::to_string(value));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    if (!IsOpen()) {
        Log::Error("SettingsStore: write of \"" + std::string(key) + "\" before the store is open");
        return false;
    }
    // Nine significant digits read back as the same float.
    char text[32];
    // For example 0.1f is written as "0.100000001".
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return Write(statements_->prefix + std::string(key), KIND_FLOAT, text);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!IsOpen()) {
        Log::Error("SettingsStore: write of \"" + std::string(key) + "\" before the store is open");
        return false;
    }
    // The page's storage keeps text; a NUL would cut it short, so it is refused.
    if (value.find('\0') != std::string_view::npos) {
        Log::Error("SettingsStore: a text with a NUL byte was not stored under \"" +
                   std::string(key) + "\"");
        return false;
    }
    return Write(statements_->prefix + std::string(key), KIND_STRING, std::string(value));
}

// A value of any kind counts, so a key can exist here while a getter of another kind still returns
// its default.
bool SettingsStore::HasKey(std::string_view key) const {
    return IsOpen() && Read(statements_->prefix + std::string(key)).has_value();
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) {
        return false;
    }
    const std::string full = statements_->prefix + std::string(key);
    // The 0 asks for an exact match, so deleting "a" keeps "ab". An absent key also reports
    // success.
    return bingo_storage_remove_prefix(full.c_str(), 0) != 0;
}

bool SettingsStore::DeleteAll() {
    // Removes the keys of this store only, by its prefix; other entries of the page stay.
    return IsOpen() && bingo_storage_remove_prefix(statements_->prefix.c_str(), 1) != 0;
}

} // namespace engine
