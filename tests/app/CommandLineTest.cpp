/*
 * Checks the command line at two levels: the parser called directly, and the built game run
 * through a shell for its exit codes. The second part is compiled only when the build defines the
 * path of the game binary.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/CommandLine.h"

namespace blob {
namespace {

TEST(CommandLine, ParsesTheRunnerFlags) {
    ParseResult r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/x", "--dev"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 600);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_TRUE(r.options->dev);
}

TEST(CommandLine, UnknownFlagsAndBadValuesExitWithTwo) {
    // In order: an unknown flag, a value that is no number, a negative count, a word --ads does
    // not accept, and an argument without a flag.
    for (auto args : {std::vector<std::string>{"--bogus"}, {"--frames", "many"}, {"--frames", "-3"},
                      {"--ads", "sometimes"}, {"stray"}}) {
        ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
    }
}

TEST(CommandLine, DataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards old only
    // tells whether the variable was set, so an unset one is removed and not left empty.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataDir(), "/srv/data/blobmerge");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

#ifdef BLOB_GAME_BINARY
int RunGame(const std::string& args) {
    const std::string cmd = std::string(BLOB_GAME_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, from which the exit code must be extracted.
    return WEXITSTATUS(status);
}

TEST(GameBinary, HeadlessRunExitsCleanlyAndHelpAndErrorsHaveTheirCodes) {
    const std::string dir = ::testing::TempDir() + "blobmerge-cli";
    EXPECT_EQ(RunGame("--headless --frames 600 --seed 1 --data-dir " + dir), 0);
    EXPECT_EQ(RunGame("--help"), 0);
    EXPECT_EQ(RunGame("--no-such-flag"), 2);
}
#endif

}  // namespace
}  // namespace blob
