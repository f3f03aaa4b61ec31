// The executable on a data folder another game holds, and stopped by a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

namespace blob {
namespace {

#ifdef BLOB_GAME_BINARY
// A status of -1 means the game did not exit by itself, or the pipe could not be made.
struct GameRun {
    int status = -1;
    std::string stderrText;
};

// Runs the game with these arguments (no shell involved); stdout is dropped.
GameRun RunGameOnFolder(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(BLOB_GAME_BINARY)};  // built before fork: the child only execs
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int err[2];
    if (pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        execv(BLOB_GAME_BINARY, argv.data());
        // Reached only if execv fails. _exit leaves without running the exit handlers copied from
        // the test process.
        _exit(127);
    }
    // The parent must close its own write end, or the read loop below would never see the end of
    // the stream.
    close(err[1]);
    GameRun run;
    char buf[4096];
    // Reads to the end before waiting: a child blocked on a full pipe would never exit, and
    // waitpid would hang.
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) run.stderrText.append(buf, static_cast<std::size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The directory order is unspecified, so comparing the result directly suits a folder with a
// single file.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// The parameter holds extra arguments for the game, so the same checks run with and without
// --quiet.
class FolderInUseTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(FolderInUseTest, ASecondGameSaysSoExitsAndWritesNothingThere) {
    test::TempDir dir;
    // The test process itself plays the first game, which is why the message below must name
    // getpid().
    DataFolderLock::Result held = DataFolderLock::Acquire(dir.Path().string());
    ASSERT_NE(held.lock, nullptr) << held.message;
    const std::string owner = test::TempDir::Read(dir.File(DataFolderLock::LOCK_FILE));

    std::vector<std::string> args{"--headless", "--scene", "leveltest", "--frames", "90", "--data-dir",
                                  dir.Path().string()};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const GameRun run = RunGameOnFolder(args);
    EXPECT_EQ(run.status, EXIT_FOLDER_IN_USE) << run.stderrText;
    EXPECT_NE(run.stderrText.find("is in use by another game (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << run.stderrText;
    // The exact list shows that the refused game left no store or other file behind, and the next
    // check that it did not rewrite the owner's lock file.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{DataFolderLock::LOCK_FILE});
    EXPECT_EQ(test::TempDir::Read(dir.File(DataFolderLock::LOCK_FILE)), owner);

    held.lock.reset();  // once the first game is gone, the folder is free
    // The same arguments must now succeed, which shows that the lock alone caused the refusal.
    const GameRun later = RunGameOnFolder(args);
    EXPECT_EQ(later.status, 0) << later.stderrText;
    EXPECT_TRUE(std::filesystem::exists(dir.File("store.sqlite3")));
}

INSTANTIATE_TEST_SUITE_P(LogOnAndOff, FolderInUseTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--quiet"}));
// Asked to stop from outside, a headless game runs its quit steps as the window does: the
// store then holds the level after the last one it reported won.
class QuitSignalTest : public ::testing::TestWithParam<int> {};

// Starts a run far too long to finish, signals it after level 3 is won, then compares the stored
// level with the log. The frame count is that high so the signal, not the frame limit, ends the
// run.
TEST_P(QuitSignalTest, AHeadlessGameStopsThroughItsQuitSteps) {
    test::TempDir dir;
    std::vector<std::string> args{BLOB_GAME_BINARY, "--headless", "--scene", "leveltest", "--frames", "100000000",
                                  "--data-dir", dir.Path().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        execv(BLOB_GAME_BINARY, argv.data());
        _exit(127);
    }
    close(err[1]);
    std::string text;
    char buf[4096];
    bool signalled = false;
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
        // Searches all the text so far, since one read may end in the middle of the message. The
        // flag makes sure the signal is sent once, while the loop goes on reading until the game
        // closes its end.
        if (!signalled && text.find("level 3 won") != std::string::npos) {
            kill(pid, GetParam());
            signalled = true;
        }
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Fails with the start of the log if the game ended before it reported level 3.
    ASSERT_TRUE(signalled) << text.substr(0, 2000);
    // A game killed by the signal's default action would fail WIFEXITED; it has to catch the
    // signal and return 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(text.find("stopped after"), std::string::npos);

    // More levels may be won between the signal and the stop, so the last report counts, not level
    // 3.
    const std::size_t lastWon = text.rfind(" won with ");
    ASSERT_NE(lastWon, std::string::npos);
    // The 6 is the length of "level ". From "level 5 won with " the number read is 5, and the
    // store must then hold 6.
    const std::size_t numberStart = text.rfind("level ", lastWon) + 6;
    const int won = std::stoi(text.substr(numberStart, lastWon - numberStart));
    // Opened only after waitpid, when the game has finished writing.
    auto store = SqliteStore::Open(dir.File("store.sqlite3"));
    ASSERT_TRUE(store.store) << store.message;
    EXPECT_EQ(store.store->GetInt("Level"), won + 1);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT));
#endif

}  // namespace
}  // namespace blob
