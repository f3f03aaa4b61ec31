#include <gtest/gtest.h>

#include <signal.h>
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

TEST(SqliteStore, AWriteThatCannotReachTheDiskIsCountedAndKeptForTheRun) {
    test::TempDir dir;
    const std::string path = dir.File("store.sqlite3");
    auto opened = SqliteStore::Open(path);
    ASSERT_TRUE(opened.store);
    SqliteStore& store = *opened.store;
    store.SetInt("before", 1);

    // Another connection holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("blocked", 2);
    EXPECT_EQ(store.FailedWrites(), 1);
    EXPECT_EQ(store.GetInt("blocked"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.SetInt("after", 3);
    EXPECT_EQ(store.FailedWrites(), 1);
    opened.store.reset();
    auto reopened = SqliteStore::Open(path);
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetInt("before"), 1);
    EXPECT_FALSE(reopened.store->HasKey("blocked"));
    EXPECT_EQ(reopened.store->GetInt("after"), 3);
}

}  // namespace
}  // namespace blob
