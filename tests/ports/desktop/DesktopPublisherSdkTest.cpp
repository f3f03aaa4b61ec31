/*
 * Checks what only the file-based SDK can get wrong: settings it cannot or should not read, and
 * analytics it must append or cannot write. Each test builds an SDK on a temporary or impossible
 * path and calls it. The outcome is then read from the captured log, the record's defaults or the
 * analytics file.
 */
#include "ports/desktop/DesktopPublisherSdk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include "ports/LogCapture.h"
#include "ports/SdkFactories.h"
#include "ports/TestRecord.h"

namespace blob::test {
namespace {

using Hypercasual::Core::DesktopPublisherSdk;

// A settings file that is missing, or not one to read (a FIFO would block, /dev/zero never
// ends, a huge file takes seconds and gigabytes), is logged and every default holds.
TEST(DesktopPublisherSdkTest, AnUnreadableSettingsFileIsLoggedAndEveryDefaultHolds) {
    TempDir dir;
    mkfifo(dir.File("fifo").c_str(), 0600);
    // 2 << 20 is 2097152 bytes, twice the limit. The first 26 hold valid JSON and the rest is
    // blank, so Count stays 10 only because of the size.
    std::string huge(2 << 20, ' ');
    huge.replace(0, 26, R"({"TestRecord":{"Count":3}})");
    TempDir::Write(dir.File("huge.json"), huge);
    const std::pair<std::string, const char*> cases[] = {
        {dir.File("absent.json"), "cannot read"},
        {dir.File("fifo"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir.File("huge.json"), "2097152 bytes, more than the 1048576 accepted"},
    };
    for (const auto& [path, logged] : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        DesktopPublisherSdk sdk(path, dir.Path().string());
        EXPECT_TRUE(log.Contains(logged)) << log.Text();
        const TestRecord r = sdk.GetRemoteSettingsItem<TestRecord>();
        EXPECT_EQ(r.Count, 10);
        sdk.Pump(0);
        sdk.Pump(0.2);
        EXPECT_TRUE(sdk.IsInitialized()) << "the default delay applies without a file";
    }
}

TEST(DesktopPublisherSdkTest, AnalyticsFileIsAppendedAcrossRunsAndLinesAreLogged) {
    DesktopSdkFactory first;
    first.Make("").GameStarted("1");
    {
        // Started after the first SDK wrote, so only the second one's line can match.
        LogCapture log;
        DesktopPublisherSdk second("", first.dir.Path().string());
        second.GameStarted("2");
        EXPECT_TRUE(log.Contains(R"("event":"GameStarted")")) << log.Text();
    }
    const auto lines = first.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["properties"]["levelNumber"], "1");
    EXPECT_EQ(lines[1]["properties"]["levelNumber"], "2");
}

TEST(DesktopPublisherSdkTest, UnwritableDataFolderStillAnswersCalls) {
    LogCapture log;
    // Folders cannot be created under /proc, even by root, so this fails for any user.
    DesktopPublisherSdk sdk("", "/proc/blobmerge-no-such-folder");
    sdk.GameStarted("1");
    EXPECT_TRUE(log.Contains("cannot append")) << log.Text();
}

}  // namespace
}  // namespace blob::test
