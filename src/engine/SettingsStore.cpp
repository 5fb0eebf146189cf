/*
 * Keeps typed settings in one SQLite table, a row per key with a kind number beside the value.
 * Open sets up the connection, the table and the prepared statements, and hands them to the
 * members once all of it has worked. A read steps a shared statement onto a row, copies the value
 * out and resets it; a write binds the shared upsert and passes it to Run, which steps and resets
 * it. Because the statements are reused, each use must leave its statement reset for the next.
 */
#include "engine/SettingsStore.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <utility>

namespace engine {
namespace {

// Resets a statement when the read that stepped it is done, so it never holds a read lock.
struct ResetOnExit {
    // Null when Select had no matching row; Select has then reset the statement itself.
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        if (statement != nullptr) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, the view may die before the step.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// Quotes a key for the log, at most 80 bytes of it: a 100-byte key shows its first 80 and an
// ellipsis. The cut counts bytes, so it can fall inside a multi-byte character.
std::string Quoted(std::string_view key) {
    std::string text = "\"";
    text += key.substr(0, 80);
    text += key.size() > 80 ? "...\"" : "\"";
    return text;
}

} // namespace

// Must be destroyed before the connection is closed. The members start null and finalising null
// does nothing, so a set that was prepared only part of the way can be destroyed too.
struct SettingsStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {select, upsert, has, remove, removeAll}) {
            sqlite3_finalize(s);
        }
    }
};

SettingsStore::SettingsStore() = default;

bool SettingsStore::IsOpen() const {
    return db_ != nullptr;
}

SettingsStore::~SettingsStore() {
    Close();
}

// Exchanging the handle for null leaves the source closed, so its destructor does not close the
// connection now owned here.
SettingsStore::SettingsStore(SettingsStore&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), statements_(std::move(other.statements_)),
      path_(std::move(other.path_)) {}

SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
    // The store's own connection is closed first, or its handle would be lost when overwritten.
    // Without the self-check, a self-move would close the store.
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        statements_ = std::move(other.statements_);
        path_ = std::move(other.path_);
    }
    return *this;
}

SettingsStore::OpenResult SettingsStore::Open(const std::filesystem::path& path) {
    Close();
    // SQLite would create the file readable by everyone; its journal files take its mode.
    // (":memory:" and the empty name are SQLite's stores without a file.)
    const bool inMemory = path.empty() || path == ":memory:";
    if (!inMemory && !Paths::MakePrivateFile(path)) {
        Log::Warning("SettingsStore: cannot make " + path.string() + " private to its owner");
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The message is built before the close because SQLite's error text belongs to the connection.
    // A failed open usually still hands back a handle, which has to be closed; without one the
    // text comes from rc, captured by reference and so current at each call.
    auto fail = [&](std::string what) {
        std::string message = "cannot open settings " + path.string() + ": " + what + ": " +
                              (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        Log::Error("SettingsStore: " + message);
        sqlite3_close(db);
        return OpenResult{false, message};
    };
    if (rc != SQLITE_OK) {
        return fail("open");
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for a lock held by another connection before a call reports busy.
    sqlite3_busy_timeout(db, 5000);

    // Write-ahead log with a full sync on every commit: each setter's transaction is on disk
    // when it returns. A file system without shared memory keeps the rollback journal, which
    // with synchronous=FULL is just as durable.
    std::string mode;
    auto readMode = [](void* out, int columns, char** values, char**) {
        if (columns > 0 && values[0] != nullptr) {
            *static_cast<std::string*>(out) = values[0];
        }
        return 0;
    };
    // The result code is not needed: after an error `mode` stays empty and is treated like a
    // refusal, with a warning and no failed Open.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", readMode, &mode, nullptr);
    if (mode != "wal") {
        Log::Warning("SettingsStore: write-ahead log unavailable, using the rollback journal");
    }
    // `value` has no declared type, so SQLite keeps each value in the type it was bound with: the
    // text "12" stays text. The column type checks in the getters rely on this.
    const char* setup = "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS settings("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " kind INTEGER NOT NULL,"
                        " value) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail("set-up");
    }

    auto statements = std::make_unique<Statements>();
    const std::pair<sqlite3_stmt**, const char*> sql[] = {
        {&statements->select, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&statements->upsert, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                              "value = excluded.value"},
        {&statements->has, "SELECT 1 FROM settings WHERE key = ?1"},
        {&statements->remove, "DELETE FROM settings WHERE key = ?1"},
        {&statements->removeAll, "DELETE FROM settings"},
    };
    for (const auto& [target, text] : sql) {
        if ((rc = sqlite3_prepare_v3(db, text, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr)) !=
            SQLITE_OK) {
            // sqlite3_close refuses while prepared statements exist, so the ones made so far go
            // first.
            statements.reset();
            return fail("prepare");
        }
    }
    // Set last, so an Open that fails on the way leaves the store closed.
    db_ = db;
    statements_ = std::move(statements);
    path_ = path;
    return OpenResult{true, {}};
}

void SettingsStore::Close() {
    // The statements go before the connection, which SQLite would otherwise keep open. On a closed
    // store this changes nothing, so callers need not ask first.
    statements_.reset();
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    path_.clear();
}

bool SettingsStore::Usable(std::string_view what) const {
    if (db_ != nullptr) {
        return true;
    }
    Log::Warning("SettingsStore: " + std::string(what) + " on a store that is not open");
    return false;
}

// The key is the primary key, so one step finds its row or none. A row of another kind counts as
// missing and is not logged: after SetInt, GetString gives its default. On a match the statement
// stays on its row, since a reset would end access to the columns.
sqlite3_stmt* SettingsStore::Select(std::string_view key, Kind kind) const {
    if (!Usable("read")) {
        return nullptr;
    }
    sqlite3_stmt* s = statements_->select;
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_int(s, 0) == static_cast<int>(kind)) {
        return s;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("SettingsStore: cannot read " + Quoted(key) + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return nullptr;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    ResetOnExit row{Select(key, Kind::Int)};
    if (row.statement == nullptr || sqlite3_column_type(row.statement, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row.statement, 1);
    // The column can hold 64 bits. A stored 2147483648, one above the range, gives the default
    // instead of a wrapped negative number.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    ResetOnExit row{Select(key, Kind::Float)};
    if (row.statement == nullptr) {
        return defaultValue;
    }
    switch (sqlite3_column_type(row.statement, 1)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        // SetFloat widened the value to double, which is exact, so narrowing it gives back the
        // same float.
        return static_cast<float>(sqlite3_column_double(row.statement, 1));
    // SQLite keeps a NaN as NULL.
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
    default:
        return defaultValue;
    }
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit row{Select(key, Kind::String)};
    if (row.statement == nullptr || sqlite3_column_type(row.statement, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    // The text is fetched before its size, so the size counts the UTF-8 bytes. Passing the size on
    // keeps a text with a zero byte inside whole. The copy is made before `row` resets the
    // statement, which ends the pointer's life.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.statement, 1));
    const int size = sqlite3_column_bytes(row.statement, 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Parameter 3, the value, is left for the setter to bind before it calls Run.
sqlite3_stmt* SettingsStore::Upsert(std::string_view key, Kind kind) {
    if (!Usable("write")) {
        return nullptr;
    }
    sqlite3_stmt* s = statements_->upsert;
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(kind));
    return s;
}

// A null statement means Usable has already logged the reason, so only false is returned. The
// error text is read before the reset, while it still describes the failed step. SQLite refuses
// new bindings on a stepped statement until it is reset, so the next write depends on this
// clean-up after failures too.
bool SettingsStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    if (statement == nullptr) {
        return false;
    }
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        Log::Error("SettingsStore: cannot " + std::string(what) + " " + Quoted(key) + ": " +
                   sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    sqlite3_stmt* s = Upsert(key, Kind::Int);
    if (s != nullptr) {
        sqlite3_bind_int(s, 3, value);
    }
    return Run(s, "write", key);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* s = Upsert(key, Kind::Float);
    if (s != nullptr) {
        sqlite3_bind_double(s, 3, static_cast<double>(value));
    }
    return Run(s, "write", key);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = Upsert(key, Kind::String);
    if (s != nullptr) {
        BindText(s, 3, value);
    }
    return Run(s, "write", key);
}

// Looks for a row of any kind, so it can be true where GetInt still gives its default.
bool SettingsStore::HasKey(std::string_view key) const {
    if (!Usable("read")) {
        return false;
    }
    sqlite3_stmt* s = statements_->has;
    BindText(s, 1, key);
    ResetOnExit reset{s};
    return sqlite3_step(s) == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!Usable("delete")) {
        return false;
    }
    BindText(statements_->remove, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, hence true.
    return Run(statements_->remove, "delete", key);
}

bool SettingsStore::DeleteAll() {
    if (!Usable("delete")) {
        return false;
    }
    // This statement has no parameters; the last argument only fills the log text.
    return Run(statements_->removeAll, "delete", "every key");
}

} // namespace engine
