#pragma once
// Stored settings: a small key-value store (32-bit integers, floats, texts) kept in an SQLite
// file, usually in the data folder. Every write is durable when the call returns, so a crash
// or a kill right after a setter loses nothing. A key holds one kind of value at a time;
// reading it as another kind gives the caller's default, and writing another kind replaces it.
// The browser build defines the same class over the page's local storage (platform/web).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    // The outcome of Open: false with a message when the file cannot be used.
    struct [[nodiscard]] OpenResult {
        bool ok = false;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    SettingsStore();
    ~SettingsStore();
    SettingsStore(SettingsStore&& other) noexcept;
    SettingsStore& operator=(SettingsStore&& other) noexcept;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (or creates) the store file; the folder must exist. The file is for its owner only
    // (it holds the player's e-mail address). A store already open is closed first. Until an Open
    // succeeds, reads give the caller's default and writes return false.
    OpenResult Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return path_; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setters return false (and log) when the value could not be written.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Both return true when the key (or every key) is absent afterwards.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2 };
    // The prepared statements of the file; the browser build's storage keeps its state here.
    struct Statements;

    // The select statement stepped onto the key's row when it holds `kind`, else null. The
    // caller reads the value and resets the statement.
    sqlite3_stmt* Select(std::string_view key, Kind kind) const;
    // The upsert statement with key and kind bound; the caller binds the value and runs it.
    sqlite3_stmt* Upsert(std::string_view key, Kind kind);
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    bool Usable(std::string_view what) const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::filesystem::path path_;
};

} // namespace engine
