// The executable end to end: the remote records at 5 s without an SDK notice, and the
// analytics log of the level test scene.
#include "app/LevelTestScene.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace blob {
namespace {

#ifdef BLOB_GAME_BINARY
// Runs the game with these arguments (no shell involved); returns stdout and stderr together.
std::string RunGame(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(BLOB_GAME_BINARY)};  // built before fork: the child only execs
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        execv(BLOB_GAME_BINARY, argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

TEST(GameExecutable, RecordsArePublishedAtFiveSecondsWhenTheSdkNeverReports) {
    test::TempDir dir;
    test::TempDir::Write(dir.File("remote.json"), R"({"initDelaySeconds": null, "AbTestConfig": {"NewLevels": true}})");
    const std::string log = RunGame({"--headless", "--frames", "400", "--remote-settings", dir.File("remote.json"),
                                     "--data-dir", dir.Path().string()});
    EXPECT_NE(log.find("records published 5.00 s after the loader's first frame (frame 301)"), std::string::npos) << log;
    EXPECT_NE(log.find(R"("NewLevels":true)"), std::string::npos) << log;
}

TEST(GameExecutable, LevelTestSceneReportsALevelStartedAndWon) {
    test::TempDir dir;
    RunGame({"--headless", "--scene", "leveltest", "--frames", "90", "--data-dir", dir.Path().string()});
    std::istringstream lines(test::TempDir::Read(dir.File("analytics.jsonl")));
    std::vector<nlohmann::json> events;
    for (std::string l; std::getline(lines, l);) events.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "GameStarted");
    EXPECT_EQ(events[0]["properties"]["levelNumber"], "1");
    EXPECT_EQ(events[1]["event"], "GameFinished");
    EXPECT_EQ(events[1]["properties"]["levelCompleted"], true);
    EXPECT_EQ(events[1]["properties"]["score"], 120.0);
}
#endif

}  // namespace
}  // namespace blob
