#pragma once
// The durable store: one SQLite 3 database file in WAL mode, with an in-memory mirror of
// every value so reads never touch the disk. Each Set/Delete is one committed transaction
// before it returns (see SqliteStore.cpp for why that survives the process being killed).
//
// Single-threaded, like the rest of the engine: use one store from the main loop only.
// Two stores (or two game processes) on one file would overwrite each other's mirrors
// (the game holds a DataFolderLock for that). A file it may not write is Unavailable.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blob {

class SqliteStore final : public KeyValueStore {
public:
    // Why Open failed decides what the caller may do with the file.
    enum class OpenError {
        None,
        Damaged,      // not a database, corrupt, or a schema this game does not know: move it aside
        Unavailable,  // locked, unreadable, read-only, written by a newer version, out of memory: the file
                      // may be fine, leave it
    };
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null unless error == None
        OpenError error = OpenError::None;
        std::string message;
    };

    // Opens (or creates) the database at `path`, checks its integrity and schema and loads
    // every value into memory. Rows of a type the game never writes are skipped (logged).
    static OpenResult Open(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Writes are already safe from a process kill; Flush also checkpoints the log into the
    // main file with fsync, so what was written before it survives a power loss as well.
    void Flush() override;

    // Runs the full integrity check on the open file (tools and tests; Open does it already).
    bool CheckIntegrity() const;
    // Write attempts that did not reach the database (disk full, I/O error, locked).
    int FailedWrites() const { return m_failedWrites; }
    // Changes that have not reached the database yet. Each is tried again with every later
    // change, on Flush and on closing, so saving resumes by itself once the disk has room.
    int UnsavedCount() const override { return static_cast<int>(m_unsaved.size()); }
    const std::string& Path() const { return m_path; }

private:
    using Value = std::variant<int, std::string>;
    struct StatementCloser {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    SqliteStore(sqlite3* db, std::string path);
    OpenResult Prepare();
    OpenResult LoadValues();
    // Writes or (value null) deletes one row; false when it did not reach the database.
    bool WriteRow(std::string_view key, const Value* value);
    // Writes the change, and the earlier unsaved ones once a write goes through again.
    void Persist(std::string_view key, const Value* value);
    void RetryUnsaved();
    void Remember(std::string_view key, Value value);

    sqlite3* m_db;
    std::string m_path;
    Statement m_upsert;
    Statement m_delete;
    Statement m_checkpoint;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, std::optional<Value>, std::less<>> m_unsaved;  // empty optional: a deletion
    int m_failedWrites = 0;
};

}  // namespace blob
