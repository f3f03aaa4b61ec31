/*
 * Puts data folders into various bad states, then checks which kind of store comes back and what
 * is left on disk. Helpers write a broken or foreign store file, and OpenDurableStore answers with
 * a SqliteStore or a MemoryStore, which the tests tell apart by dynamic_cast. A file that cannot
 * serve as a store is moved aside, while a locked or newer one stays in place. Stores live in
 * inner blocks or single statements so that they are destroyed before their file is read or opened
 * again.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreFactory.h"
#include "ports/LogCapture.h"
#include "support/TempDir.h"

namespace blob {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<fs::path> MovedAside(const TempDir& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 is a starts-with test. A log moved along with its store shares the
        // prefix, so "-wal" names are left out to count one entry per damaged store.
        if (name.rfind("store.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(e.path());
    }
    return found;
}

void Garbage(const std::string& file) {
    std::string bytes;
    // The bytes follow a fixed formula, so every run damages the file alike. The first byte is 0,
    // so the file does not begin with the database header.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    TempDir::Write(file, bytes);
}

// The database header, then junk: it passes the first look and fails inside SQLite.
void HeaderThenGarbage(const std::string& file) {
    // The explicit length 16 keeps the zero byte that ends the header; built from the bare
    // literal, the string would stop at 15 characters.
    std::string bytes("SQLite format 3\0", 16);
    for (int i = 0; i < 8000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    TempDir::Write(file, bytes);
}

// Makes a valid database that lacks the store's own table, so the content is at fault and not the
// file format.
void ForeignSchema(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(player TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// Fills a real store with about 120,000 bytes of values, then overwrites bytes 8192 to 16383. The
// start of the file stays intact, so the damage lies deeper than the header.
void DamagedPages(const std::string& file) {
    {
        auto r = SqliteStore::Open(file);
        for (int i = 0; i < 400; ++i) r.store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    }
    std::string bytes = TempDir::Read(file);
    // A failed ASSERT returns from this helper only, which is why it must return void; the calling
    // test would carry on.
    ASSERT_GT(bytes.size(), 4u * 4096);
    for (std::size_t i = 2 * 4096; i < 4 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
    TempDir::Write(file, bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string&)> damage;
};

TEST(StoreFactory, ADamagedStoreIsMovedAsideUntouchedAndAFreshOneIsUsed) {
    const DamageCase cases[] = {{"garbage bytes", Garbage},
                                {"a database header over junk", HeaderThenGarbage},
                                {"someone else's database", ForeignSchema},
                                {"overwritten pages", DamagedPages}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("store.sqlite3");
        c.damage(file);
        const std::string original = TempDir::Read(file);

        {
            auto store = OpenDurableStore(dir.Path().string());
            ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
            // DamagedPages wrote a "key1", so finding it here would mean old rows had leaked into
            // the fresh store.
            EXPECT_FALSE(store->HasKey("key1"));
            store->SetInt("Level", 4);
        }
        const auto aside = MovedAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
        EXPECT_TRUE(TempDir::Read(aside[0].string()) == original) << "the moved file was changed";

        auto again = OpenDurableStore(dir.Path().string());
        EXPECT_EQ(again->GetInt("Level"), 4);
        // Still one copy: the second open accepted the fresh store and moved nothing.
        EXPECT_EQ(MovedAside(dir).size(), 1u);
    }
}

TEST(StoreFactory, TheLogBesideADamagedStoreMovesWithItAndRepeatedDamageKeepsEveryCopy) {
    TempDir dir;
    const std::string file = dir.File("store.sqlite3");
    Garbage(file);
    TempDir::Write(file + "-wal", "not a log either");
    // The returned store is a temporary and is gone at the end of the statement, before Garbage
    // overwrites the file again.
    OpenDurableStore(dir.Path().string());
    Garbage(file);
    OpenDurableStore(dir.Path().string());

    const auto aside = MovedAside(dir);
    // Both damaged files have the same bytes, so two entries prove that the second move took a new
    // name and did not replace the first copy.
    ASSERT_EQ(aside.size(), 2u);
    int logs = 0;
    for (const auto& p : aside)
        if (fs::exists(p.string() + "-wal")) logs += TempDir::Read(p.string() + "-wal") == "not a log either";
    EXPECT_EQ(logs, 1);
    EXPECT_NE(TempDir::Read(file + "-wal"), "not a log either");
}

TEST(StoreFactory, WithoutAUsableFolderTheGameRunsOnAMemoryStore) {
    TempDir dir;
    TempDir::Write(dir.File("occupied"), "a file where the data folder should be");
    // The parent of this path is a regular file, so the folder can be neither found nor created.
    auto store = OpenDurableStore(dir.File("occupied") + "/data");
    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    store->SetInt("Level", 2);
    EXPECT_EQ(store->GetInt("Level"), 2);
}

TEST(StoreFactory, AStoreLockedByAnotherProgramIsLeftAloneNotMovedAside) {
    TempDir dir;
    const std::string file = dir.File("store.sqlite3");
    SqliteStore::Open(file).store->SetInt("Level", 9);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In write-ahead log mode BEGIN EXCLUSIVE alone still admits readers. Exclusive locking mode,
    // set before the database is first used, shuts other connections out entirely.
    sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    {
        auto store = OpenDurableStore(dir.Path().string());
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // Exclusive locking mode holds its lock past the COMMIT, so closing the connection is what
    // frees the file for the last open.
    sqlite3_close(holder);

    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(OpenDurableStore(dir.Path().string())->GetInt("Level"), 9);
}

// A store from a later version of the game is fine, only not ours to change: it is left
// byte for byte, nothing is moved aside, and this run plays on without saving.
TEST(StoreFactory, AStoreOfANewerVersionIsLeftAsItIsAndTheRunDoesNotSave) {
    TempDir dir;
    const std::string file = dir.File("store.sqlite3");
    SqliteStore::Open(file).store->SetInt("Level", 40);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The checkpoint copies the log into the main file and empties it, so the bytes read below
    // include the new version number.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string original = TempDir::Read(file);

    test::LogCapture log;
    {
        auto store = OpenDurableStore(dir.Path().string());
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        // This write must reach memory only; the byte comparison at the end would reveal it in the
        // file.
        store->SetInt("Level", 1);
    }
    EXPECT_TRUE(log.Contains("written by a newer version of the game (store version 2")) << log.Text();
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_TRUE(TempDir::Read(file) == original) << "the newer store was changed";
}

// Rows of a type the game never writes (an edited file) are skipped and logged; the rest
// of the store is used and nothing is moved aside.
TEST(StoreFactory, RowsOfAnUnexpectedTypeAreSkippedAndTheRestIsKept) {
    TempDir dir;
    const std::string file = dir.File("store.sqlite3");
    {
        auto store = SqliteStore::Open(file).store;
        store->SetInt("Level", 12);
        store->SetString("name", "Ada");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA ignore_check_constraints = 1;"
                           "INSERT INTO prefs VALUES('Coins', 2.5), ('Skin 0', x'00ff');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    test::LogCapture log;
    auto store = OpenDurableStore(dir.Path().string());
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(store->GetInt("Level"), 12);
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_FALSE(store->HasKey("Skin 0"));
    EXPECT_TRUE(log.Contains("'Coins' holds a real value")) << log.Text();
    EXPECT_TRUE(log.Contains("'Skin 0' holds a binary value")) << log.Text();
    store->SetInt("Coins", 3);  // a later write replaces the row as usual
    // Destroys the store before the same file is opened again, so the 3 must come from disk.
    store.reset();
    EXPECT_EQ(OpenDurableStore(dir.Path().string())->GetInt("Coins"), 3);
}

}  // namespace
}  // namespace blob
