#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

// Durability. The database runs in WAL mode with synchronous=NORMAL. A write returns only
// after its transaction's commit frame has been handed to the kernel with write(); from
// then on the bytes live in the page cache, which belongs to the kernel, not to us, so a
// SIGKILL (or the phone's task killer) cannot take them back. FULL would add an fsync per
// write, which only matters when the whole device loses power; NORMAL in WAL mode still
// keeps the file consistent then (the newest writes may roll back). Flush checkpoints with
// fsync for callers that want the stronger promise at a point they choose.
//
// Schema, version 1 (PRAGMA user_version): one row per key. `value` has no declared type
// on purpose: a column without type affinity keeps integers as integers and text as text,
// so a string "5" never turns into the integer 5.

namespace blob {

namespace {

constexpr int SCHEMA_VERSION = 1;
constexpr const char* CREATE_SCHEMA =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

using OpenError = SqliteStore::OpenError;
using OpenResult = SqliteStore::OpenResult;

OpenResult Fail(OpenError error, std::string message) { return {nullptr, error, std::move(message)}; }

// A file that is not ours to read as a store goes aside; anything else (locks, permissions,
// memory) says nothing about the file itself.
OpenError Classify(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenError::Damaged : OpenError::Unavailable;
}

OpenResult FailWith(sqlite3* db, int code, std::string_view what) {
    return Fail(Classify(code), fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

// Runs a statement without parameters and gives back the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string* first) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && first) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        *first = text ? text : "";
    }
    while (rc == SQLITE_ROW) rc = sqlite3_step(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every row's first column, for checks that answer with several lines.
int QueryLines(sqlite3* db, const char* sql, std::vector<std::string>* lines) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        lines->push_back(text ? text : "");
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Text columns may hold any bytes, including NUL, so read them with their length.
std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

// SQLite, handed a file that is not a database, still opens and then deletes a "-wal" beside
// it when the connection closes. Files that do not start with the database header are
// therefore never given to it; missing and empty files are new stores.
bool LooksLikeDatabase(const std::string& path) {
    static constexpr char HEADER[] = "SQLite format 3";  // 16 bytes with its NUL
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // absent (a new store) or unreadable (SQLite will say why)
    char head[sizeof HEADER] = {};
    in.read(head, sizeof head);
    return in.gcount() == 0 || (in.gcount() == sizeof head && std::memcmp(head, HEADER, sizeof head) == 0);
}

OpenResult Configure(sqlite3* db) {
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return FailWith(db, rc, "cannot switch to the write-ahead log");
    if (mode != "wal") return Fail(OpenError::Unavailable, "the write-ahead log is not available here (mode " + mode + ")");
    rc = QueryText(db, "PRAGMA synchronous = NORMAL", nullptr);
    if (rc != SQLITE_OK) return FailWith(db, rc, "cannot set the sync mode");
    return {};
}

// A row whose value breaks the table's type rule is the row's problem, not the file's: it
// is skipped when the values are loaded, and the rest of the store is used.
bool IsRowLevel(const std::string& line) {
    return line == "CHECK constraint failed in prefs" || line.rfind("NULL value in prefs.", 0) == 0;
}

OpenResult RunIntegrityCheck(sqlite3* db) {
    std::vector<std::string> lines;
    const int rc = QueryLines(db, "PRAGMA integrity_check", &lines);
    if (rc != SQLITE_OK) return FailWith(db, rc, "cannot run the integrity check");
    if (lines.empty()) return Fail(OpenError::Damaged, "integrity check gave no verdict");
    for (const std::string& line : lines)
        if (line != "ok" && !IsRowLevel(line)) return Fail(OpenError::Damaged, "integrity check: " + line);
    return {};
}

// A file just created reads as version 0 with no tables: `empty` tells the caller to make them.
OpenResult CheckSchema(sqlite3* db, bool* empty) {
    std::string version, tables;
    int rc = QueryText(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) rc = QueryText(db, "SELECT count(*) FROM sqlite_master", &tables);
    if (rc != SQLITE_OK) return FailWith(db, rc, "cannot read the schema");
    *empty = version == "0" && tables == "0";
    int number = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
    const bool numeric = error == std::errc() && end == version.data() + version.size();
    // A later version of the game wrote it: the file is fine, only not ours to change.
    if (numeric && number > SCHEMA_VERSION)
        return Fail(OpenError::Unavailable, fmt::format("written by a newer version of the game (store version {}, "
                                                        "this one knows {}); the file is left as it is",
                                                        number, SCHEMA_VERSION));
    if (!*empty && number != SCHEMA_VERSION)
        return Fail(OpenError::Damaged, "unknown schema (version " + version + ", " + tables + " tables)");
    return {};
}

OpenResult CreateSchema(sqlite3* db) {
    const int rc = sqlite3_exec(db, CREATE_SCHEMA, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return FailWith(db, rc, "cannot create the schema");
}

}  // namespace

void SqliteStore::StatementCloser::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqliteStore::SqliteStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (!m_unsaved.empty()) RetryUnsaved();
    if (!m_unsaved.empty()) {
        std::string keys;
        for (const auto& entry : m_unsaved) keys += (keys.empty() ? "'" : ", '") + entry.first + "'";
        Log::Error("store '{}': {} changes of this run were never saved: {}", m_path, m_unsaved.size(), keys);
    }
    // Statements first: a connection with live statements refuses to close.
    m_upsert.reset();
    m_delete.reset();
    m_checkpoint.reset();
    sqlite3_close(m_db);
}

OpenResult SqliteStore::Open(const std::string& path) {
    if (!LooksLikeDatabase(path)) return Fail(OpenError::Damaged, "not a database file");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    // From here on the store owns the connection and closes it on every path.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (rc != SQLITE_OK) return FailWith(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    // Read-only checks first: a file that turns out not to be ours goes aside unchanged.
    bool empty = false;
    OpenResult step = RunIntegrityCheck(db);
    // SQLite opens a file it may not write read-only without a word; every write would fail.
    if (step.error == OpenError::None && sqlite3_db_readonly(db, "main") == 1)
        step = Fail(OpenError::Unavailable, "the file is read-only");
    if (step.error == OpenError::None) step = CheckSchema(db, &empty);
    if (step.error == OpenError::None) step = Configure(db);
    if (step.error == OpenError::None && empty) step = CreateSchema(db);
    if (step.error == OpenError::None) step = store->Prepare();
    if (step.error == OpenError::None) step = store->LoadValues();
    if (step.error == OpenError::None) step.store = std::move(store);
    return step;
}

bool SqliteStore::CheckIntegrity() const {
    const OpenResult r = RunIntegrityCheck(m_db);
    if (r.error != OpenError::None) Log::Error("store '{}': {}", m_path, r.message);
    return r.error == OpenError::None;
}

OpenResult SqliteStore::Prepare() {
    struct {
        Statement* target;
        const char* sql;
    } const statements[] = {
        {&m_upsert, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_checkpoint, "PRAGMA wal_checkpoint(PASSIVE)"},
    };
    for (const auto& s : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        s.target->reset(raw);
        // Version 1 files always have these columns; failing here means someone else's table.
        if (rc != SQLITE_OK) return Fail(OpenError::Damaged, fmt::format("unexpected schema: {}", sqlite3_errmsg(m_db)));
    }
    return {};
}

OpenResult SqliteStore::LoadValues() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK) return Fail(OpenError::Damaged, fmt::format("unexpected schema: {}", sqlite3_errmsg(m_db)));
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key = ColumnText(raw, 0);
        const int type = sqlite3_column_type(raw, 1);
        if (type == SQLITE_TEXT) {
            m_values.insert_or_assign(std::move(key), ColumnText(raw, 1));
            continue;
        }
        if (type != SQLITE_INTEGER) {
            Log::Warn("store '{}': '{}' holds a {} value, which the game never writes; it reads as absent (the row "
                      "stays in the file)",
                      m_path, key, type == SQLITE_FLOAT ? "real" : type == SQLITE_BLOB ? "binary" : "null");
            continue;
        }
        const sqlite3_int64 v = sqlite3_column_int64(raw, 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Log::Warn("store '{}': value of '{}' is outside the integer range; it reads as absent", m_path, key);
            continue;
        }
        m_values.insert_or_assign(std::move(key), static_cast<int>(v));
    }
    if (rc != SQLITE_DONE) return FailWith(m_db, rc, "cannot read the values");
    Log::Info("store '{}': {} values", m_path, m_values.size());
    return {};
}

bool SqliteStore::WriteRow(std::string_view key, const Value* value) {
    sqlite3_stmt* s = value ? m_upsert.get() : m_delete.get();
    BindText(s, 1, key);
    if (const int* number = value ? std::get_if<int>(value) : nullptr) sqlite3_bind_int(s, 2, *number);
    else if (value) BindText(s, 2, std::get<std::string>(*value));
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return true;
    ++m_failedWrites;
    if (m_unsaved.empty())
        Log::Error("store '{}': saving failed ({}); progress is not saved until it works again, every change tries",
                   m_path, sqlite3_errstr(rc));
    return false;
}

void SqliteStore::Persist(std::string_view key, const Value* value) {
    const bool wasFailing = !m_unsaved.empty();
    if (!WriteRow(key, value)) {
        m_unsaved.insert_or_assign(std::string(key), value ? std::optional<Value>(*value) : std::nullopt);
        return;
    }
    if (auto it = m_unsaved.find(key); it != m_unsaved.end()) m_unsaved.erase(it);
    if (wasFailing) RetryUnsaved();
}

void SqliteStore::RetryUnsaved() {
    for (auto it = m_unsaved.begin(); it != m_unsaved.end(); it = m_unsaved.erase(it))
        if (!WriteRow(it->first, it->second ? &*it->second : nullptr)) return;  // still failing: later
    Log::Info("store '{}': saving works again; every change is on disk", m_path);
}

void SqliteStore::Remember(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) it->second = std::move(value);
    else m_values.emplace(std::string(key), std::move(value));
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;  // stored as text: reads as absent for integers
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool SqliteStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void SqliteStore::SetInt(std::string_view key, int value) {
    const Value v = value;
    Persist(key, &v);
    Remember(key, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Value v = std::string(value);
    Persist(key, &v);
    Remember(key, std::move(v));
}

void SqliteStore::DeleteKey(std::string_view key) {
    Persist(key, nullptr);
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

void SqliteStore::Flush() {
    if (!m_unsaved.empty()) RetryUnsaved();
    sqlite3_stmt* s = m_checkpoint.get();
    int rc;
    bool busy = false;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) busy = sqlite3_column_int(s, 0) != 0;
    sqlite3_reset(s);
    if (rc != SQLITE_DONE || busy)
        Log::Warn("store '{}': checkpoint incomplete ({}); the values are safe in the log", m_path,
                  rc != SQLITE_DONE ? sqlite3_errstr(rc) : "busy");
}

}  // namespace blob
