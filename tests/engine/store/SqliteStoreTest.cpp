#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

namespace blob {
namespace {

constexpr int KEYS = 16;

std::string KeyOf(int value) { return "counter" + std::to_string(value % KEYS); }

// The child writes base+1, base+2, ... round-robin over KEYS keys and reports each value on
// the pipe once SetInt has returned. It never exits by itself before the parent kills it.
[[noreturn]] void WriteUntilKilled(const std::string& path, int base, int ackFd) {
    auto opened = SqliteStore::Open(path);
    if (!opened.store) _exit(2);
    for (int value = base + 1;; ++value) {
        opened.store->SetInt(KeyOf(value), value);
        if (write(ackFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
    }
}

// Kills a writing child after a random number of acknowledgements and returns, per key,
// the last value it acknowledged.
std::map<std::string, int> KillWriterMidway(const std::string& path, int base, int killAfter) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, base, fds[1]);
    }
    close(fds[1]);
    std::map<std::string, int> acked;
    int value = 0, count = 0;
    // Keep reading after the kill: what the child sent before dying was acknowledged too.
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        acked[KeyOf(value)] = value;
        if (++count == killAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
    return acked;
}

TEST(SqliteStore, EveryAcknowledgedWriteSurvivesTheWriterBeingKilled) {
    test::TempDir dir;
    const std::string path = dir.File("store.sqlite3");
    std::mt19937 random(std::random_device{}());
    // Several rounds on one file: each one recovers what the last kill left behind.
    for (int round = 1; round <= 4; ++round) {
        const int base = round * 10'000'000;
        const int killAfter = std::uniform_int_distribution<int>(1, 3000)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAfter));
        const auto acked = KillWriterMidway(path, base, killAfter);
        ASSERT_GE(acked.size(), 1u);

        auto reopened = SqliteStore::Open(path);
        ASSERT_TRUE(reopened.store) << reopened.message;
        EXPECT_TRUE(reopened.store->CheckIntegrity());
        int ahead = 0;  // a write that committed but died before its acknowledgement
        for (const auto& [key, value] : acked) {
            const int stored = reopened.store->GetInt(key, -1);
            if (stored == value + KEYS) ++ahead;
            else EXPECT_EQ(stored, value) << key;
        }
        EXPECT_LE(ahead, 1);
    }
}

// A change that cannot reach the disk (here: another program holds the write lock longer
// than the store waits) stays in memory, is counted as unsaved, and reaches the disk by
// itself once saving works again: with the next change, on Flush or on closing.
enum class Change { SetInt, SetString, Delete };
enum class Resume { NextChange, Flush, Close };
struct UnsavedCase {
    const char* name;
    Change change;
    Resume resume;
};
void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }
class SqliteUnsavedTest : public ::testing::TestWithParam<UnsavedCase> {};

TEST_P(SqliteUnsavedTest, AChangeThatCannotBeSavedIsKeptAndSavedOnceWritesWorkAgain) {
    const UnsavedCase c = GetParam();
    test::TempDir dir;
    const std::string path = dir.File("store.sqlite3");
    auto opened = SqliteStore::Open(path);
    ASSERT_TRUE(opened.store);
    SqliteStore& store = *opened.store;
    store.SetInt("k", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    if (c.change == Change::SetInt) store.SetInt("k", 2);
    if (c.change == Change::SetString) store.SetString("k", "two");
    if (c.change == Change::Delete) store.DeleteKey("k");
    EXPECT_EQ(store.FailedWrites(), 1);
    EXPECT_EQ(store.UnsavedCount(), 1);
    EXPECT_EQ(store.HasKey("k"), c.change != Change::Delete) << "the change holds for the run";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    if (c.resume == Resume::NextChange) store.SetInt("other", 3);
    if (c.resume == Resume::Flush) store.Flush();
    if (c.resume != Resume::Close) {
        EXPECT_EQ(store.UnsavedCount(), 0);
    }
    opened.store.reset();

    auto reopened = SqliteStore::Open(path);
    ASSERT_TRUE(reopened.store);
    SqliteStore& again = *reopened.store;
    if (c.change == Change::SetInt) {
        EXPECT_EQ(again.GetInt("k"), 2);
    }
    if (c.change == Change::SetString) {
        EXPECT_EQ(again.GetString("k"), "two");
    }
    if (c.change == Change::Delete) {
        EXPECT_FALSE(again.HasKey("k"));
    }
    EXPECT_EQ(again.GetInt("other", -1), c.resume == Resume::NextChange ? 3 : -1);
}

INSTANTIATE_TEST_SUITE_P(Changes, SqliteUnsavedTest,
                         ::testing::Values(UnsavedCase{"intThenNextChange", Change::SetInt, Resume::NextChange},
                                           UnsavedCase{"stringThenFlush", Change::SetString, Resume::Flush},
                                           UnsavedCase{"deleteThenClose", Change::Delete, Resume::Close}));

TEST(SqliteStore, AFileItMayNotWriteIsUnavailableNotOpenedForFailingWrites) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not stop root";
    test::TempDir dir;
    const std::string path = dir.File("store.sqlite3");
    SqliteStore::Open(path).store->SetInt("Level", 4);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const auto opened = SqliteStore::Open(path);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_EQ(opened.error, SqliteStore::OpenError::Unavailable);
    EXPECT_NE(opened.message.find("read-only"), std::string::npos) << opened.message;
}

}  // namespace
}  // namespace blob
