// The stored settings of the browser build: the same SettingsStore over the page's local
// storage, which keeps every write when the call returns and survives a reload. Each key
// lives under "<path>/<key>" (the path given to Open names the store) as "<kind>:<value>",
// so a key holds one kind at a time as on the desktop. As on the desktop, ":memory:" and the
// empty path name a store without a file: it lives in the module for as long as it is open
// (the tests' store, also where the page has no storage). Compiled only into the web build.

#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <map>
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
        const size = lengthBytesUTF8(value) + 1;
        const text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bingo_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bingo_storage_remove_prefix, (const char* prefix, int whole), {
    try {
        const p = UTF8ToString(prefix);
        const storage = window.localStorage;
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
        const probe = "bingo.storage-probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace engine {

struct SettingsStore::Statements {
    std::string prefix;
    // Set for a store without a file.
    std::optional<std::map<std::string, std::string, std::less<>>> memory;

    std::optional<std::string> Read(const std::string& key) const;
    bool Write(const std::string& key, const std::string& value);
    bool Remove(const std::string& key, bool wholePrefix);

    // The value text of the key's "<kind>:<value>" when it holds that kind.
    std::optional<std::string> ReadKind(std::string_view key, char kind) const;
    bool WriteKind(std::string_view key, char kind, const std::string& value);
};

namespace {

constexpr char KIND_INT = 'i';
constexpr char KIND_FLOAT = 'f';
constexpr char KIND_STRING = 's';

} // namespace

std::optional<std::string> SettingsStore::Statements::Read(const std::string& key) const {
    if (memory) {
        auto found = memory->find(key);
        return found != memory->end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    char* text = bingo_storage_get(key.c_str());
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string value(text);
    std::free(text);
    return value;
}

bool SettingsStore::Statements::Write(const std::string& key, const std::string& value) {
    if (memory) {
        (*memory)[key] = value;
        return true;
    }
    return bingo_storage_set(key.c_str(), value.c_str()) != 0;
}

bool SettingsStore::Statements::Remove(const std::string& key, bool wholePrefix) {
    if (!memory) {
        return bingo_storage_remove_prefix(key.c_str(), wholePrefix ? 1 : 0) != 0;
    }
    if (!wholePrefix) {
        memory->erase(key);
        return true;
    }
    std::erase_if(*memory, [&](const auto& entry) { return entry.first.starts_with(key); });
    return true;
}

std::optional<std::string> SettingsStore::Statements::ReadKind(std::string_view key,
                                                              char kind) const {
    auto stored = Read(prefix + std::string(key));
    if (!stored || stored->size() < 2 || (*stored)[0] != kind || (*stored)[1] != ':') {
        return std::nullopt;
    }
    return stored->substr(2);
}

bool SettingsStore::Statements::WriteKind(std::string_view key, char kind,
                                          const std::string& value) {
    if (!Write(prefix + std::string(key), std::string(1, kind) + ":" + value)) {
        Log::Error("SettingsStore: the browser refused to store \"" + std::string(key) + "\"");
        return false;
    }
    return true;
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Close();
}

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
    Close();
    const bool inMemory = path.empty() || path == ":memory:";
    if (!inMemory && bingo_storage_usable() == 0) {
        return {false, "the browser's local storage is not available"};
    }
    path_ = path;
    statements_ = std::make_unique<Statements>();
    statements_->prefix = path.string() + "/";
    if (inMemory) {
        statements_->memory.emplace();
    }
    return {true, {}};
}

void SettingsStore::Close() {
    statements_.reset();
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    const auto text = statements_->ReadKind(key, KIND_INT);
    std::int32_t value = 0;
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
    const auto text = statements_->ReadKind(key, KIND_FLOAT);
    if (!text || text->empty()) {
        return defaultValue;
    }
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    return end == text->c_str() + text->size() ? value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!IsOpen()) {
        return std::string(defaultValue);
    }
    const auto text = statements_->ReadKind(key, KIND_STRING);
    return text ? *text : std::string(defaultValue);
}


bool SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    if (!IsOpen()) {
        Log::Error("SettingsStore: write of \"" + std::string(key) + "\" before the store is open");
        return false;
    }
    return statements_->WriteKind(key, KIND_INT, std::to_string(value));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    if (!IsOpen()) {
        Log::Error("SettingsStore: write of \"" + std::string(key) + "\" before the store is open");
        return false;
    }
    // Nine significant digits read back as the same float.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return statements_->WriteKind(key, KIND_FLOAT, text);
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
    return statements_->WriteKind(key, KIND_STRING, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return IsOpen() && statements_->Read(statements_->prefix + std::string(key)).has_value();
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) {
        return false;
    }
    return statements_->Remove(statements_->prefix + std::string(key), false);
}

bool SettingsStore::DeleteAll() {
    return IsOpen() && statements_->Remove(statements_->prefix, true);
}

} // namespace engine
