/*
 * Checks that a data folder has one holder at a time, within a process and across a fork, and that
 * a refusal tells a busy folder from an unusable one.
 */
#include "engine/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <string>

#include "support/TempDir.h"

namespace blob {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndARefusalNamesTheHolderAndWritesNothing) {
    test::TempDir dir;
    DataFolderLock::Result first = DataFolderLock::Acquire(dir.Path().string());
    ASSERT_NE(first.lock, nullptr) << first.message;
    const std::string lockFile = dir.File(DataFolderLock::LOCK_FILE);
    const std::string owner = test::TempDir::Read(lockFile);
    EXPECT_EQ(owner, std::to_string(getpid()) + "\n");

    DataFolderLock::Result second = DataFolderLock::Acquire(dir.Path().string());
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_TRUE(second.heldElsewhere);
    const std::string expected =
        fmt::format("'{}' is in use by another game (process {})", dir.Path().string(), getpid());
    EXPECT_NE(second.message.find(expected), std::string::npos) << second.message;
    EXPECT_EQ(test::TempDir::Read(lockFile), owner) << "the refused one leaves the file as it was";

    // Another process is refused as well; the kernel keeps the lock per open file.
    const pid_t child = fork();
    // The verdict travels as the exit code, 0 for refused. _exit skips the exit handlers and
    // buffered output inherited from the test process.
    if (child == 0) _exit(DataFolderLock::Acquire(dir.Path().string()).heldElsewhere ? 0 : 1);
    // If fork or waitpid fails, status stays -1, which does not count as a normal exit, so the
    // check fails.
    int status = -1;
    // Waiting also ensures that the child's inherited copy of the holder's descriptor is closed
    // before the release is tested.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process got the lock";

    first.lock.reset();
    DataFolderLock::Result after = DataFolderLock::Acquire(dir.Path().string());
    EXPECT_NE(after.lock, nullptr) << "released with its holder: " << after.message;
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileIsNotTakenForABusyOne) {
    test::TempDir dir;
    // The folder itself does not exist, and Acquire reports that instead of creating it.
    DataFolderLock::Result r = DataFolderLock::Acquire(dir.File("missing"));
    EXPECT_EQ(r.lock, nullptr);
    EXPECT_FALSE(r.heldElsewhere);
    EXPECT_NE(r.message.find("cannot open the lock file"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace blob
