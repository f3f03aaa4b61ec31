#include "engine/store/StoreFactory.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace blob {

namespace fs = std::filesystem;

namespace {

constexpr const char* STORE_FILE = "store.sqlite3";
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name nothing is using yet: two damaged stores in one second must not overwrite each other.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::error_code ec;
    fs::path candidate = base;
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Renames the database and its side files; nothing is ever deleted. Fails if any of them
// stays behind, since a stale log next to a fresh file would be replayed into it.
bool MoveAside(const fs::path& file) {
    const fs::path target = AsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("cannot move the damaged store '{}' aside: {}", file.string(), ec.message());
        return false;
    }
    bool moved = true;
    for (const char* suffix : SIDE_FILES) {
        const fs::path side = file.string() + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target.string() + suffix, ec);
        if (ec) {
            Log::Error("cannot move '{}' aside: {}", side.string(), ec.message());
            moved = false;
        }
    }
    if (moved) Log::Error("the damaged store was kept as '{}'", target.string());
    return moved;
}

std::unique_ptr<KeyValueStore> InMemoryOnly(const fs::path& file) {
    Log::Error("no durable store at '{}': this run keeps its values in memory only", file.string());
    return std::make_unique<MemoryStore>();
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenDurableStore(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);  // the app made it already; tools may not have
    const fs::path file = fs::path(dataDir) / STORE_FILE;

    SqliteStore::OpenResult opened = SqliteStore::Open(file.string());
    if (opened.store) return std::move(opened.store);
    if (opened.error != SqliteStore::OpenError::Damaged) {
        // Locked or unreadable says nothing about the file: leave it for the next run.
        Log::Error("cannot open the store '{}': {}", file.string(), opened.message);
        return InMemoryOnly(file);
    }
    Log::Error("the store '{}' is damaged ({}); starting a fresh one", file.string(), opened.message);
    if (!MoveAside(file)) return InMemoryOnly(file);

    SqliteStore::OpenResult fresh = SqliteStore::Open(file.string());
    if (fresh.store) return std::move(fresh.store);
    Log::Error("cannot create a fresh store '{}': {}", file.string(), fresh.message);
    return InMemoryOnly(file);
}

}  // namespace blob
